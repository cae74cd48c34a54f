/*
 * Lets a play script switch, steer and click the developer overlay, and adds the state of the
 * overlay and the logger to the dump. A `dev` command is first parsed into DevArgs and then run
 * against the live overlay, which must exist by that time. The overlay draws in its own pass at
 * the end of a frame, so the commands watch its pass counter to learn when a change has been
 * drawn. A press travels through the input queue as pointer events, the way a finger would, and
 * not as a direct call to the control.
 */
#include "game/dev/DevOverlayScriptCommands.h"

#include <nlohmann/json.hpp>

#include "engine/app/StateDump.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Runtime.h"
#include "engine/script/ScriptCommands.h"
#include "game/dev/DebugLogger.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "engine/core/Input.h"
#include "game/core/ApplicationController.h"
#include "game/dev/DebugProperties.h"
#include "game/dev/GUIDevController.h"
#include "game/dev/GUIExtensions.h"
#endif

namespace game {

#if BRINDLEMOOR_DEV_TOOLS
namespace {

// A parsed `dev` command. `word` holds on, off, open or close for Overlay, the group's name for
// Tab and the whole label for Press.
struct DevArgs {
    enum class Kind { Overlay, Tab, Press } kind = Kind::Overlay;
    std::string word;
};

// Puts the words from index `from` on back together with single spaces, so that a label may
// contain spaces: the words press, Log, console with `from` 1 give "Log console".
std::string Join(const engine::ScriptWords& words, size_t from) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) {
        if (i > from) out += ' ';
        out += words[i];
    }
    return out;
}

// Waits for the overlay's next pass; false when the run ends first.
bool NextPass(engine::ScriptContext& context, GUIDevController& overlay) {
    // The counter is compared with its value on entry, and at most ten frames are run, so an
    // overlay that has stopped drawing ends the wait with false instead of hanging the script.
    const long long seen = overlay.PassCount();
    for (int i = 0; i < 10 && overlay.PassCount() == seen; ++i)
        if (!context.Frame()) return false;
    return overlay.PassCount() != seen;
}

// Finds the control by its label among those the overlay drew, scrolls to it if needed, and clicks
// its centre. The wait for a pass comes before the lookup, so the rectangle used belongs to the
// present layout and not to the one before the last command.
engine::ScriptResult Press(engine::ScriptContext& context, GUIDevController& overlay, const std::string& label) {
    if (!overlay.IsActive()) return engine::ScriptResult::Fail("dev press: the overlay is off");
    if (!NextPass(context, overlay)) return engine::ScriptResult::Fail("dev press: the overlay drew no pass");
    const auto* control = GUIExtensions::FindControl(label);
    if (!control) return engine::ScriptResult::Fail("dev press: no control '" + label + "' was drawn");
    if (!control->enabled) return engine::ScriptResult::Fail("dev press: '" + label + "' is disabled");
    if (!control->visible) {
        // Scrolled out of the panel: bring it into view first.
        GUIExtensions::ScrollTo(label);
        if (!NextPass(context, overlay) || !NextPass(context, overlay))
            return engine::ScriptResult::Fail("dev press: the overlay drew no pass");
        // Looked up again because the rectangle and the visibility found before the scroll no
        // longer hold.
        control = GUIExtensions::FindControl(label);
        if (!control || !control->visible) return engine::ScriptResult::Fail("dev press: '" + label + "' cannot be scrolled into view");
    }
    const auto& screen = context.runtime().Service<engine::ScreenState>();
    // The control's rectangle is in overlay units and the pointer in screen pixels, so each axis
    // is scaled by itself. With a native width of 400 and a screen 800 wide, a control at x 100
    // and 50 wide has its centre at 125 and is pressed at 250.
    const engine::Vector2 centre{(control->rect.x + control->rect.width / 2) * screen.width / GUIDevController::NativeWidth,
                                 (control->rect.y + control->rect.height / 2) * screen.height / GUIDevController::NativeHeight};
    auto& queue = context.runtime().Service<engine::InputQueue>();
    engine::PointerInput in;
    in.position = centre;
    // Move, Down and Up are queued with a frame between them, so the overlay sees the pointer
    // arrive before it goes down, and sees it held before the release.
    in.kind = engine::PointerEventKind::Move;
    queue.pointers.push_back(in);
    if (!context.Frame()) return engine::ScriptResult::Quit(context.StopReason());
    in.kind = engine::PointerEventKind::Down;
    queue.pointers.push_back(in);
    if (!context.Frame()) return engine::ScriptResult::Quit(context.StopReason());
    in.kind = engine::PointerEventKind::Up;
    queue.pointers.push_back(in);
    if (!NextPass(context, overlay)) return engine::ScriptResult::Fail("dev press: the overlay drew no pass");
    // The control acts in the pass that saw the release; the next pass shows its effect.
    NextPass(context, overlay);
    return engine::ScriptResult::Next();
}

}  // namespace
#endif

