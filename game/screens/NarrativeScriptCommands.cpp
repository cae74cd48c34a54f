/*
 * Registers two script commands, each as a pair of functions: one turns the words into a checked
 * value or an error text, the other acts on that value when the command runs. Both commands judge
 * by whether the dialogue runner is busy. Dismissing is a polling loop that looks at the overlay,
 * taps if something can be tapped, then lets a frame pass, until the runner is idle, the time is
 * up or the run ends.
 */
#include "game/screens/NarrativeScriptCommands.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/script/ScriptCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/TapScriptCommand.h"
#include "game/locations/NarrativeCatalogue.h"
#include "game/locations/NarrativeController.h"
#include "game/locations/NarrativeQuestionButtonUI.h"
#include "game/locations/NarrativeQuestionCharacterUI.h"
#include "game/locations/NarrativeUI.h"

namespace game {

namespace {

// HasInstance is asked before Instance, so a runner that does not exist counts as no dialogue
// open.
bool DialogueOpen() {
    NarrativeController* runner = NarrativeController::HasInstance() ? NarrativeController::Instance() : nullptr;
    return runner && runner->IsBusy();
}

}  // namespace

// An empty result has two meanings, all dismissed or the run ended, so callers must test `stopped`
// before reading the text.
std::string NarrativeScriptCommands::DismissDialogues(engine::ScriptContext& context, const std::string& answer,
                                                      bool& stopped) {
    stopped = false;
    // One limit for the whole call, not per dialogue. It is measured in unscaled time, so a
    // changed game speed does not alter it.
    const double until = engine::Time::unscaledTime() + DismissSeconds;
    int taps = 0;
    while (DialogueOpen()) {
        // Tested only while a dialogue is open, so one that closes late still counts as dismissed.
        // The runner exists here, because the loop condition has just found it busy.
        if (engine::Time::unscaledTime() > until)
            return fmt::format("'{}' is still open after {} s", NarrativeController::Instance()->CurrentDialogue().member,
                               DismissSeconds);
        NarrativeUI* overlay = NarrativeUI::Instance();
        engine::GameObject* target = nullptr;
        // While there is no panel or the text is still typing, no target is chosen and the loop
        // just waits for the next frame.
        if (overlay && overlay->CurrentPanel() && !overlay->IsTyping()) {
            if (overlay->IsQuestion()) {
                auto* panel = dynamic_cast<NarrativeQuestionCharacterUI*>(overlay->CurrentPanel());
                if (panel && panel->AnswersInteractable()) {
                    // For the answer "YES" the button sought is "AnswerYES", and it must be active
                    // itself. If the question does not offer that answer nothing is tapped, and
                    // the loop waits until the time limit reports it.
                    const std::string name = "Answer" + answer;
                    for (const auto& button : panel->_buttons)
                        if (button && button->gameObject()->name() == name && button->gameObject()->activeSelf())
                            target = button->gameObject();
                    if (!target) target = nullptr;
                }
            } else if (overlay->_fadeButton && overlay->_fadeButton->interactable()) {
                target = overlay->_fadeButton->gameObject();
            }
        }
        if (target) {
            const std::string why = engine::TapScriptCommand::Tap(context, target, stopped);
            // Checked before `why`, since the end of the run is not a failed tap.
            if (stopped) return {};
            if (!why.empty()) return fmt::format("the dialogue took no tap: {}", why);
            ++taps;
        }
        // The game gets a frame to react to the tap before the overlay is looked at again. A false
        // return means the run is over.
        if (!context.Frame()) {
            stopped = true;
            return {};
        }
    }
    if (taps) engine::Log::Info("Script -> dismiss-dialogues -> {0} taps", taps);
    return {};
}

void NarrativeScriptCommands::Register(engine::ScriptCommands& commands) {
    commands.Register<std::string>(
        "expect-dialogue", "expect-dialogue MEMBER|none",
        [](const engine::ScriptWords& w, std::string& e) -> std::optional<std::string> {
            if (!engine::ScriptCommands::ExpectCount(w, 1, e)) return std::nullopt;
            if (w[0] != "none" && !NarrativeCatalogue::Find(w[0])) {
                e = fmt::format("'{}' is no dialogue member", w[0]);
                return std::nullopt;
            }
            return w[0];
        },
        [](engine::ScriptContext&, const std::string& expected) {
            NarrativeController* runner = NarrativeController::HasInstance() ? NarrativeController::Instance() : nullptr;
            const bool open = runner && runner->IsBusy();
            const std::string now = open ? runner->CurrentDialogue().member : std::string();
            // "none" passes only with nothing open, and a member only if it is the open one. An
            // open line without a member has an empty `now`, so it fails both and gets its own
            // wording in the message.
            if (expected == "none" ? !open : (open && now == expected)) return engine::ScriptResult::Next();
            return engine::ScriptResult::Fail(fmt::format("expect-dialogue: expected '{}', open is '{}'", expected,
                                                          open ? (now.empty() ? std::string("a line without a member") : now)
                                                               : std::string("none")));
        });
    commands.Register<std::string>(
        "dismiss-dialogues", "dismiss-dialogues [yes|no|later]",
        [](const engine::ScriptWords& w, std::string& e) -> std::optional<std::string> {
            if (w.size() > 1) {
                e = "dismiss-dialogues: at most one answer";
                return std::nullopt;
            }
            // The words become the upper-case endings of the answer buttons' names. With no word
            // given, "yes" stands in and yields "YES".
            const std::string word = w.empty() ? "yes" : w[0];
            if (word == "yes") return std::string("YES");
            if (word == "no") return std::string("NO");
            if (word == "later") return std::string("LATER");
            e = "dismiss-dialogues: the answer is yes, no or later, got '" + word + "'";
            return std::nullopt;
        },
        [](engine::ScriptContext& context, const std::string& answer) {
            bool stopped = false;
            const std::string why = DismissDialogues(context, answer, stopped);
            // `why` is empty when the run was stopped, so without this test first the command
            // would count as done.
            if (stopped) return engine::ScriptResult::Quit(context.StopReason());
            if (!why.empty()) return engine::ScriptResult::Fail("dismiss-dialogues: " + why);
            return engine::ScriptResult::Next();
        });
}

}  // namespace game
