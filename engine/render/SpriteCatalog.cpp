/*
 * Turns a JSON catalogue into sprite definitions by name and answers lookups with a definition or
 * the placeholder. LoadFile parses a file and hands it to Load, which reads plain sprites, then
 * families, then resolves aliases, so that an alias can point at either. Reader checks the fields
 * and logs each bad value. MergeFile loads another file into a separate catalogue and takes over
 * just the names not known yet.
 */
#include "engine/render/SpriteCatalog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/render/RichText.h"

namespace engine {
namespace {

using nlohmann::json;

// Reads optional fields of one entry. An absent field leaves its target as it was, so defaults and
// template values survive. A bad value is logged and clears ok, which never becomes true again.
// The two strings are held by reference and must outlive the Reader.
struct Reader {
    const std::string& source;
    const std::string& name;
    bool ok = true;

    void Bad(const char* field, const char* want) {
        Log::Error("SpriteCatalog -> Load -> {0}: sprite '{1}' field '{2}' must be {3}", source, name, field, want);
        ok = false;
    }
    // Inside Reader the name Color means this method, so the type has to be written engine::Color.
    void Color(const json& j, const char* field, engine::Color& out) {
        if (!j.contains(field)) return;
        const json& v = j[field];
        std::optional<engine::Color> c;
        if (v.is_string()) c = RichText::ParseHexColor(v.get<std::string>());
        if (c) out = *c;
        else Bad(field, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
    }
    void OptColor(const json& j, const char* field, std::optional<engine::Color>& out) {
        if (!j.contains(field)) return;
        // Reading into a local first keeps the optional unset when the value is bad. Since ok also
        // remembers earlier failures, a colour after a bad field stays unset too, in an entry that
        // is rejected anyway.
        engine::Color c;
        Color(j, field, c);
        if (ok) out = c;
    }
    void Number(const json& j, const char* field, float& out, float lo, float hi) {
        if (!j.contains(field)) return;
        const json& v = j[field];
        // Both limits are inclusive and are checked as double before the value is narrowed to
        // float.
        if (v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi) out = v.get<float>();
        else Bad(field, "a number in range");
    }
    void Text(const json& j, const char* field, std::string& out) {
        if (!j.contains(field)) return;
        // Whole numbers are accepted as text, so a badge written as 7 becomes "7".
        if (j[field].is_string()) out = j[field].get<std::string>();
        else if (j[field].is_number_integer()) out = std::to_string(j[field].get<long long>());
        else Bad(field, "a text");
    }
    void Bool(const json& j, const char* field, bool& out) {
        if (!j.contains(field)) return;
        if (j[field].is_boolean()) out = j[field].get<bool>();
        else Bad(field, "true or false");
    }
    // Both numbers share one pair of limits, for example -1 to 1 for a glyph offset.
    void Pair(const json& j, const char* field, Vector2& out, float lo, float hi) {
        if (!j.contains(field)) return;
        const json& v = j[field];
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() && v[0].get<double>() >= lo &&
            v[1].get<double>() >= lo && v[0].get<double>() <= hi && v[1].get<double>() <= hi)
            out = Vector2(v[0].get<float>(), v[1].get<float>());
        else Bad(field, "a pair of numbers [x, y]");
    }
};

}  // namespace

// The placeholder is built once and kept outside the sprite map, so loading never removes it and
// neither Has nor Count sees it.
SpriteCatalog::SpriteCatalog() {
    _placeholder.name = "?";
    _placeholder.placeholder = true;
    _placeholder.shape.kind = ShapeKind::Rounded;
    _placeholder.shape.radius = 22;
    _placeholder.shape.fill = Color(1, 0, 1, 1);
    _placeholder.shape.outline = Color(0.35f, 0, 0.35f, 1);
    _placeholder.shape.outlineWidth = 4;
    _placeholder.glyph = "?";
    _placeholder.glyphScale = 0.7f;
}

bool SpriteCatalog::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("SpriteCatalog -> LoadFile -> cannot read '{0}'; every sprite draws as the placeholder", path);
        // A failed load also drops the previous sprites, so an old catalogue does not live on
        // behind the error. MergeFile, in contrast, leaves the catalogue untouched when it fails.
        _sprites.clear();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    std::string error;
    if (!JsonReader::TryParse(text.str(), doc, error)) {
        Log::Error("SpriteCatalog -> LoadFile -> '{0}' is not valid JSON ({1}); every sprite draws as the placeholder",
                   path, error);
        _sprites.clear();
        return false;
    }
    return Load(doc, path);
}

std::vector<std::string> SpriteCatalog::ExtraFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto& path = entry.path();
        if (entry.is_regular_file(ec) && path.extension() == ".json" && path.filename() != "SpriteCatalog.json")
            files.push_back(path.string());
    }
    // Directory order is unspecified. Sorting makes it repeatable, which matters when the files
    // are merged in turn: the first to define a name wins.
    std::sort(files.begin(), files.end());
    return files;
}

