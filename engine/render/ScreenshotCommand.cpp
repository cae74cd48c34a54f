/*
 * Registers a script command that looks up the runtime's services when it runs, not when it is
 * registered. It copies the current DrawList, gives it a size if it has none, and hands it to
 * SaveScreenshot, whose result decides whether the script goes on or fails.
 */
#include "engine/render/ScreenshotCommand.h"

#include <fmt/format.h>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/script/ScriptCommands.h"

namespace engine {

void ScreenshotCommand::Register(ScriptCommands& commands) {
    commands.Register<std::string>(
        "screenshot", "screenshot FILE",
        ScriptCommands::OneWord,
        [](ScriptContext& context, const std::string& path) {
            Runtime& runtime = context.runtime();
            // A copy, so the size filled in below does not change the runtime's own list.
            DrawList list = runtime.Service<DrawList>();
            // Nothing laid out yet: the bare screen.
            if (!(list.screenSize.x >= 1 && list.screenSize.y >= 1)) {
                const ScreenState& screen = runtime.Service<ScreenState>();
                list.screenSize = Vector2(static_cast<float>(screen.width), static_cast<float>(screen.height));
            }
            if (!SaveScreenshot(list, path)) return ScriptResult::Fail(fmt::format("screenshot: cannot write '{}'", path));
            return ScriptResult::Next();
        });
}

}  // namespace engine
