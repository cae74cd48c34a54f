/*
 * Turns a click on the full-screen button into a hit test in the location's world and reports the
 * outcome to one registered action. The pointer position goes through the location camera into
 * world space, the colliders there are tried in turn, and the first whose raycaster answers opens
 * the narrative bubble at its anchor, projected back to the screen. Clicks still drive the bubble
 * when no action was set by Initialize.
 */
#include "game/locations/LocationClickButton.h"

#include <algorithm>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Physics2D.h"
#include "game/locations/LocationUpgradeObjectNarrative.h"
#include "game/locations/UpgradeCellRaycaster.h"
#include "game/screens/CamerasController.h"

namespace game {

namespace {

struct Slot {
    engine::Ref<LocationClickButton> instance;
};
Slot& TheSlot() { return engine::Runtime::Current().Singletons().Get<Slot>(); }

engine::Camera* LocationCamera() {
    auto* cameras = CamerasController::Instance();
    return cameras ? cameras->GetCamera(CamerasController::ECameraType::LOCATION) : nullptr;
}

}  // namespace

LocationClickButton* LocationClickButton::Instance() {
    return engine::Runtime::HasCurrent() ? TheSlot().instance.get() : nullptr;
}

void LocationClickButton::Awake() {
    TheSlot().instance = engine::Ref<LocationClickButton>(this);
    if (auto* button = _button.get()) button->onClick.AddListener(this, [this] { OnClick(); });
    // The query writes into this buffer, so it is sized before the first click and _maxCasts must
    // be set by then. A negative count is clamped to 0, since -1 cast to size_t would ask for a
    // huge buffer.
    _raycastHit2Ds.assign(static_cast<size_t>(std::max(0, _maxCasts)), nullptr);
}

void LocationClickButton::OnDestroy() {
    // A newer button may have taken the slot already; it must stay registered when the older one
    // is destroyed.
    if (TheSlot().instance.get() == this) TheSlot().instance = {};
}

void LocationClickButton::Initialize(std::function<void(bool)> action) { _onLocationClickAction = std::move(action); }

void LocationClickButton::OnClick() {
    // The action gets false when an upgraded object took the click, and true when none did and the
    // bubble was told to hide.
    bool hideBackNarrative = false;
    if (!CheckUpgradeCellClick()) {
        if (auto* bubble = LocationUpgradeObjectNarrative::Instance()) bubble->Hide(false);
        hideBackNarrative = true;
    }
    if (_onLocationClickAction) _onLocationClickAction(hideBackNarrative);
}

bool LocationClickButton::CheckUpgradeCellClick() {
    engine::Camera* camera = LocationCamera();
    if (!camera) return false;
    const engine::PointerEventData* pointer = engine::EventSystem::Instance().GetPointerEventData(0);
    // Without pointer data the click counts as screen point (0, 0).
    const engine::Vector2 screen = pointer ? pointer->position : engine::Vector2{};
    _mousePosition = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The buffer holds what the query may fill: only the first hits are looked at.
    const int count = engine::Physics2D::OverlapPointNonAlloc({_mousePosition.x, _mousePosition.y},
                                                              std::span<engine::Collider2D*>(_raycastHit2Ds), _layers);
    for (int i = 0; i < count; ++i) {
        engine::Collider2D* hit = _raycastHit2Ds[static_cast<size_t>(i)];
        auto* raycaster = hit && hit->gameObject() ? hit->gameObject()->GetComponent<UpgradeCellRaycaster>() : nullptr;
        // A raycaster that declines does not end the search, so another collider overlapping the
        // same point can still answer.
        if (raycaster && CheckUpgradeNarrative(raycaster)) return true;
    }
    return false;
}

bool LocationClickButton::CheckUpgradeNarrative(UpgradeCellRaycaster* raycaster) {
    UpgradeItemCell* item = nullptr;
    EUpgradeState state = EUpgradeState::None;
    engine::Vector3 anchor{};
    UpgradeCellRaycaster::Position side = UpgradeCellRaycaster::Position::TOP_RIGHT;
    if (!raycaster->CheckUpgradeNarrative(item, state, anchor, side)) return false;
    engine::Camera* camera = LocationCamera();
    // Without a location camera the world anchor is passed on unconverted.
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(anchor) : anchor;
    if (auto* bubble = LocationUpgradeObjectNarrative::Instance()) bubble->Show(item, state, screen, side);
    // The click counts as handled even when no bubble exists to show it, so the caller does not
    // treat it as a tap on empty ground.
    return true;
}

}  // namespace game
