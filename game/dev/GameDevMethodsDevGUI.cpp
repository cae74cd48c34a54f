/*
 * Draws the game panel: buttons and toggles that act on the running game, with read-only lines on
 * the tutorial step and the passive hint. The panel is redrawn on each pass, and a button's action
 * runs at once, inside the pass that saw the click. Currencies and objects are drawn only while
 * their sections are open, with the open state held in the panel's two flags.
 */
#include "game/dev/GameDevMethodsDevGUI.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "game/core/EGameMode.h"
#include "game/dev/DebugMethods.h"
#include "game/dev/DebugMethodsGuiDrawer.h"
#include "game/dev/DebugProperties.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/PassiveHintController.h"
#include "game/field/QuestDataController.h"
#include "game/field/UIObjectCell.h"
#include "game/rewards/GameEventData.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/rewards/TutorialController.h"
#include "game/screens/UIGameManager.h"

namespace game {

const char* GameDevMethodsDevGUI::DevName() const { return "Game"; }
// The qualified name reaches the base; a plain call would find this method again and recurse.
void GameDevMethodsDevGUI::DrawDevGUI() { DevPanel::DrawDevGUI(); }

void GameDevMethodsDevGUI::DrawContent() {
    using G = GUIExtensions;
    if (G::Button("Clear field")) DebugMethods::ClearField();
    bool bubble = DebugProperties::UnlimBubble().Value();
    // The toggle works on a local copy, which is written back on each pass whether or not it was
    // clicked.
    G::PrintBoolToggle("Unlim Bubble", bubble);
    DebugProperties::UnlimBubble().SetValue(bubble);
    if (Section("Currencies", _isShowCurrencyDevGUI)) {
        G::Label("Currencies:");
        DebugMethodsGuiDrawer::DrawCurrencies(false);
    }
    G::Label("Timers:");
    DebugMethodsGuiDrawer::DrawDevTimers(false);
    if (Section("Objects", _isShowObjectsDevGUI)) {
        G::Label("Objects:");
        DebugMethodsGuiDrawer::DrawDevObjects(false);
    }
    if (G::Button("Finish tutorial")) DebugMethods::FinishAllTutorial();
    G::Label("TutorStep: " + engine::EnumToString(TutorialController::Step()));
    if (auto* shell = UIGameManager::Instance()) {
        // Gives "none" for a null cell as well as for a cell without a game object, so the lines
        // below can be drawn when no hint is present.
        auto describe = [](UIObjectCell* view) -> std::string {
            return view && view->gameObject() ? view->gameObject()->name() : std::string("none");
        };
        auto* hint = shell->GetPassiveHintController();
        G::Label("Passive cell1: " + describe(hint ? hint->Cell1() : nullptr));
        G::Label("Passive cell2: " + describe(hint ? hint->Cell2() : nullptr));
    }
    if (G::Button("Add objects for quest")) {
        auto* quests = GameDataController::QuestDataController();
        auto* field = GameDataController::GameFieldDataController();
        if (quests && field)
            for (const auto& id : quests->GetObjetsForActiveQuest()) {
                // Declared inside the loop so that nothing left in it by one id carries over to
                // the next.
                GameFieldDataController::CellPtr cell;
                field->AddObjectOnField(id, cell, nullptr, false);
            }
    }
    // Acts on the event data of one fixed mode, and does nothing if the config or that data is
    // missing.
    if (G::Button("Activate liveops"))
        if (auto* events = GameEventsConfig::Instance())
            if (auto* data = events->GetEventDataNameByMode(EGameMode::VoraZadever)) data->Activate();
}

}  // namespace game
#endif
