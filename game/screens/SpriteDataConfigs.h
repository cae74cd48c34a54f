#pragma once
// Names the sprite atlases the screens draw icons from (object icons, upgrade and side-quest icons,
// dialogue portraits, language flags), loads each atlas on first use and caches every sprite it hands out. An atlas is a
// sprite catalogue file under assets; a sprite is answered by its name (empty = none).
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "game/core/BaseSingletonProjectConfigs.h"
#include "game/core/ELanguage.h"
#include "game/locations/ENarrativeType.h"

namespace game {

class SpriteDataConfigs : public BaseSingletonProjectConfigs<SpriteDataConfigs> {
public:
    static constexpr int ORDER = 501;
    static constexpr const char* TemplatePath() { return "Configs/SpriteDataConfigs"; }

    // A loaded atlas: its name and the sprite names it holds.
    struct SpriteAtlas {
        std::string name;
        std::unordered_set<std::string> sprites;
        bool Has(const std::string& key) const { return sprites.count(key) != 0; }
    };

    class ResourcesAtlas {
    public:
        static constexpr const char* ResourcesPath = "Assets/Resources";
        static constexpr const char* Extension = ".spriteatlas";

        ResourcesAtlas() = default;
        explicit ResourcesAtlas(std::string atlasPath) : _atlasPath(std::move(atlasPath)) {}

        // The atlas, loaded on first use; null when the path is empty or nothing was found.
        const SpriteAtlas* GetSpriteAtlas();
        const std::string& AtlasPath() const { return _atlasPath; }

    private:
        std::string _atlasPath;
        std::shared_ptr<SpriteAtlas> _spriteAtlas;
    };

    bool FromJson(const nlohmann::json& document, std::string& error) override;

    std::string GetObjectSprite(const std::string& objectIconKey);
    std::string GetSideQuestIcon(const std::string& iconPath);
    std::string GetUpgradeIcon(int locationIndex, int upgradeId);
    std::string GetLanguageIcon(ELanguage language);
    // A dialogue portrait: the sprite named after the type in the location's narrative atlas, else
    // in the common one; empty when neither holds it.
    std::string GetLocationNarrativeSprite(ENarrativeType narrativeType, int locationIndex);
    // The cached lookup behind them all; a missing atlas is logged, a missing sprite is not.
    std::string GetSprite(const std::string& key, const SpriteAtlas* atlas);

    ResourcesAtlas _languagesAtlas;
    ResourcesAtlas _locationNarrativesAtlas;
    std::map<int, ResourcesAtlas> _locationNarrativesAtlases;
    ResourcesAtlas _upgradesIcons;
    ResourcesAtlas _objectsIcons;

private:
    std::unordered_map<std::string, std::string> _cachedSprites;
};

}  // namespace game
