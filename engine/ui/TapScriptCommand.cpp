/*
 * Implements script commands that tap a UI object at its centre. A command resolves its target by
 * path or by button name, checks with a raycast that a tap there would reach it, and then queues a
 * press and a release with a frame run after each. The checking helpers answer with text: an empty
 * string means the tap can go ahead, anything else is the reason it cannot. The centre is computed
 * just before the press, from a fresh layout.
 */
#include "engine/ui/TapScriptCommand.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/script/ScriptCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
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
    // Layout runs before the rectangle is read, so that changes still waiting for a layout pass
    // are reflected in the centre.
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

// Empty when a press at the object's centre reaches it (or one of its children).
std::string WhyCovered(GameObject* go) {
    Vector2 center;
    if (!CenterOf(go, center)) return "the object is not a UI object";
    RaycastResult hit;
    if (!GraphicRaycaster::Raycast(center, hit) || !hit.gameObject) return "nothing takes a tap there";
    // Climbs from the hit object towards the root, so a hit on a label inside a button counts as
    // reaching the button. A hit on the target's own parent does not count.
    for (GameObject* g = hit.gameObject.get(); g; g = g->parent())
        if (g == go) return {};
    return fmt::format("covered by '{}'", hit.gameObject->name());
}

// Drawn at all: active, under an enabled canvas, not faded out by a canvas group.
bool Visible(const GameObject* go) {
    if (!go->activeInHierarchy()) return false;
    // The object itself and each ancestor are checked; a single disabled canvas on the way up
    // hides everything below it.
    for (const GameObject* g = go; g; g = g->parent())
        if (auto* canvas = g->GetComponent<Canvas>(); canvas && !canvas->enabled()) return false;
    return CanvasGroup::GetGroupAlpha(go) > 0;
}

void CollectButtons(GameObject* go, const std::string& name, std::vector<Button*>& out) {
    // A destroyed object is skipped together with its whole subtree.
    if (go->IsDestroyed()) return;
    // Inactive and hidden buttons are collected too, so that FindButton can tell a button that is
    // switched off from one that does not exist.
    if (go->name() == name)
        if (auto* button = go->GetComponent<Button>()) out.push_back(button);
    for (auto& child : go->children()) CollectButtons(child.get(), name, out);
}

ScriptResult PressAndRelease(ScriptContext& context, Vector2 center) {
    Runtime& runtime = context.runtime();
    // A press and a release, a frame each, as a finger would.
    Push(runtime, PointerEventKind::Down, center);
    // When the frame reports that the run has ended, the release is never queued and the result
    // carries the stop reason.
    if (!context.Frame()) return ScriptResult::Quit(context.StopReason());
    Push(runtime, PointerEventKind::Up, center);
    if (!context.Frame()) return ScriptResult::Quit(context.StopReason());
    return ScriptResult::Next();
}

}  // namespace

GameObject* TapScriptCommand::Find(Runtime& runtime, const std::string& path) {
    // The first live match in scene order wins; the same path in a later scene is not reached.
    for (Scene* s : runtime.Scenes().AllScenes())
        if (GameObject* g = s->Find(path); g && !g->IsDestroyed()) return g;
    return nullptr;
}

std::string TapScriptCommand::WhyNotTappable(Runtime& runtime, const std::string& path) {
    GameObject* go = Find(runtime, path);
    if (!go) return "no object";
    // This test has to precede Visible, which is also false for inactive objects and would lead to
    // the message about the canvas.
    if (!go->activeInHierarchy()) return "the object is inactive";
    // A switched-off canvas (a closed overlay) takes no taps; say so rather than what lies below.
    if (!Visible(go)) return "the object is not shown (its canvas is off or faded out)";
    return WhyCovered(go);
}

Button* TapScriptCommand::FindButton(Runtime& runtime, const std::string& name, std::string& why) {
    std::vector<Button*> all;
    for (Scene* s : runtime.Scenes().AllScenes())
        for (GameObject* root : s->GetRootGameObjects()) CollectButtons(root, name, all);
    if (all.empty()) {
        why = "no button of that name";
        return nullptr;
    }
    std::vector<Button*> usable;
    // Keeps the first unusable button, needed only to explain the failure when no usable one turns
    // up.
    Button* hidden = nullptr;
    for (Button* b : all) {
        if (Visible(b->gameObject()) && b->isActiveAndEnabled() && b->IsInteractable()) usable.push_back(b);
        else if (!hidden) hidden = b;
    }
    // Only usable buttons count as ambiguous: one on screen plus two hidden ones of the same name
    // still resolves to the one on screen.
    if (usable.size() > 1) {
        std::vector<std::string> paths;
        for (Button* b : usable) paths.push_back("'" + b->gameObject()->Path() + "'");
        why = fmt::format("several buttons of that name are on screen: {}", fmt::join(paths, ", "));
        return nullptr;
    }
    if (usable.empty()) {
        // `hidden` is set here: `all` was not empty and none of its buttons were usable, so the
        // loop stored the first one.
        const GameObject* go = hidden->gameObject();
        const char* state = !Visible(go)                 ? "hidden"
                            : !hidden->isActiveAndEnabled() ? "switched off"
                                                            : "not interactable";
        why = fmt::format("the button is inactive ({}: '{}')", state, go->Path());
        return nullptr;
    }
    // Callers take a non-empty `why` as failure, so text left over from earlier use must go.
    why.clear();
    return usable.front();
}

std::string TapScriptCommand::Tap(ScriptContext& context, GameObject* go, bool& stopped) {
    stopped = false;
    if (!go || go->IsDestroyed()) return "no object";
    if (!go->activeInHierarchy()) return "the object is inactive";
    std::string why = WhyCovered(go);
    if (!why.empty()) return why;
    Vector2 center;
    // The result can be ignored, because WhyCovered has already turned away an object without a
    // rectangle.
    CenterOf(go, center);
    const ScriptResult done = PressAndRelease(context, center);
    // The answer is empty even if the run ended between press and release, so callers need to look
    // at `stopped` as well.
    stopped = done.kind == ScriptResult::Kind::Quit;
    return {};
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
            // The path is looked up again, but WhyNotTappable has just resolved it and no frame
            // has run since.
            CenterOf(Find(runtime, path), center);
            Log::Info("ScriptRunner -> Tap -> path = '{0}'", path);
            return PressAndRelease(context, center);
        });
    commands.Register<std::string>(
        "tap-button", "tap-button NAME",
        ScriptCommands::OneWord,
        [](ScriptContext& context, const std::string& name) {
            Runtime& runtime = context.runtime();
            std::string why;
            Button* button = FindButton(runtime, name, why);
            // With no button, `why` already holds FindButton's reason. A null button therefore
            // always fails on the next line, and the code after it may use the pointer freely.
            if (button) why = WhyCovered(button->gameObject());
            if (!why.empty()) return ScriptResult::Fail(fmt::format("tap-button: cannot tap '{}': {}", name, why));
            Vector2 center;
            CenterOf(button->gameObject(), center);
            Log::Info("ScriptRunner -> TapButton -> name = '{0}' path = '{1}'", name, button->gameObject()->Path());
            return PressAndRelease(context, center);
        });
}

}  // namespace engine