void DevOverlayScriptCommands::Register(engine::ScriptCommands& commands) {
#if BRINDLEMOOR_DEV_TOOLS
    commands.Register<DevArgs>(
        "dev", "dev overlay on|off|open|close | dev tab GROUP | dev press LABEL",
        [](const engine::ScriptWords& words, std::string& error) -> std::optional<DevArgs> {
            // The words come without the leading `dev`, and each form needs at least one more
            // after its first, so a bare `dev press` is refused here.
            if (words.size() < 2) {
                error = "dev: expected 'overlay on|off|open|close', 'tab GROUP' or 'press LABEL'";
                return std::nullopt;
            }
            DevArgs args;
            if (words[0] == "overlay") {
                if (words.size() != 2 || (words[1] != "on" && words[1] != "off" && words[1] != "open" && words[1] != "close")) {
                    error = "dev overlay: expected on, off, open or close";
                    return std::nullopt;
                }
                args.kind = DevArgs::Kind::Overlay;
                args.word = words[1];
            } else if (words[0] == "tab") {
                // A tab name that gets past this check is known to parse, which is why the handler
                // below dereferences the parse result without testing it.
                if (words.size() != 2 || !engine::ParseEnumName<EDevGroup>(words[1])) {
                    error = "dev tab: expected one of DEV APP MENU GAME DATA UI Ads SDK LOCATION";
                    return std::nullopt;
                }
                args.kind = DevArgs::Kind::Tab;
                args.word = words[1];
            } else if (words[0] == "press") {
                args.kind = DevArgs::Kind::Press;
                args.word = Join(words, 1);
            } else {
                error = "dev: unknown '" + words[0] + "'";
                return std::nullopt;
            }
            return args;
        },
        [](engine::ScriptContext& context, const DevArgs& args) -> engine::ScriptResult {
            auto* overlay = GUIDevController::Instance();
            if (!overlay) return engine::ScriptResult::Fail("dev: there is no developer overlay yet");
            switch (args.kind) {
                case DevArgs::Kind::Overlay:
                    // As the activator, "Disable", the open button and "Close" do.
                    if (args.word == "on") overlay->SetIsActive(true);
                    else if (args.word == "off") overlay->SetIsActive(false);
                    else if (!overlay->IsActive()) return engine::ScriptResult::Fail("dev overlay: the overlay is off");
                    else overlay->SetIsVisible(args.word == "open");
                    // The result of the wait is ignored: after `dev overlay off` no pass comes, so
                    // up to ten frames go by and the command still succeeds.
                    NextPass(context, *overlay);
                    return engine::ScriptResult::Next();
                case DevArgs::Kind::Tab:
                    if (!overlay->IsActive()) return engine::ScriptResult::Fail("dev tab: the overlay is off");
                    overlay->SelectGroup(*engine::ParseEnumName<EDevGroup>(args.word));
                    NextPass(context, *overlay);
                    return engine::ScriptResult::Next();
                case DevArgs::Kind::Press: return Press(context, *overlay, args.word);
            }
            return engine::ScriptResult::Next();
        });
#else
    (void)commands;
#endif
}

// Registers callbacks and not values: logger and overlay are looked up when a dump is made, so
// they need not exist yet at registration.
void DevOverlayScriptCommands::RegisterStateDump(engine::Runtime& runtime) {
    auto& dump = engine::StateDump::Of(runtime);
    dump.Register("log", [](engine::Runtime&, nlohmann::json& out) {
        auto* logger = DebugLogger::Instance();
        if (!logger) return;
        out["log"] = {{"level", engine::EnumToString(logger->LogLevel())},
                      {"stackTraceLogType", engine::EnumToString(logger->StackTraceLogType())},
                      {"writeLogFile", logger->WriteLogFile()},
                      {"file", logger->LogFilePath()}};
    });
#if BRINDLEMOOR_DEV_TOOLS
    dump.Register("dev", [](engine::Runtime&, nlohmann::json& out) {
        auto* overlay = GUIDevController::Instance();
        nlohmann::json switches = nlohmann::json::object();
        for (auto* field : {&DebugProperties::UnlimCoins(), &DebugProperties::UnlimEnergy(), &DebugProperties::UnlimGems(),
                            &DebugProperties::UnlimGenerators(), &DebugProperties::UnlimBubble(),
                            &DebugProperties::DisableCloudStorage(), &DebugProperties::IgnoreMinLevelForInterstitial(),
                            &DebugProperties::ForceWeakDevice()})
            switches[field->Key()] = field->Value();
        // Without an overlay the member keeps its shape: active and visible are false and the
        // group reads DEV.
        out["dev"] = {{"active", overlay && overlay->IsActive()},
                      {"visible", overlay && overlay->IsVisible()},
                      {"group", engine::EnumToString(overlay ? overlay->CurrentGroup() : EDevGroup::DEV)},
                      {"devUser", ApplicationController::DevUser()},
                      {"switches", switches}};
    });
#endif
}

}  // namespace game
