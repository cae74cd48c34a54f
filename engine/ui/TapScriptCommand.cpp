#include "engine/ui/TapScriptCommand.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/script/ScriptCommands.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Lays the tree out and answers the object's centre on screen; false when it has no rectangle.
bool CenterOf(GameObject* go, Vector2& center) {
    auto* rect = RectTransform::Of(go);
    if (!rect) return false;
    if (auto* reg = CanvasUpdateRegistry::Find()) reg->PerformLayout();
    center = RectTransformUtility::GetScreenRect(rect).center();
    return true;
}

void Push(Runtime& runtime, PointerEventKind kind, Vector2 point) {
    PointerInput in;
    in.kind = kind;
    in.position = point;
    runtime.Service<InputQueue>().pointers.push_back(in);
}

}  // namespace

GameObject* TapScriptCommand::Find(Runtime& runtime, const std::string& path) {
    for (Scene* s : runtime.Scenes().AllScenes())
        if (GameObject* g = s->Find(path); g && !g->IsDestroyed()) return g;
    return nullptr;
}

std::string TapScriptCommand::WhyNotTappable(Runtime& runtime, const std::string& path) {
    GameObject* go = Find(runtime, path);
    if (!go) return "no object";
    if (!go->activeInHierarchy()) return "the object is inactive";
    Vector2 center;
    if (!CenterOf(go, center)) return "the object is not a UI object";
    RaycastResult hit;
    if (!GraphicRaycaster::Raycast(center, hit) || !hit.gameObject) return "nothing takes a tap there";
    for (GameObject* g = hit.gameObject.get(); g; g = g->parent())
        if (g == go) return {};
    return fmt::format("covered by '{}'", hit.gameObject->name());
}

void TapScriptCommand::Register(ScriptCommands& commands) {
    commands.Register<std::string>(
        "tap", "tap PATH",
        ScriptCommands::OneWord,
        [](ScriptContext& context, const std::string& path) {
            Runtime& runtime = context.runtime();
            const std::string why = WhyNotTappable(runtime, path);
            if (!why.empty()) return ScriptResult::Fail(fmt::format("tap: cannot tap '{}': {}", path, why));
            Vector2 center;
            CenterOf(Find(runtime, path), center);
            Log::Info("ScriptRunner -> Tap -> path = '{0}'", path);
            // A press and a release, a frame each, as a finger would.
            Push(runtime, PointerEventKind::Down, center);
            if (!context.Frame()) return ScriptResult::Quit(context.StopReason());
            Push(runtime, PointerEventKind::Up, center);
            if (!context.Frame()) return ScriptResult::Quit(context.StopReason());
            return ScriptResult::Next();
        });
}

}  // namespace engine
