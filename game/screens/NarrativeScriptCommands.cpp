#include "game/screens/NarrativeScriptCommands.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/script/ScriptCommands.h"
#include "game/locations/NarrativeCatalogue.h"
#include "game/locations/NarrativeController.h"

namespace game {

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
            if (expected == "none" ? !open : (open && now == expected)) return engine::ScriptResult::Next();
            return engine::ScriptResult::Fail(fmt::format("expect-dialogue: expected '{}', open is '{}'", expected,
                                                          open ? (now.empty() ? std::string("a line without a member") : now)
                                                               : std::string("none")));
        });
}

}  // namespace game
