#pragma once
// A location's scene object as data (assets/LocationUpgrades/LocationUpgradesN.json, the form in
// docs/LOCATION_FORMAT.md): a backdrop, and upgrade objects that belong to slots, each with its
// looks per slot state (or, for a repair object, the states it stands in and the step it clears
// at). Lengths are design pixels of the 1080 x 1920 screen from the location's centre, y up.
// Parse checks everything it reads and names the file and member of the first problem.
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/SpriteRenderer.h"
#include "game/locations/EUpgradeItem.h"
#include "game/locations/EUpgradeItemFlag.h"
#include "game/locations/EUpgradeObjectAnimType.h"
#include "game/locations/EUpgradeState.h"
#include "game/locations/UpgradeCellRaycaster.h"
#include "game/locations/UpgradeItemValue.h"

namespace game {

struct LocationScenePart {
    std::string sprite;  // a catalogue sprite, or
    std::string glyph;   // an emoji or short text, or
    engine::SpriteShape shape = engine::SpriteShape::None;  // a plain shape
    engine::Vector2 pos{};
    engine::Vector2 size{100, 100};
    engine::Color color = engine::Color::white();
    float radius = 0;    // rounded shapes
    float rotation = 0;  // degrees, counter-clockwise
    int order = 0;
};

struct LocationSceneLook {
    EUpgradeItemFlag flags = EUpgradeItemFlag::Zero;
    EUpgradeObjectAnimType anim = EUpgradeObjectAnimType::NoAnim;
    bool interactive = false;
    std::vector<LocationScenePart> parts;
};

struct LocationSceneTap {
    bool present = false;
    engine::Vector2 size{};  // a box, or
    float radius = 0;        // a circle
    engine::Vector2 point{};
    UpgradeCellRaycaster::Position side = UpgradeCellRaycaster::Position::TOP_RIGHT;
};

struct LocationSceneObject {
    enum class Kind { Cell, Repair };
    std::string name;
    Kind kind = Kind::Cell;
    EUpgradeItem slot = EUpgradeItem::Environment;
    engine::Vector2 pos{};
    float z = 0;
    std::vector<UpgradeItemValue> dependsOn;
    LocationSceneTap tap;
    // Clip lengths by animator state name; states not given take the builder's defaults.
    std::vector<std::pair<std::string, float>> clips;
    // Cell.
    std::vector<LocationSceneLook> looks;
    // Repair.
    EUpgradeItemFlag onStates = EUpgradeItemFlag::Zero;
    EUpgradeState animState = EUpgradeState::None;
    std::string animName = "Repair";
    std::vector<LocationScenePart> parts;
};

struct LocationSceneData {
    int location = 0;
    std::vector<LocationScenePart> backdrop;
    // Per slot (Environment..Fourth), the seconds of each step (entry k brings the slot to k + 1);
    // a slot not given takes its objects' longest clip per step.
    std::vector<std::vector<float>> animLengths;
    std::vector<LocationSceneObject> objects;

    // Sprite names the catalogue knows; empty: not checked.
    using SpriteCheck = std::function<bool(const std::string&)>;
    // The data, or none with `error` set to "FILE: MEMBER: what is wrong".
    static std::optional<LocationSceneData> Parse(const nlohmann::json& doc, const std::string& file,
                                                  const SpriteCheck& knownSprite, std::string& error);
    static std::optional<LocationSceneData> ParseText(const std::string& text, const std::string& file,
                                                      const SpriteCheck& knownSprite, std::string& error);
};

}  // namespace game
