#pragma once
// The popup after a finished location (other than the last): a picture of the location and the
// name of the next one; its one button moves the game on, once per show and only while the popup
// is open: the next location becomes current and the game shell starts again with it shown first.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class UILocationEndScreen : public IResourcesPopupScreen<UILocationEndScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UILocationEndScreen", "LocationEndScreen", 115};

    // Set by the builder.
    engine::Ref<engine::Button> _openButton;
    engine::Ref<engine::Text> _localizeLocNameText;
    std::vector<engine::Ref<engine::GameObject>> _locImages;

    using IResourcesPopupScreen::Show;
    // Opens the popup for a finished location number.
    static void Show(int locationId);
    virtual void ShowFor(int locationId);
    // Developer entry points.
    static void ShowLoc1() { Show(1); }
    static void ShowLoc2() { Show(2); }
    static void ShowLoc3() { Show(3); }
    static void ShowLoc4() { Show(4); }
    static void ShowLoc5() { Show(5); }
    static void ShowLoc6() { Show(6); }
    static void ShowLoc7() { Show(7); }
    static void ShowLoc8() { Show(8); }

    void OnButtonClick();
    int LocationId() const { return _locationId; }
    bool Acted() const { return _acted; }

    void OnStarted() override;
    void OnBeforeShow() override;
    void OnAfterHide() override;
    void WriteDumpEntry(nlohmann::json& entry) override;

    // The real popup, built under `parent`; registered at RESOURCE.path by the placement.
    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    int _locationId = 0;
    // The button moved the game on during this show.
    bool _acted = false;
};

}  // namespace game
