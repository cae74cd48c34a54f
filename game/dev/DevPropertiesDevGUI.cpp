/*
 * Draws the overlay panel for the DevProperties switches, reading the stored values afresh in each
 * pass and writing back only when a control reports a change.
 */
#include "game/dev/DevPropertiesDevGUI.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "game/dev/DevProperties.h"

namespace game {

const char* DevPropertiesDevGUI::DevName() const { return "DevProperties"; }
void DevPropertiesDevGUI::DrawDevGUI() { DevPanel::DrawDevGUI(); }

void DevPropertiesDevGUI::DrawContent() {
    using G = GUIExtensions;
    if (G::PrintBoolToggle("UnlimCoins", DevProperties::UnlimCoins().Value()))
        DevProperties::UnlimCoins().SetValue(!DevProperties::UnlimCoins().Value());
    if (G::PrintBoolToggle("ForceWeakDevice", DevProperties::ForceWeakDevice().Value()))
        DevProperties::ForceWeakDevice().SetValue(!DevProperties::ForceWeakDevice().Value());
    // The control works on a local copy, and the choice goes back through SetValue, so the field
    // itself is never changed behind its setter.
    EDevAnalytics analytics = DevProperties::DevAnalytics().Value();
    if (G::PrintEnumToggle("DevAnalytics", analytics, 3)) DevProperties::DevAnalytics().SetValue(analytics);
    EDevAnalytics logs = DevProperties::DevAnalyticLogs().Value();
    if (G::PrintEnumToggle("DevAnalyticLogs", logs, 3)) DevProperties::DevAnalyticLogs().SetValue(logs);
}

}  // namespace game
#endif