bool SpriteCatalog::MergeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("SpriteCatalog -> MergeFile -> cannot read '{0}'", path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    std::string error;
    if (!JsonReader::TryParse(text.str(), doc, error)) {
        Log::Error("SpriteCatalog -> MergeFile -> '{0}' is not valid JSON ({1})", path, error);
        return false;
    }
    // Load clears the catalogue it runs on, hence the separate object. It also means that aliases
    // in an extra file resolve only against sprites of that same file.
    SpriteCatalog extra;
    if (!extra.Load(doc, path)) return false;
    // try_emplace does nothing for a name that exists, which is what lets known sprites keep their
    // look.
    for (auto& [name, def] : extra._sprites) _sprites.try_emplace(name, def);
    return true;
}

// Overlays the JSON fields on whatever def already holds. Reading goes on after a bad field so
// that one load reports all of them. On false, def may be partly filled and the callers discard
// it.
bool SpriteCatalog::ReadEntry(const std::string& name, const json& j, SpriteDef& def, const std::string& source) {
    Reader r{source, name};
    if (!j.is_object()) {
        r.Bad("(entry)", "an object");
        return false;
    }
    if (j.contains("shape")) {
        auto kind = j["shape"].is_string() ? ParseEnumName<ShapeKind>(j["shape"].get<std::string>()) : std::nullopt;
        if (kind) def.shape.kind = *kind;
        else r.Bad("shape", "one of none, rect, rounded, circle, ring");
    }
    r.Color(j, "color", def.shape.fill);
    r.OptColor(j, "colorBottom", def.shape.fillBottom);
    r.Number(j, "radius", def.shape.radius, 0, 4096);
    r.Color(j, "outline", def.shape.outline);
    // Draw skips an outline of zero width, so giving just a colour would show nothing. It gets
    // width 4 instead, unless the entry names a width, even 0.
    if (j.contains("outline") && !j.contains("outlineWidth") && def.shape.outlineWidth <= 0) def.shape.outlineWidth = 4;
    r.Number(j, "outlineWidth", def.shape.outlineWidth, 0, 512);
    r.Number(j, "ringWidth", def.shape.ringWidth, 0, 4096);
    r.Number(j, "lip", def.shape.lip, 0, 512);
    r.OptColor(j, "lipColor", def.shape.lipColor);
    r.Text(j, "glyph", def.glyph);
    r.Color(j, "glyphColor", def.glyphColor);
    r.Number(j, "glyphScale", def.glyphScale, 0, 4);
    r.Pair(j, "glyphOffset", def.glyphOffset, -1, 1);
    r.Bool(j, "bold", def.bold);
    r.Text(j, "badge", def.badge);
    r.Color(j, "badgeColor", def.badgeColor);
    r.Color(j, "badgeTextColor", def.badgeTextColor);
    r.Pair(j, "size", def.size, 1, 8192);
    return r.ok;
}

