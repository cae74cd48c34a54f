/*
 * Loads location templates through a cache of one entry. GetLocationUpgrades turns a location into
 * a path, asks GetLocationUpgradesByPath for it and, on a null answer, asks again for the mock-up.
 * Each load, at once or on a later frame, ends in LoadLocationUpgrades, which fills the cache and
 * then answers.
 */
#include "game/locations/ResourcesLocationLoader.h"

#include "engine/core/Runtime.h"
#include "game/core/RoutineExecutor.h"
#include "game/locations/LocationItem.h"
#include "game/locations/LocationUpgradesTemplate.h"

namespace game {

namespace {

// The path is set when a load starts and the template when it ends, so a path beside a null
// template means the load is pending or found nothing.
struct Cache {
    std::string _lastLocationPath;
    ResourcesLocationLoader::Template _lastLocation;
};
Cache& TheCache() { return engine::Runtime::Current().Singletons().Get<Cache>(); }

}  // namespace

std::string ResourcesLocationLoader::PathOf(int locationIndex) {
    return std::string(LocationUpgradesPath) + "LocationUpgrades" + std::to_string(locationIndex);
}

const std::string& ResourcesLocationLoader::LastLocationPath() { return TheCache()._lastLocationPath; }

ResourcesLocationLoader::Template ResourcesLocationLoader::LastLocation() { return TheCache()._lastLocation; }

void ResourcesLocationLoader::GetLocationUpgrades(const LocationItem& locationItem, engine::GameObject* targetObject,
                                                  bool async, Callback callback) {
    const std::string path = PathOf(locationItem.LocationIndex());
    engine::Ref<engine::GameObject> target(targetObject);
    GetLocationUpgradesByPath(path, targetObject, async, [path, target, async, callback](Template found) {
        if (found || path == LocationUpgradesMockupPath) {
            if (callback) callback(std::move(found));
            return;
        }
        // If the target reference is empty by now, this second load runs at once instead of on a
        // later frame.
        GetLocationUpgradesByPath(LocationUpgradesMockupPath, target.get(), async, [path, callback](Template mockup) {
            // The location's path keeps the mock-up, so asking for it again loads nothing.
            if (mockup) TheCache()._lastLocationPath = path;
            if (callback) callback(std::move(mockup));
        });
    });
}

void ResourcesLocationLoader::GetLocationUpgradesByPath(const std::string& path, engine::GameObject* targetObject,
                                                        bool async, Callback callback) {
    Cache& cache = TheCache();
    // Only a template that was found counts as a hit; a path whose load failed is read again.
    if (cache._lastLocation) {
        if (cache._lastLocationPath == path) {
            if (callback) callback(cache._lastLocation);
            return;
        }
        // The cache lets go of the old template before the next load; holders of the shared
        // pointer keep theirs.
        cache._lastLocation.reset();
    }
    cache._lastLocationPath = path;
    if (async && targetObject) {
        RoutineExecutor::LocalExecute(LoadLocationUpgradesRoutine(path, std::move(callback)), targetObject);
        return;
    }
    LoadLocationUpgrades(path, callback);
}

void ResourcesLocationLoader::LoadLocationUpgrades(const std::string& path, const Callback& callback) {
    Template found = LocationUpgradesTemplate::Load(path);
    // Stored before the callback runs, so a request for the same path made inside it is answered
    // from the cache.
    TheCache()._lastLocation = found;
    if (callback) callback(std::move(found));
}

// The path is taken by value because the routine resumes after the caller's string may be gone.
engine::Routine ResourcesLocationLoader::LoadLocationUpgradesRoutine(std::string path, Callback callback) {
    // The file is read on the next frame, so the request answers apart from the call that made it.
    co_await engine::NextFrame();
    LoadLocationUpgrades(path, callback);
}

}  // namespace game
