#include "game/locations/LocationScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/locations/LocationItem.h"

namespace game {

bool LocationScreenManager::LoadLocation(LocationItem* locationItem, bool /*sync*/, Action callback) {
    engine::GameObject* parent = _locationParent.get();
    if (!parent) {
        engine::Log::Error("LocationScreenManager -> LoadLocation -> no location parent");
        return false;
    }
    if (!locationItem) {
        engine::Log::Error("LocationScreenManager -> LoadLocation -> no location");
        return false;
    }
    if (auto* old = _locationObject.get()) engine::GameObject::Destroy(old);
    // The location's own picture and upgrades come with the location view; its object stands here.
    auto* location = engine::GameObject::Create("Location_" + std::to_string(locationItem->LocationIndex()), parent);
    _locationObject = engine::Ref<engine::GameObject>(location);
    _fieldViewCurrent = false;
    if (callback) callback();
    return true;
}

void LocationScreenManager::Initialize() {
    // The location sits below the field; the field view is the one shown.
    _fieldViewCurrent = true;
}

void LocationScreenManager::BuildScene(engine::Scene& scene) {
    auto* root = engine::GameObject::CreateInScene("LocationScreenManager", scene);
    auto* manager = root->AddComponent<LocationScreenManager>();
    manager->_locationParent = engine::Ref<engine::GameObject>(engine::GameObject::Create("LocationParent", root));
}

}  // namespace game