bool SpriteCatalog::Load(const json& doc, const std::string& source) {
    // Clearing comes before the check, so a rejected document leaves the catalogue empty.
    // Forgetting the reported names lets a name that is still missing be logged once more.
    _sprites.clear();
    _reported.clear();
    // Both sections are optional: an empty object is a valid catalogue with no sprites.
    if (!doc.is_object() || (doc.contains("sprites") && !doc["sprites"].is_object()) ||
        (doc.contains("families") && !doc["families"].is_array())) {
        Log::Error("SpriteCatalog -> Load -> {0}: expected {{\"sprites\": {{...}}, \"families\": [...]}}", source);
        return false;
    }
    // A plain shape unless a glyph is given.
    auto fresh = [](const json& j) {
        SpriteDef def;
        // This is only the starting kind. ReadEntry runs afterwards, so an explicit "shape"
        // overrides it and a glyph can still sit on a drawn shape.
        def.shape.kind = j.is_object() && j.contains("glyph") ? ShapeKind::None : ShapeKind::Rounded;
        return def;
    };
    std::unordered_map<std::string, std::string> aliases;
    if (doc.contains("sprites")) {
        for (auto& [name, j] : doc["sprites"].items()) {
            // Aliases are set aside until all sprites and families exist. Other fields of an alias
            // entry are ignored.
            if (j.is_object() && j.contains("alias")) {
                if (j["alias"].is_string()) aliases[name] = j["alias"].get<std::string>();
                else Log::Error("SpriteCatalog -> Load -> {0}: sprite '{1}' field 'alias' must be a text", source, name);
                continue;
            }
            SpriteDef def = fresh(j);
            def.name = name;
            // An entry with any bad field is left out whole, and its name then draws as the
            // placeholder.
            if (ReadEntry(name, j, def, source)) _sprites[name] = std::move(def);
        }
    }
    // A family is one object chain: names prefix+first, prefix+first+1, ... one glyph each, the cell
    // tint deepening from `color` to `colorLast` and the level on a badge, so the level reads at a glance.
    if (doc.contains("families")) {
        int index = 0;
        for (const json& f : doc["families"]) {
            // The label counts from 0 and includes skipped families, so it matches the position in
            // the JSON list.
            const std::string label = "family " + std::to_string(index++);
            if (!f.is_object() || !f.contains("prefix") || !f["prefix"].is_string() || !f.contains("glyphs") ||
                !f["glyphs"].is_array()) {
                Log::Error("SpriteCatalog -> Load -> {0}: {1} needs \"prefix\" (text) and \"glyphs\" (list)", source,
                           label);
                continue;
            }
            const std::string prefix = f["prefix"].get<std::string>();
            const int first = f.contains("first") && f["first"].is_number_integer() ? f["first"].get<int>() : 1;
            // The keys that steer the family are removed and the rest is read once, as an ordinary
            // entry, into a template for its members. An error there drops the whole family,
            // logged once under the prefix with a star.
            json base = f;
            for (const char* k : {"prefix", "first", "glyphs", "colorLast", "levelBadge"}) base.erase(k);
            SpriteDef tmpl;
            tmpl.shape.kind = ShapeKind::Rounded;
            if (!ReadEntry(prefix + "*", base, tmpl, source)) continue;
            // Starting from the template's fill means that a missing or bad "colorLast" gives each
            // member the same colour; a bad one is logged but does not drop the family.
            Color last = tmpl.shape.fill;
            {
                Reader r{source, prefix};
                r.Color(f, "colorLast", last);
            }
            // Badges are on unless the field is exactly false; a value that is not a boolean
            // counts as true.
            const bool levelBadge =
                !(f.contains("levelBadge") && f["levelBadge"].is_boolean()) || f["levelBadge"].get<bool>();
            const auto& glyphs = f["glyphs"];
            const size_t n = glyphs.size();
            for (size_t i = 0; i < n; ++i) {
                SpriteDef def = tmpl;
                // The number comes from the list position, so a bad glyph leaves a gap instead of
                // shifting later names. With first = 3, the glyphs are numbered 3, 4, 5, and if
                // the second is bad, 3 and 5 remain.
                def.name = prefix + std::to_string(first + static_cast<int>(i));
                if (!glyphs[i].is_string()) {
                    Log::Error("SpriteCatalog -> Load -> {0}: sprite '{1}' glyph must be a text", source, def.name);
                    continue;
                }
                def.glyph = glyphs[i].get<std::string>();
                // Spreads the tint evenly from first to last: with 5 glyphs the third gets 2 / 4 =
                // 0.5. A single glyph takes 0, which avoids dividing by zero.
                const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.f;
                def.shape.fill = Color::Lerp(tmpl.shape.fill, last, t);
                // The badge shows the position from 1, not the number in the name, and replaces
                // any badge from the template.
                if (levelBadge) def.badge = std::to_string(i + 1);
                _sprites[def.name] = std::move(def);
            }
        }
    }
    // Aliases may point at aliases: resolve in passes until nothing more resolves.
    for (bool progress = true; progress && !aliases.empty();) {
        // A pass that resolves nothing ends the loop, so aliases that point at each other in a
        // circle stop here and are reported below.
        progress = false;
        for (auto it = aliases.begin(); it != aliases.end();) {
            auto target = _sprites.find(it->second);
            if (target == _sprites.end()) {
                ++it;
                continue;
            }
            // The copy is made before the insertion, which may rehash the map and invalidate the
            // target iterator.
            SpriteDef def = target->second;
            def.name = it->first;
            _sprites[it->first] = std::move(def);
            // Erasing returns the next element, so the iterator is stepped by hand only for an
            // alias that is still open.
            it = aliases.erase(it);
            progress = true;
        }
    }
    for (auto& [name, target] : aliases)
        Log::Error("SpriteCatalog -> Load -> {0}: sprite '{1}' is an alias of unknown '{2}'", source, name, target);
    // Bad entries do not make the load fail; true means the document had the right outer form.
    return true;
}

// The reference points into the catalogue and is valid only until the next load clears it.
const SpriteDef& SpriteCatalog::Get(const std::string& name) {
    if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
    // insert reports true just the first time a name is added, which limits the log to one line
    // per name even when it is drawn each frame.
    if (_reported.insert(name).second)
        Log::Error("SpriteCatalog -> Get -> unknown sprite '{0}'; drawing the placeholder", name);
    return _placeholder;
}

}  // namespace engine
