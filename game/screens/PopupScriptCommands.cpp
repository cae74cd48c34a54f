/*
 * Registers `show-popup`, which opens a popup by name through a table of opener functions. The
 * table serves both halves of the command: the parser refuses names it lacks and lists those it
 * has, and the run step calls the entry. An opener's false becomes a failed command. After a
 * successful opening one frame passes before the script goes on.
 */
#include "game/screens/PopupScriptCommands.h"

#include <functional>
#include <map>
#include <string>

#include "engine/app/TextNumbers.h"
#include "engine/core/Log.h"
#include "engine/script/ScriptCommands.h"
#include "game/rewards/UIGameEventRewardsScreen.h"
#include "game/rewards/UIGameEventsListScreen.h"
#include "game/screens/UIBackpackScreen.h"
#include "game/screens/UIChainsAlbumScreen.h"
#include "game/screens/UIGDPRScreen.h"
#include "game/screens/UILevelEndScreen.h"
#include "game/screens/UILevelScreen.h"
#include "game/screens/UILocationManager.h"
#include "game/screens/UIObjectsChainScreen.h"
#include "game/screens/UISettingsScreen.h"

namespace game {

namespace {

// What the parser hands to the run step. `argument` is empty when the script gave none.
struct PopupArgs {
    std::string name;
    std::string argument;
};

// Each opener answers false when its popup cannot be reached now.
const std::map<std::string, std::function<bool(const std::string&)>>& Openers() {
    // Built on the first call and then reused. The map keeps its keys sorted, so the error text
    // lists the names alphabetically.
    static const std::map<std::string, std::function<bool(const std::string&)>> table = {
        {"album",
         [](const std::string&) {
             // The opening call returns nothing to judge by, so the instance is checked first. The
             // entries like this one ignore their argument.
             if (!UIChainsAlbumScreen::Instance()) return false;
             UIChainsAlbumScreen::Open(true, false);
             return true;
         }},
        {"backpack",
         [](const std::string&) {
             if (!UIBackpackScreen::Instance()) return false;
             UIBackpackScreen::Open(true, false);
             return true;
         }},
        {"chain",
         [](const std::string& id) {
             auto* screen = UIObjectsChainScreen::Instance();
             // The argument is the id passed to Show, whose own answer decides the result. Without
             // an argument the id is an empty string.
             return screen && screen->Show(id);
         }},
        {"eventrewards",
         [](const std::string&) {
             if (!UIGameEventRewardsScreen::Instance()) return false;
             UIGameEventRewardsScreen::Open(true, true, false);
             return true;
         }},
        {"end",
         [](const std::string& score) {
             // Continue closes it again, as the flow that opens it would.
             auto close = [] {
                 // Looked up when the callback runs, not captured now, since the screen may be
                 // gone by then.
                 if (auto* screen = UILevelEndScreen::Instance()) screen->Hide(true, false);
             };
             // The argument picks the form: none goes through the location manager, which must
             // exist besides the end screen, while any score, even 0, shows the end screen
             // directly.
             if (score.empty()) {
                 auto* location = UILocationManager::Instance();
                 if (!location || !UILevelEndScreen::Instance()) return false;
                 location->ShowLocationCompleteByScreen(close);
                 return true;
             }
             // A level's end with its score counting in.
             auto* screen = UILevelEndScreen::Instance();
             if (!screen) return false;
             // The parser has already checked the score, so the fallback 0 only serves the
             // optional. Its upper limit of 1000000000 fits a 32-bit int, so the cast loses
             // nothing.
             screen->Show(false, false, close, 0, static_cast<int>(engine::TextNumbers::ParseInt(score).value_or(0)),
                          nullptr);
             return true;
         }},
        {"events",
         [](const std::string&) {
             if (!UIGameEventsListScreen::Instance()) return false;
             UIGameEventsListScreen::Open(true, false);
             return true;
         }},
        {"gdpr",
         [](const std::string&) {
             if (!UIGDPRScreen::Instance()) return false;
             UIGDPRScreen::ShowFromSettings();
             return true;
         }},
        {"level",
         [](const std::string&) {
             if (!UILevelScreen::Instance()) return false;
             UILevelScreen::Open(true, false);
             return true;
         }},
        {"settings",
         [](const std::string&) {
             auto* screen = UISettingsScreen::Instance();
             if (!screen) return false;
             screen->Show(true, false);
             return true;
         }},
    };
    return table;
}

}  // namespace

void PopupScriptCommands::Register(engine::ScriptCommands& commands) {
    commands.Register<PopupArgs>(
        "show-popup", "show-popup NAME [ARGUMENT]",
        [](const engine::ScriptWords& w, std::string& e) -> std::optional<PopupArgs> {
            if (w.empty() || w.size() > 2) {
                e = "expected a popup name and at most one argument";
                return std::nullopt;
            }
            // An unknown name is refused at parsing, so a misspelt popup is reported before the
            // command runs.
            if (!Openers().count(w[0])) {
                std::string names;
                for (auto& [name, _] : Openers()) names += (names.empty() ? "" : ", ") + name;
                e = "unknown popup '" + w[0] + "' (known: " + names + ")";
                return std::nullopt;
            }
            // Only "end" has its argument checked here. "end 250" passes, "end -1" and "end abc"
            // are refused, and a bare "end" skips the check and keeps an empty argument.
            if (w[0] == "end" && w.size() > 1) {
                const auto score = engine::TextNumbers::ParseInt(w[1]);
                if (!score || *score < 0 || *score > 1000000000) {
                    e = "end: the score must be a whole number from 0 to 1000000000";
                    return std::nullopt;
                }
            }
            return PopupArgs{w[0], w.size() > 1 ? w[1] : std::string()};
        },
        [](engine::ScriptContext& context, const PopupArgs& a) {
            // `at` finds its entry because the parser accepted the name from the same table. What
            // can still fail is the opener, which depends on the screens present now.
            if (!Openers().at(a.name)(a.argument))
                return engine::ScriptResult::Fail("popup '" + a.name + "' cannot open now (its scene is not loaded)");
            engine::Log::Info("Script -> show-popup {0}", a.name);
            // Gives the popup a frame before the next command. If the run ended meanwhile, the
            // script quits with the context's reason instead of going on.
            if (!context.Frame()) return engine::ScriptResult::Quit(context.StopReason());
            return engine::ScriptResult::Next();
        });
}

}  // namespace game
