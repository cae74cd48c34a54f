#pragma once
// Every sprite name the game asks for, mapped to a look: a glyph (an emoji or a short text) on an
// optional drawn shape, or a plain shape. Read from assets/Sprites/SpriteCatalog.json. A name that is
// not there draws as a loud placeholder (magenta square with "?") and is logged once, so nothing the
// game asks for is ever blank.
#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/ShapeCache.h"

namespace engine {

// Lengths are in reference pixels (a 1080 x 1920 canvas) and scale with the screen.
struct SpriteDef {
    std::string name;
    ShapeStyle shape;             // kind None: the glyph alone
    std::string glyph;
    Color glyphColor = Color::white();  // text glyphs; emoji keep their colours
    float glyphScale = 0;         // share of the shorter side; 0: 0.72 on a shape, 1 alone
    Vector2 glyphOffset;          // share of the size, y down
    bool bold = true;
    std::string badge;            // a short text on a disc at the lower right (a chain's level)
    Color badgeColor{0.16f, 0.18f, 0.25f, 0.92f};
    Color badgeTextColor = Color::white();
    Vector2 size{128, 128};       // native size
    bool placeholder = false;
};

class SpriteCatalog {
public:
    SpriteCatalog();

    // Replaces the catalogue; false (logged) when the file is missing or unreadable.
    bool LoadFile(const std::string& path);
    // Adds the sprites of another catalogue file; names already known keep their look.
    bool MergeFile(const std::string& path);
    // Replaces the catalogue with `doc`; bad entries are logged and left out. False when `doc` is no catalogue.
    bool Load(const nlohmann::json& doc, const std::string& source = "catalogue");

    // Every catalogue file of `folder` other than SpriteCatalog.json, sorted by name.
    static std::vector<std::string> ExtraFiles(const std::string& folder);

    bool Has(const std::string& name) const { return _sprites.count(name) != 0; }
    // The sprite, or the placeholder (logged the first time a name is asked for).
    const SpriteDef& Get(const std::string& name);
    Vector2 NativeSize(const std::string& name) { return Get(name).size; }
    size_t Count() const { return _sprites.size(); }
    const SpriteDef& Placeholder() const { return _placeholder; }

private:
    bool ReadEntry(const std::string& name, const nlohmann::json& j, SpriteDef& def, const std::string& source);

    std::unordered_map<std::string, SpriteDef> _sprites;
    std::unordered_set<std::string> _reported;
    SpriteDef _placeholder;
};

}  // namespace engine
