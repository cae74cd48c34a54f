/*
 * Finds the popups that are open or opening in the runtime's scenes, sorts them from the topmost
 * down and writes them into the state dump. OpenPopups walks each scene's tree, then ranks what it
 * found by where each popup's root canvas stands in the draw order. Register hooks that list into
 * the dump; it is worked out anew on each call, so no popup pointer is kept between dumps.
 */
#include "game/screens/PopupStateDump.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>

#include "engine/app/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "game/screens/IPopupScreen.h"

namespace game {

namespace {

// The canvas the popup draws with: its own, else the nearest above, up to one that draws on its own.
const engine::Canvas* DrawRoot(IPopupScreen& popup) {
    const engine::Canvas* canvas = popup._mainCanvas.get();
    if (!canvas && popup.gameObject()) canvas = popup.gameObject()->GetComponentInParent<engine::Canvas>();
    // OpenPopups looks ranks up by draw root, so a nested canvas is climbed past. The search
    // resumes at the parent object, so it moves up on each pass and gives null when no root is
    // above.
    while (canvas && !canvas->IsDrawRoot()) {
        const engine::GameObject* up = canvas->gameObject()->parent();
        canvas = up ? up->GetComponentInParent<engine::Canvas>() : nullptr;
    }
    return canvas;
}

}  // namespace

std::vector<IPopupScreen*> PopupStateDump::OpenPopups(engine::Runtime& runtime) {
    std::vector<IPopupScreen*> found;
    for (engine::Scene* scene : runtime.Scenes().AllScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (IPopupScreen* popup : root->GetComponentsInChildren<IPopupScreen>(true))
                if (!popup->IsDestroyed() &&
                    (popup->ScreenState() == EScreenState::OPEN || popup->ScreenState() == EScreenState::OPENING))
                    found.push_back(popup);
    // Without a registry this stays null and each popup keeps LONG_MAX, so the tree order alone
    // decides.
    const std::vector<engine::Canvas*>* order = nullptr;
    if (auto* registry = engine::CanvasUpdateRegistry::Find()) {
        registry->PerformLayout();
        order = &registry->DrawOrder();
    }
    struct Ranked {
        IPopupScreen* popup;
        long rank;
        size_t walk;
    };
    std::vector<Ranked> ranked;
    for (size_t i = 0; i < found.size(); ++i) {
        // A canvas the draw order does not know yet was switched on this frame: it goes on top.
        long rank = LONG_MAX;
        if (const engine::Canvas* root = DrawRoot(*found[i]); root && order) {
            auto it = std::find(order->begin(), order->end(), root);
            if (it != order->end()) rank = it - order->begin();
        }
        ranked.push_back({found[i], rank, i});
    }
    // Of ranks 2, 5 and LONG_MAX, LONG_MAX comes first, then 5, then 2. Popups that share a canvas
    // tie on rank, and the one found later goes first.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.rank != b.rank ? a.rank > b.rank : a.walk > b.walk;
    });
    std::vector<IPopupScreen*> out;
    for (auto& r : ranked) out.push_back(r.popup);
    return out;
}

void PopupStateDump::Register(engine::Runtime& runtime) {
    engine::StateDump::Of(runtime).Register("popups", [](engine::Runtime& rt, nlohmann::json& out) {
        auto popups = nlohmann::json::array();
        for (IPopupScreen* popup : OpenPopups(rt)) {
            nlohmann::json entry = nlohmann::json::object();
            popup->WriteDumpEntry(entry);
            popups.push_back(std::move(entry));
        }
        out["popups"] = std::move(popups);
    });
}

}  // namespace game
