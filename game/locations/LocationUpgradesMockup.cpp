/*
 * Builds in code the scene data of a plain building site, so a location can be shown without a
 * data file. Two small helpers make coloured shapes and glyphs, and Make assembles them into a
 * backdrop, one tappable object for each slot and a pile of rubble. The result is constant and
 * shared by its users.
 */
#include "game/locations/LocationUpgradesMockup.h"

#include <string>

#include "game/locations/LocationSceneData.h"

namespace game {

namespace {

// Layout, in design pixels from the centre: the five slots on two rows between the bars.
constexpr float kSlotSize = 300;
// Indexed by slot value, so the order here decides which slot stands where; the last one sits
// alone in the middle at the bottom.
const engine::Vector2 kSlotPos[] = {{-270, 330}, {270, 330}, {-270, -80}, {270, -80}, {0, -480}};
// The slot's tile from site grey to finished green, a state at a time.
const engine::Color kTile[] = {{0.55f, 0.55f, 0.57f, 1}, {0.62f, 0.6f, 0.5f, 1}, {0.7f, 0.66f, 0.42f, 1},
                               {0.55f, 0.72f, 0.4f, 1}, {0.36f, 0.74f, 0.38f, 1}};
// What stands on the tile at each state.
const char* const kGlyph[] = {"\xF0\x9F\x9A\xA7", "\xF0\x9F\xA7\xB1", "\xF0\x9F\x8F\x97\xEF\xB8\x8F",
                              "\xF0\x9F\x8F\xA0", "\xF0\x9F\x8C\xB3"};  // barrier, bricks, crane, house, tree

LocationScenePart Shape(engine::SpriteShape shape, engine::Vector2 pos, engine::Vector2 size, engine::Color color,
                        int order, float radius = 0) {
    LocationScenePart p;
    p.shape = shape;
    p.pos = pos;
    p.size = size;
    p.color = color;
    p.order = order;
    p.radius = radius;
    return p;
}

// Shape and colour keep their defaults here, as the glyph stands in for them.
LocationScenePart Glyph(const char* glyph, engine::Vector2 pos, float size, int order) {
    LocationScenePart p;
    p.glyph = glyph;
    p.pos = pos;
    p.size = {size, size};
    p.order = order;
    return p;
}

std::shared_ptr<const LocationSceneData> Make() {
    auto data = std::make_shared<LocationSceneData>();
    data->location = 0;
    // The two halves are 1000 high and centred at 480 and -480, so they overlap by 40 around the
    // middle and leave no gap.
    data->backdrop = {Shape(engine::SpriteShape::Rect, {0, 480}, {1300, 1000}, {0.62f, 0.74f, 0.86f, 1}, -100),
                      Shape(engine::SpriteShape::Rect, {0, -480}, {1300, 1000}, {0.72f, 0.66f, 0.55f, 1}, -100),
                      Glyph("\xF0\x9F\x9A\xA7", {-420, 760}, 120, -90), Glyph("\xF0\x9F\x9A\xA7", {420, 760}, 120, -90)};
    // The position, tile and glyph tables must keep five entries each, because both loops index
    // them without a check.
    for (int s = 0; s < 5; ++s) {
        LocationSceneObject o;
        o.name = "Slot" + std::to_string(s);
        o.slot = static_cast<EUpgradeItem>(s);
        o.pos = kSlotPos[s];
        o.tap.present = true;
        o.tap.size = {kSlotSize, kSlotSize};
        // Half the slot size puts the point 150 from the centre, on the tile's edge.
        o.tap.point = {0, kSlotSize / 2};
        for (int state = 0; state < 5; ++state) {
            LocationSceneLook look;
            // One bit per state, so a look belongs to a single state: state 3 gives the flag 8.
            look.flags = static_cast<EUpgradeItemFlag>(1 << state);
            // States 1 to 3 are cast straight to the animation type, so this depends on the
            // numbering of that enum; the first and last states are picked by name.
            look.anim = state == 0 ? EUpgradeObjectAnimType::NoAnim
                        : state == 4 ? EUpgradeObjectAnimType::DeployObject
                                     : static_cast<EUpgradeObjectAnimType>(state);
            look.parts = {Shape(engine::SpriteShape::Rounded, {0, 0}, {kSlotSize, kSlotSize}, kTile[state], 0, 40),
                          Glyph(kGlyph[state], {0, 10}, kSlotSize * 0.62f, 1)};
            o.looks.push_back(std::move(look));
        }
        data->objects.push_back(std::move(o));
    }
    // The site's rubble goes with the first step of the surroundings.
    LocationSceneObject rubble;
    rubble.name = "Rubble";
    rubble.kind = LocationSceneObject::Kind::Repair;
    rubble.slot = EUpgradeItem::Environment;
    rubble.pos = {-420, -760};
    rubble.onStates = EUpgradeItemFlag::Default;
    rubble.animState = EUpgradeState::First;
    rubble.parts = {Glyph("\xF0\x9F\xAA\xA8", {0, 0}, 150, 5)};  // rock
    data->objects.push_back(std::move(rubble));
    return data;
}

}  // namespace

std::shared_ptr<const LocationSceneData> LocationUpgradesMockup::Data() {
    // Built on the first call and kept; later calls return the same object.
    static const std::shared_ptr<const LocationSceneData> data = Make();
    return data;
}

}  // namespace game
