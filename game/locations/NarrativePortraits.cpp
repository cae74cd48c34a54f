/*
 * Finds the portrait sprite for a dialogue type and location, shows it on the given image and
 * returns its name, empty when there is none.
 */
#include "game/locations/NarrativePortraits.h"

#include <set>
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "game/screens/SpriteDataConfigs.h"

namespace game {

namespace {
struct Reported {
    std::set<std::pair<int, int>> missing;
};
}  // namespace

std::string NarrativePortraits::Apply(engine::Image* image, ENarrativeType type, int locationIndex) {
    SpriteDataConfigs* sprites = SpriteDataConfigs::Instance();
    std::string sprite = sprites ? sprites->GetLocationNarrativeSprite(type, locationIndex) : std::string();
    // An absent config table ends up here too, as an empty name.
    if (sprite.empty() && engine::Runtime::HasCurrent()) {
        auto& reported = engine::Runtime::Current().Singletons().Get<Reported>();
        // Only a new pair warns: type 2 at location 5 logs once, then again for location 6.
        if (reported.missing.insert({static_cast<int>(type), locationIndex}).second)
            engine::Log::Warning("NarrativePortraits -> no portrait '{0}' for location {1}", engine::EnumToString(type),
                                 locationIndex);
    }
    // A null image still gets the lookup and its warning.
    if (!image) return sprite;
    image->sprite = sprite;
    // Disabled when empty, so a reused image shows no blank or stale portrait; the next found
    // sprite enables it again.
    image->set_enabled(!sprite.empty());
    if (!sprite.empty()) image->SetNativeSize();
    return sprite;
}

}  // namespace game
