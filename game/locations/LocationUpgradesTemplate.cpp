/*
 * Turns a resource path into a reusable location template and makes scene objects from it. Load
 * either takes the mock-up's ready data or reads and parses a file, and a failure is logged and
 * gives null. Instantiate passes the stored data to the builder, so one template can serve several
 * objects.
 */
#include "game/locations/LocationUpgradesTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "game/locations/LocationSceneData.h"
#include "game/locations/LocationUpgradesBuilder.h"
#include "game/locations/LocationUpgradesMockup.h"
#include "game/locations/ResourcesLocationLoader.h"

namespace game {

LocationUpgradesTemplate::LocationUpgradesTemplate(std::string path, std::shared_ptr<const LocationSceneData> data)
    : _path(std::move(path)), _data(std::move(data)) {}

engine::GameObject* LocationUpgradesTemplate::Instantiate(engine::GameObject* parent) const {
    engine::GameObject* made = LocationUpgradesBuilder::Build(_data, _path, parent);
    // The builder may return null, and the caller then gets that null.
    if (made) made->SetActive(true);
    return made;
}

std::shared_ptr<const LocationUpgradesTemplate> LocationUpgradesTemplate::Load(const std::string& path) {
    // Tested before the assets are touched, so the mock-up still works when files cannot be read.
    if (path == ResourcesLocationLoader::LocationUpgradesMockupPath)
        return std::make_shared<LocationUpgradesTemplate>(path, LocationUpgradesMockup::Data());
    auto& runtime = engine::Runtime::Current();
    const std::string file = runtime.Assets().FilePath(path);
    auto text = runtime.Assets().LoadText(path);
    if (!text) {
        engine::Log::Error("LocationUpgradesTemplate -> Load -> {0}: (document): missing or unreadable", file);
        return nullptr;
    }
    // Sprites are checked against the catalogue when there is one.
    LocationSceneData::SpriteCheck known;
    if (auto provider = runtime.Service<engine::SpriteSizeService>().provider)
        known = [provider](const std::string& sprite) {
            // The size is needed only to make the call; the check uses just the yes or no.
            engine::Vector2 size;
            return provider->TryGetSpriteSize(sprite, size);
        };
    std::string error;
    auto data = LocationSceneData::ParseText(*text, file, known, error);
    if (!data) {
        engine::Log::Error("LocationUpgradesTemplate -> Load -> {0}", error);
        return nullptr;
    }
    // The parsed data is moved, not copied, into shared constant storage.
    return std::make_shared<LocationUpgradesTemplate>(path, std::make_shared<const LocationSceneData>(std::move(*data)));
}

}  // namespace game
