/*
 * Maps each camera type to one camera, filled by CameraItems as they wake and by a scene search on
 * the first lookup.
 */
#include "game/screens/CamerasController.h"

#include "engine/core/ObjectFinder.h"
#include "engine/ui/Camera.h"
#include "game/screens/CameraItem.h"

namespace game {

engine::Camera* CamerasController::GetCamera(ECameraType type) {
    CheckCameras(false);
    auto it = _cameras.find(type);
    return it == _cameras.end() ? nullptr : it->second.get();
}

void CamerasController::AddCamera(ECameraType type, engine::Camera* camera, bool force) {
    auto it = _cameras.find(type);
    // The key alone decides whether a type is taken.
    if (it == _cameras.end()) {
        _cameras.emplace(type, engine::Ref<engine::Camera>(camera));
        return;
    }
    if (force) it->second = engine::Ref<engine::Camera>(camera);
}

void CamerasController::CheckCameras(bool force) {
    if (_checked && !force) return;
    // Set even if the search finds nothing; later cameras arrive through CameraItem::Awake or a
    // forced check.
    _checked = true;
    // Unforced, so cameras already registered are kept and the first item found for a free type
    // wins.
    for (CameraItem* item : engine::FindObjectsOfType<CameraItem>())
        AddCamera(item->CameraType(), item->Camera(), false);
}

}  // namespace game
