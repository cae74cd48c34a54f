#pragma once
// The one builder of location scene objects: from a location's data it makes the root with its
// view controller, the backdrop, each upgrade object as a placeholder whose real object (looks,
// animator with one state per animation, tap target, sparkles) is a template registered beside
// the location's path, and the repair objects. Everything lies on the location layer, in world
// units of 100 design pixels.
#include <memory>
#include <string>

#include "game/locations/EUpgradeObjectAnimType.h"

namespace engine {
class GameObject;
}

namespace game {

struct LocationSceneData;
struct LocationSceneObject;

class LocationUpgradesBuilder {
public:
    // The layer the location camera draws and the tap catcher queries.
    static constexpr int LocationLayer = 8;
    static constexpr float PixelsPerUnit = 100;
    // Clip lengths of the animations when the data gives none, in seconds.
    static constexpr float DeployLength = 1.0f;
    static constexpr float UpgradeLength = 1.2f;
    static constexpr float RepairLength = 1.0f;
    static constexpr const char* IdleState = "Idle";

    // Builds the location's object under `parent` (inactive until the caller shows it). The
    // placeholders' templates go to "`path`/NAME".
    static engine::GameObject* Build(const std::shared_ptr<const LocationSceneData>& data, const std::string& path,
                                     engine::GameObject* parent);
    // An object's clip length for an animator state (its data's, else the default).
    static float ClipLength(const LocationSceneObject& object, const std::string& state);
    static float DefaultClipLength(EUpgradeObjectAnimType type);
};

}  // namespace game
