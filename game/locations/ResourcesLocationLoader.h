#pragma once
// Finds a location's scene-object template by resource path, with the mock-up location as the
// fallback, and keeps the last one for the whole run (a request for the same path answers at
// once).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class LocationItem;
class LocationUpgradesTemplate;

class ResourcesLocationLoader {
public:
    using Template = std::shared_ptr<const LocationUpgradesTemplate>;
    using Callback = std::function<void(Template)>;

    static constexpr const char* LocationUpgradesPath = "LocationUpgrades/";
    static constexpr const char* LocationUpgradesMockupPath = "LocationUpgrades/LocationUpgradesMockup";

    // "LocationUpgrades/LocationUpgrades" + the location number.
    static std::string PathOf(int locationIndex);
    // The location's template, else the mock-up. An asynchronous load is tied to `targetObject`'s
    // scene and answers on a later frame.
    static void GetLocationUpgrades(const LocationItem& locationItem, engine::GameObject* targetObject, bool async,
                                    Callback callback);
    static void GetLocationUpgradesByPath(const std::string& path, engine::GameObject* targetObject, bool async,
                                          Callback callback);
    static void LoadLocationUpgrades(const std::string& path, const Callback& callback);
    static engine::Routine LoadLocationUpgradesRoutine(std::string path, Callback callback);

    // The cache, as the next request sees it.
    static const std::string& LastLocationPath();
    static Template LastLocation();
};

}  // namespace game
