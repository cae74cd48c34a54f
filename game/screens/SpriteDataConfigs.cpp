/*
 * Reads atlas paths from a JSON document and answers sprite lookups with the sprite's name, or an
 * empty string when it is not found. FromJson fills in the paths; each atlas is loaded on its
 * first lookup and then kept. The lookups build a key, choose an atlas and go through GetSprite,
 * which remembers the names it found.
 */
#include "game/screens/SpriteDataConfigs.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

// Returns null for an empty path, without a current runtime, or when the document has no "sprites"
// object. A failure is not remembered, so the next call tries again. The atlas stays owned by this
// object.
const SpriteDataConfigs::SpriteAtlas* SpriteDataConfigs::ResourcesAtlas::GetSpriteAtlas() {
    if (!_spriteAtlas && !_atlasPath.empty() && engine::Runtime::HasCurrent()) {
        // Authored paths may still carry the atlas file's extension.
        std::string path = _atlasPath;
        if (auto cut = path.find(Extension); cut != std::string::npos) path.erase(cut);
        const nlohmann::json* doc = engine::Runtime::Current().Assets().LoadJson(path);
        if (doc && doc->is_object() && doc->contains("sprites") && (*doc)["sprites"].is_object()) {
            auto atlas = std::make_shared<SpriteAtlas>();
            auto slash = path.find_last_of('/');
            atlas->name = slash == std::string::npos ? path : path.substr(slash + 1);
            // Only the sprite names are kept, which is enough to answer whether the atlas has a
            // key.
            for (auto it = (*doc)["sprites"].begin(); it != (*doc)["sprites"].end(); ++it) atlas->sprites.insert(it.key());
            _spriteAtlas = std::move(atlas);
        }
    }
    return _spriteAtlas.get();
}

// Absent keys are fine and leave their fields as they were; a value of the wrong type stops the
// reading with an error. Fields read before that point keep their new values, so false does not
// mean the object is unchanged.
bool SpriteDataConfigs::FromJson(const nlohmann::json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "the document is no object";
        return false;
    }
    auto path = [&](const char* key, ResourcesAtlas& into) {
        if (!doc.contains(key)) return true;
        if (!doc[key].is_string()) {
            error = fmt::format("'{}' is no text", key);
            return false;
        }
        into = ResourcesAtlas(doc[key].get<std::string>());
        return true;
    };
    if (!path("languagesAtlas", _languagesAtlas) || !path("locationNarrativesAtlas", _locationNarrativesAtlas) ||
        !path("upgradesIcons", _upgradesIcons) || !path("objectsIcons", _objectsIcons))
        return false;
    if (doc.contains("locationNarrativesAtlases")) {
        const auto& map = doc["locationNarrativesAtlases"];
        if (!map.is_object()) {
            error = "'locationNarrativesAtlases' is no map";
            return false;
        }
        for (auto it = map.begin(); it != map.end(); ++it) {
            int index = 0;
            try {
                size_t used = 0;
                index = std::stoi(it.key(), &used);
                // stoi stops quietly at the first non-digit: "12abc" gives 12 with 2 of 5
                // characters used, and this check rejects it. Text without a number, or one too
                // large for int, throws by itself.
                if (used != it.key().size()) throw std::invalid_argument(it.key());
            } catch (const std::exception&) {
                error = fmt::format("'locationNarrativesAtlases' key '{}' is no location index", it.key());
                return false;
            }
            if (!it.value().is_string()) {
                error = fmt::format("'locationNarrativesAtlases' '{}' is no text", it.key());
                return false;
            }
            // Keys that parse to the same number, such as "7" and "07", share one entry, and the
            // later one wins.
            _locationNarrativesAtlases[index] = ResourcesAtlas(it.value().get<std::string>());
        }
    }
    return true;
}

std::string SpriteDataConfigs::GetSprite(const std::string& key, const SpriteAtlas* atlas) {
    if (!atlas) {
        engine::Log::Error("GetSprite spriteAtlas is null {0}", key);
        return {};
    }
    // The atlas name is part of the cache key because several atlases may hold a sprite of the
    // same name.
    std::string cacheKey = atlas->name + key;
    if (auto it = _cachedSprites.find(cacheKey); it != _cachedSprites.end()) return it->second;
    if (!atlas->Has(key)) return {};  // a miss is asked again next time
    _cachedSprites.emplace(std::move(cacheKey), key);
    return key;
}

std::string SpriteDataConfigs::GetObjectSprite(const std::string& objectIconKey) {
    return GetSprite(objectIconKey, _objectsIcons.GetSpriteAtlas());
}

std::string SpriteDataConfigs::GetSideQuestIcon(const std::string& iconPath) {
    return GetSprite(iconPath, _upgradesIcons.GetSpriteAtlas());
}

std::string SpriteDataConfigs::GetUpgradeIcon(int locationIndex, int upgradeId) {
    const SpriteAtlas* atlas = _upgradesIcons.GetSpriteAtlas();
    // Falls back from the location's own icon to location 0's, then to a general one: for location
    // 3 and upgrade 12 it tries up_3_12, up_0_12 and up_0_0.
    std::string sprite = GetSprite(fmt::format("up_{}_{}", locationIndex, upgradeId), atlas);
    if (sprite.empty()) sprite = GetSprite(fmt::format("up_{}_{}", 0, upgradeId), atlas);
    if (sprite.empty()) sprite = GetSprite(fmt::format("up_{}_{}", 0, 0), atlas);
    return sprite;
}

std::string SpriteDataConfigs::GetLocationNarrativeSprite(ENarrativeType narrativeType, int locationIndex) {
    const std::string key = engine::EnumToString(narrativeType);
    if (auto found = _locationNarrativesAtlases.find(locationIndex); found != _locationNarrativesAtlases.end()) {
        const SpriteAtlas* own = found->second.GetSpriteAtlas();
        // The location's own atlas is used only if it has the key; otherwise the common atlas is
        // asked. Checking with Has first keeps a missing own atlas from being logged as an error.
        if (own && own->Has(key)) return GetSprite(key, own);
    }
    const SpriteAtlas* common = _locationNarrativesAtlas.GetSpriteAtlas();
    if (!common) return {};
    return GetSprite(key, common);
}

std::string SpriteDataConfigs::GetLanguageIcon(ELanguage language) {
    // The sprite name is built from the enum value's name, so renaming a language value changes
    // the sprite it looks for.
    return GetSprite(fmt::format("lang_{}", engine::EnumToString(language)), _languagesAtlas.GetSpriteAtlas());
}

}  // namespace game
