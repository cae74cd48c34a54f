/*
 * Adds script commands that move between the game's views and complete a location quest by tapping
 * the buttons a player would tap. Register ties each command word to its handler, with a parser
 * where it takes an argument. The handlers tap, then run frames until CurrentView or a popup's
 * state shows the expected result, and answer with Next, Fail or Quit. Helpers report in two ways
 * at once: a string that is empty on success, and a `stopped` flag saying that the run itself has
 * ended. Callers must look at both, because a stop can come with an empty string.
 */
#include "game/screens/ViewScriptCommands.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectFinder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/script/ScriptCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TapScriptCommand.h"
#include "game/config/BaseQuestItem.h"
#include "game/core/CrossSceneController.h"
#include "game/field/GameDataController.h"
#include "game/locations/EUpgradeItem.h"
#include "game/locations/LocationScreenManager.h"
#include "game/locations/LocationUpgradeCell.h"
#include "game/rewards/UIAllQuestsScreen.h"
#include "game/rewards/UIQuestScreen.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/LevelStartInfoUI.h"
#include "game/screens/MenuUIManager.h"
#include "game/screens/NarrativeScriptCommands.h"
#include "game/screens/UIGameManager.h"
#include "game/screens/UILocationManager.h"

namespace game {

namespace {

using engine::ScriptContext;
using engine::ScriptResult;

ScriptResult Stopped(ScriptContext& context) { return ScriptResult::Quit(context.StopReason()); }

// Frames until `done` holds; false when the run ends or `seconds` of unscaled time pass first.
template <class Done>
bool FramesUntil(ScriptContext& context, double seconds, Done done, bool& stopped) {
    // Unscaled time keeps the limit the same when the game slows or pauses its own clock.
    const double until = engine::Time::unscaledTime() + seconds;
    stopped = false;
    // The condition is tested before the clock, so one that already holds costs no frame, and one
    // that comes true in the last frame still counts: with a limit of 5 s, a frame that ends at
    // 5.2 s with `done` true is a success.
    while (!done()) {
        if (engine::Time::unscaledTime() > until) return false;
        if (!context.Frame()) {
            stopped = true;
            return false;
        }
    }
    return true;
}

// The level's splash is over the view until it has faded out.
bool SplashShown() {
    auto* splash = LevelStartInfoUI::Instance();
    return splash && !splash->IsResourcesWrapper() && splash->gameObject()->activeInHierarchy() &&
           splash->ScreenState() != EScreenState::CLOSE;
}

bool ShellReady() {
    // A view under the splash does not count as ready. Past that, the location is ready as soon as
    // it is the view, the field only once its manager has started, and "moving" or no view not at
    // all.
    if (SplashShown()) return false;
    const std::string view = ViewScriptCommands::CurrentView();
    if (view == "location") return true;
    if (view != "field") return false;
    // A start that shows the location first is not there yet while the field waits to move.
    if (CrossSceneController::ShowImmediateLocation()) return false;
    auto* field = UIGameManager::Instance();
    return field && field->Started();
}

// The one button of that name on screen, tapped as a finger would; empty on success.
std::string TapButton(ScriptContext& context, const std::string& name, bool& stopped) {
    engine::Runtime& runtime = context.runtime();
    std::string why;
    // When no button is returned, `why` holds the reason, and it goes to the caller as the failure
    // text.
    engine::Button* button = engine::TapScriptCommand::FindButton(runtime, name, why);
    if (!button) return why;
    engine::Log::Info("Script -> tap {0}", name);
    why = engine::TapScriptCommand::Tap(context, button->gameObject(), stopped);
    return why;
}

// The location's bars up, tapping the location where no upgrade object is when they are down.
std::string ShowBars(ScriptContext& context, bool& stopped) {
    UILocationManager* screen = UILocationManager::Instance();
    if (!screen) return "no location screen";
    if (screen->UIState() == EScreenState::OPEN) return {};
    // Bars already on their way up are only waited for; in any other state short of OPEN the
    // location is tapped first.
    if (screen->UIState() != EScreenState::OPENING) {
        engine::GameObject* catcher = engine::TapScriptCommand::Find(context.runtime(), "LocationScreen/LocationClickButton");
        if (!catcher) return "no tap catcher on the location";
        const std::string why = engine::TapScriptCommand::Tap(context, catcher, stopped);
        if (!why.empty() || stopped) return why;
    }
    // When the run ends during the wait, the string comes back empty and only `stopped` tells it
    // from success.
    if (!FramesUntil(context, 5, [&] { return screen->UIState() == EScreenState::OPEN; }, stopped))
        return stopped ? std::string() : "the bars did not come up";
    return {};
}

std::optional<EUpgradeItem> SlotOf(const std::string& word) {
    // A single digit is taken as the enum's value, so "3" becomes the slot with value 3. Anything
    // else, "10" included, is tried as a name, and None is refused because it is no slot.
    if (word.size() == 1 && word[0] >= '0' && word[0] <= '4') return static_cast<EUpgradeItem>(word[0] - '0');
    auto slot = engine::ParseEnumName<EUpgradeItem>(word, true);
    if (slot && *slot != EUpgradeItem::None) return slot;
    return std::nullopt;
}

ScriptResult MenuPlay(ScriptContext& context) {
    bool tapped = false;
    bool stopped = false;
    std::optional<engine::Vector2> lastCenter;
    // The condition does more than test: it is called again after each frame, taps Play when the
    // button can take it, and goes on waiting for the view in the same loop and under the same
    // time limit.
    const bool ready = FramesUntil(
        context, ViewScriptCommands::MenuPlaySeconds,
        [&] {
            // If a view is already up, the command succeeds without looking for the menu.
            if (ShellReady()) return true;
            auto* menu = engine::FindObjectOfType<MenuUIManager>();
            if (!tapped && menu && menu->ScreenState() == EScreenState::OPEN && !MenuUIManager::IsStarting()) {
                if (auto* play = menu->_playButton.get(); play && play->gameObject()->activeInHierarchy()) {
                    // The menu's panels slide in: a press aimed at the sliding button lands a frame
                    // later beside it (a long first frame in a window moves it far), so the button
                    // is tapped once it stands still.
                    auto* rect = engine::RectTransform::Of(play->gameObject());
                    if (!rect) return false;
                    const engine::Vector2 center = engine::RectTransformUtility::GetScreenRect(rect).center();
                    // Still means the same centre in two polls running, compared exactly. With x
                    // at 300, 520, 540 and 540 and y unchanged, the tap comes at the fourth poll;
                    // the first sight of the button never taps, as there is nothing to compare
                    // with.
                    const bool still = lastCenter && lastCenter->x == center.x && lastCenter->y == center.y;
                    lastCenter = center;
                    if (!still) return false;
                    bool s = false;
                    const std::string why = engine::TapScriptCommand::Tap(context, play->gameObject(), s);
                    // A refused tap leaves `tapped` false, so the next poll may try again. After
                    // one success Play is not tapped a second time.
                    if (why.empty()) tapped = true;
                    if (s) stopped = true;
                }
            }
            // Ends the wait when the tap reported a stop. FramesUntil then returns true, which is
            // why `stopped` is checked before `ready` below.
            return stopped;
        },
        stopped);
    if (stopped) return Stopped(context);
    if (!ready)
        return ScriptResult::Fail(fmt::format("menu-play: no view after {} s (view '{}', {})", ViewScriptCommands::MenuPlaySeconds,
                                              ViewScriptCommands::CurrentView(), tapped ? "Play was tapped" : "Play was not tapped"));
    engine::Log::Info("Script -> menu-play -> view = '{0}'", ViewScriptCommands::CurrentView());
    return ScriptResult::Next();
}

ScriptResult MoveView(ScriptContext& context, const std::string& target) {
    const std::string now = ViewScriptCommands::CurrentView();
    // An empty view means that the game screen is not open, so there is no button to move with.
    if (now.empty()) return ScriptResult::Fail("view: the game screen is not open (start with menu-play)");
    bool stopped = false;
    // A dialogue covers the view's buttons: the player taps it away first.
    if (const std::string why = NarrativeScriptCommands::DismissDialogues(context, "YES", stopped); !why.empty() || stopped)
        return stopped ? Stopped(context) : ScriptResult::Fail("view: " + why);
    // `now` was read before the dialogues were dismissed, so the wait tests the view afresh. If
    // the move under way ends at the target, the next check finishes without a tap.
    if (now == "moving" && !FramesUntil(context, ViewScriptCommands::ViewSeconds,
                                        [] { return ViewScriptCommands::CurrentView() != "moving"; }, stopped))
        return stopped ? Stopped(context) : ScriptResult::Fail("view: the view kept moving");
    if (ViewScriptCommands::CurrentView() == target) return ScriptResult::Next();
    std::string why;
    if (target == "location") {
        why = TapButton(context, "SwipeToLocationButton", stopped);
    } else {
        // The way back to the field is a button on the location's bars, so they have to be up
        // before it can be tapped.
        why = ShowBars(context, stopped);
        if (why.empty() && !stopped) why = TapButton(context, "SwitchGameButton", stopped);
    }
    if (stopped) return Stopped(context);
    if (!why.empty()) return ScriptResult::Fail(fmt::format("view {}: refused: {}", target, why));
    // The tap only starts the switch. The view reads "moving" in between, so the command waits for
    // the target itself and not just for a change.
    if (!FramesUntil(context, ViewScriptCommands::ViewSeconds,
                     [&] { return ViewScriptCommands::CurrentView() == target; }, stopped)) {
        if (stopped) return Stopped(context);
        return ScriptResult::Fail(fmt::format("view {}: not there after {} s (view '{}')", target,
                                              ViewScriptCommands::ViewSeconds, ViewScriptCommands::CurrentView()));
    }
    engine::Log::Info("Script -> view {0}", target);
    return ScriptResult::Next();
}

// Walks the player's path: bars, upgrades button, the slot's row in the quests popup, then the
// complete button in the quest popup. Each popup must reach OPEN before the next tap, and success
// is declared only when the game reports this very quest as completed.
ScriptResult CompleteLocationQuest(ScriptContext& context, EUpgradeItem slot) {
    const std::string slotName = engine::EnumToString(slot);
    auto fail = [&](const std::string& why) {
        return ScriptResult::Fail(fmt::format("complete-location-quest {}: {}", slotName, why));
    };
    if (ViewScriptCommands::CurrentView() != "location") return fail("not in the location view (view 'field' or none)");
    bool stopped = false;
    if (const std::string why = NarrativeScriptCommands::DismissDialogues(context, "YES", stopped); !why.empty() || stopped)
        return stopped ? Stopped(context) : fail(why);
    std::string why = ShowBars(context, stopped);
    if (stopped) return Stopped(context);
    if (!why.empty()) return fail(why);
    why = TapButton(context, "UpgradeButton", stopped);
    if (stopped) return Stopped(context);
    if (!why.empty()) return fail("the upgrades button: " + why);
    auto* quests = UIAllQuestsScreen::Instance();
    // The instance is fetched anew in each poll, because a wrapper can give way to the loaded
    // screen while frames run. After the wait, `quests` is the one that passed the test.
    if (!FramesUntil(context, ViewScriptCommands::ViewSeconds, [&] {
            quests = UIAllQuestsScreen::Instance();
            return quests && !quests->IsResourcesWrapper() && quests->ScreenState() == EScreenState::OPEN;
        }, stopped))
        return stopped ? Stopped(context) : fail("the quests popup did not open");
    // A slot missing from the map and a slot whose reference is empty both end as a null row.
    auto found = quests->_upgradeCells.find(slot);
    LocationUpgradeCell* row = found == quests->_upgradeCells.end() ? nullptr : found->second.get();
    if (!row) return fail("the quests popup has no row for the slot");
    if (!row->QuestItemModel()) return fail("the slot has no quest");
    if (!row->PreviousCompleteState())
        return fail(fmt::format("quest '{}' is not ready", row->QuestItemModel()->Id));
    // Copied before the tap, so the comparison in the completion handler does not depend on the
    // row or its model staying alive.
    const std::string questId = row->QuestItemModel()->Id;
    engine::Button* buy = row->BuyButton();
    if (!buy) return fail("the row has no button");
    why = engine::TapScriptCommand::Tap(context, buy->gameObject(), stopped);
    if (stopped) return Stopped(context);
    if (!why.empty()) return fail("the row's button: " + why);
    UIQuestScreen* quest = nullptr;
    if (!FramesUntil(context, ViewScriptCommands::ViewSeconds, [&] {
            quest = UIQuestScreen::Instance();
            return quest && !quest->IsResourcesWrapper() && quest->ScreenState() == EScreenState::OPEN;
        }, stopped))
        return stopped ? Stopped(context) : fail("the quest popup did not open");
    bool completed = false;
    // Only the address of this variable matters: it is the key under which the handler is added
    // and later removed.
    int token = 0;
    GameDataController* root = GameDataController::Instance();
    // Subscribed before the tap, so a completion reported while the tap is still running is not
    // missed.
    if (root)
        root->OnQuestCompleted.Add(&token, [&](const BaseQuestItem* done) { completed = completed || (done && done->Id == questId); });
    why = quest->_completeButton ? engine::TapScriptCommand::Tap(context, quest->_completeButton->gameObject(), stopped)
                                 : std::string("no complete button");
    // The result of the wait is not used here. `completed` decides further down, once the handler
    // has been removed.
    if (root && !stopped && why.empty())
        FramesUntil(context, ViewScriptCommands::ViewSeconds, [&] { return completed; }, stopped);
    // The handler refers to local variables, so it must be gone before any return below. Frames
    // have run since it was added, so `root` is used only if it is still the current controller;
    // otherwise the pointer could be stale.
    if (GameDataController* again = GameDataController::Instance(); again == root && root) root->OnQuestCompleted.Remove(&token);
    if (stopped) return Stopped(context);
    if (!why.empty()) return fail("the complete button: " + why);
    if (!completed) return fail(fmt::format("quest '{}' was not completed", questId));
    engine::Log::Info("Script -> complete-location-quest {0} -> '{1}'", slotName, questId);
    return ScriptResult::Next();
}

}  // namespace

// Gives "field", "location", "moving", or an empty string when there is no runtime or no game
// screen. A switch in either manager counts as moving and outranks the view itself, so a named
// view means that both have settled.
std::string ViewScriptCommands::CurrentView() {
    if (!engine::Runtime::HasCurrent()) return {};
    auto* screens = GameScreenManager::Instance();
    if (!screens) return {};
    auto* view = LocationScreenManager::Instance();
    if (screens->IsSwitchingScreen() || (view && view->IsSwitchingScreen())) return "moving";
    return screens->IsGameScreen() ? "field" : "location";
}

void ViewScriptCommands::Register(engine::ScriptCommands& commands) {
    commands.RegisterSimple("menu-play", MenuPlay);
    // The parser returns no value and puts the message in `e` when the words are wrong, so
    // MoveView only ever receives one of the two names.
    commands.Register<std::string>(
        "view", "view field|location",
        [](const engine::ScriptWords& w, std::string& e) -> std::optional<std::string> {
            if (!engine::ScriptCommands::ExpectCount(w, 1, e)) return std::nullopt;
            if (w[0] != "field" && w[0] != "location") {
                e = "view: expected field or location, got '" + w[0] + "'";
                return std::nullopt;
            }
            return w[0];
        },
        MoveView);
    commands.Register<std::string>(
        "expect-view", "expect-view field|location|moving", engine::ScriptCommands::OneWord,
        [](ScriptContext&, const std::string& name) {
            // Looks once and does not wait, so a script has to let a move finish before it expects
            // the new view. The word is not checked against the list: an unknown one fails as a
            // mismatch.
            const std::string now = CurrentView();
            if (now == name) return ScriptResult::Next();
            return ScriptResult::Fail(fmt::format("expect-view: expected '{}', the view is '{}'", name,
                                                  now.empty() ? "none (the game screen is not open)" : now));
        });
    commands.Register<EUpgradeItem>(
        "complete-location-quest", "complete-location-quest SLOT",
        [](const engine::ScriptWords& w, std::string& e) -> std::optional<EUpgradeItem> {
            if (!engine::ScriptCommands::ExpectCount(w, 1, e)) return std::nullopt;
            // The slot is settled while parsing, so the handler gets an enum value and a bad word
            // is reported with the accepted forms.
            auto slot = SlotOf(w[0]);
            if (!slot) e = "complete-location-quest: SLOT is 0 to 4 or Environment, First, Second, Third, Fourth";
            return slot;
        },
        CompleteLocationQuest);
}

}  // namespace game
