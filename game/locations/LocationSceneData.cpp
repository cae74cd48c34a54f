/*
 * Turns the JSON of a location's scene into a LocationSceneData, checking values as it reads them.
 * ParseText decodes the text and hands the document to Parse, which runs a Reader over it from
 * Document down through Object_ to Part, extending the member path at each level. The first bad
 * value throws a Bad that unwinds to Parse and becomes the error text there, so the caller gets
 * complete data or none. Optional members left out keep the defaults of the structs, and members
 * the Reader does not look up are passed over without an error.
 */
#include "game/locations/LocationSceneData.h"

#include <cmath>
#include <set>

#include "engine/core/EnumNames.h"
#include "engine/json/JsonReader.h"
#include "engine/render/RichText.h"

namespace game {

namespace {

using nlohmann::json;

// Lengths in design pixels stay within a few screens; seconds within a minute.
constexpr double kMaxLength = 20000;
constexpr double kMaxSeconds = 60;

// Carries the path of the offending member and the complaint from any depth up to Parse. It does
// not derive from std::exception, so it needs its own catch there.
struct Bad {
    std::string member;
    std::string what;
};

class Reader {
public:
    explicit Reader(const LocationSceneData::SpriteCheck& known) : _known(known) {}

    // Being noreturn, it lets Enum and State end on a Fail without a return value, and lets
    // callers go on as if the check had held.
    [[noreturn]] static void Fail(const std::string& member, const std::string& what) { throw Bad{member, what}; }

    static const json& Object(const json& j, const std::string& member) {
        if (!j.is_object()) Fail(member, "must be an object");
        return j;
    }
    static const json& Array(const json& j, const std::string& member) {
        if (!j.is_array()) Fail(member, "must be a list");
        return j;
    }
    // Both bounds are allowed values. The type is tested first because get<double> throws on a
    // text or a list, and that error would not name the member.
    static double Number(const json& j, const std::string& member, double lo, double hi) {
        if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < lo || j.get<double>() > hi)
            Fail(member, "must be a number from " + Short(lo) + " to " + Short(hi));
        return j.get<double>();
    }
    static std::string Text(const json& j, const std::string& member) {
        if (!j.is_string() || j.get<std::string>().empty()) Fail(member, "must be a text");
        return j.get<std::string>();
    }
    // One range serves both entries, and a bad entry is named by its index: a wrong y of a
    // position is reported at pos[1].
    static engine::Vector2 Pair(const json& j, const std::string& member, double lo, double hi) {
        if (!j.is_array() || j.size() != 2) Fail(member, "must be a pair [x, y]");
        return {static_cast<float>(Number(j[0], member + "[0]", lo, hi)),
                static_cast<float>(Number(j[1], member + "[1]", lo, hi))};
    }
    // Accepts the enum's names only; a number fails like an unknown name. The what text lists the
    // choices for the message.
    template <class E>
    static E Enum(const json& j, const std::string& member, const char* what) {
        if (j.is_string())
            if (auto v = engine::ParseEnumName<E>(j.get<std::string>())) return *v;
        Fail(member, std::string("must be ") + what);
    }
    // None is also a name of the enum, so it can come through Enum and is refused here. Document
    // uses the slot as an index into its step lists, which None must not reach.
    static EUpgradeItem Slot(const json& j, const std::string& member) {
        const auto slot = Enum<EUpgradeItem>(j, member, "a slot: Environment, First, Second, Third or Fourth");
        if (slot == EUpgradeItem::None) Fail(member, "must be a slot: Environment, First, Second, Third or Fourth");
        return slot;
    }
    // Takes a whole number or a name. The JSON library keeps 2.0 as a floating value, so it is
    // refused where 2 is accepted. None is refused by name, so a returned state is a real one.
    static EUpgradeState State(const json& j, const std::string& member) {
        if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= 4) return static_cast<EUpgradeState>(j.get<int>());
        if (j.is_string())
            if (auto v = engine::ParseEnumName<EUpgradeState>(j.get<std::string>()); v && *v != EUpgradeState::None) return *v;
        Fail(member, "must be a state: 0 to 4 or Empty, First, Second, Third, Fourth");
    }
    // Packs states into one bit each: [0, 2] gives 1 | 4 = 5. A state listed twice sets the same
    // bit again and does no harm. An empty list is refused because it would give a flag that
    // matches no state.
    static EUpgradeItemFlag States(const json& j, const std::string& member) {
        if (!j.is_array() || j.empty()) Fail(member, "must be a list of states");
        int bits = 0;
        for (size_t i = 0; i < j.size(); ++i) bits |= 1 << static_cast<int>(State(j[i], member + "[" + std::to_string(i) + "]"));
        return static_cast<EUpgradeItemFlag>(bits);
    }

    LocationScenePart Part(const json& j, const std::string& member) {
        Object(j, member);
        LocationScenePart p;
        // Counts the picture members found. A part with both a sprite and a glyph reaches 2, a
        // part with none stays at 0, and both fail the check for exactly one below.
        int kinds = 0;
        if (j.contains("sprite")) {
            p.sprite = Text(j["sprite"], member + ".sprite");
            if (_known && !_known(p.sprite)) Fail(member + ".sprite", "names unknown sprite '" + p.sprite + "'");
            ++kinds;
        }
        if (j.contains("glyph")) {
            p.glyph = Text(j["glyph"], member + ".glyph");
            ++kinds;
        }
        if (j.contains("shape")) {
            const auto shape = Enum<engine::SpriteShape>(j["shape"], member + ".shape", "Rect, Rounded or Circle");
            if (shape == engine::SpriteShape::None) Fail(member + ".shape", "must be Rect, Rounded or Circle");
            p.shape = shape;
            ++kinds;
        }
        if (kinds != 1) Fail(member, "needs exactly one picture: sprite, glyph or shape");
        if (j.contains("pos")) p.pos = Pair(j["pos"], member + ".pos", -kMaxLength, kMaxLength);
        if (j.contains("size")) p.size = Pair(j["size"], member + ".size", 1, kMaxLength);
        if (j.contains("color")) {
            // A value that is not a text becomes nullopt, so it ends in the same message as a text
            // that does not parse as a colour.
            auto c = j["color"].is_string() ? engine::RichText::ParseHexColor(j["color"].get<std::string>()) : std::nullopt;
            if (!c) Fail(member + ".color", "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
            p.color = *c;
        }
        if (j.contains("radius")) p.radius = static_cast<float>(Number(j["radius"], member + ".radius", 0, kMaxLength));
        if (j.contains("rotation")) p.rotation = static_cast<float>(Number(j["rotation"], member + ".rotation", -360, 360));
        // The number is checked as a double and then cut to an int, so 2.7 gives an order of 2.
        if (j.contains("order")) p.order = static_cast<int>(Number(j["order"], member + ".order", -1000, 1000));
        return p;
    }
    // Keeps the order of the list and adds the index to the path, so a fault deep down reads like
    // objects[0].looks[1].parts[2].size[0]. With needOne false an empty list is fine, as for a
    // backdrop.
    std::vector<LocationScenePart> Parts(const json& j, const std::string& member, bool needOne) {
        Array(j, member);
        if (needOne && j.empty()) Fail(member, "needs at least one picture");
        std::vector<LocationScenePart> parts;
        for (size_t i = 0; i < j.size(); ++i) parts.push_back(Part(j[i], member + "[" + std::to_string(i) + "]"));
        return parts;
    }

    // Reads the members common to both kinds first, then those of the kind found. Members of the
    // other kind are not looked at, so looks on a repair object have no effect.
    LocationSceneObject Object_(const json& j, const std::string& member) {
        Object(j, member);
        LocationSceneObject o;
        if (!j.contains("name")) Fail(member + ".name", "is missing");
        o.name = Text(j["name"], member + ".name");
        if (!j.contains("slot")) Fail(member + ".slot", "is missing");
        o.slot = Slot(j["slot"], member + ".slot");
        // Without a kind the object stays a Cell, and looks then become required.
        if (j.contains("kind")) {
            const std::string kind = Text(j["kind"], member + ".kind");
            if (kind == "cell") o.kind = LocationSceneObject::Kind::Cell;
            else if (kind == "repair") o.kind = LocationSceneObject::Kind::Repair;
            else Fail(member + ".kind", "must be \"cell\" or \"repair\"");
        }
        if (j.contains("pos")) o.pos = Pair(j["pos"], member + ".pos", -kMaxLength, kMaxLength);
        if (j.contains("z")) o.z = static_cast<float>(Number(j["z"], member + ".z", -100, 100));
        if (j.contains("dependsOn")) {
            const json& d = Array(j["dependsOn"], member + ".dependsOn");
            for (size_t i = 0; i < d.size(); ++i) {
                const std::string at = member + ".dependsOn[" + std::to_string(i) + "]";
                Object(d[i], at);
                // Both members are tested before either is read, so a missing one is reported
                // against the whole entry.
                if (!d[i].contains("slot") || !d[i].contains("state")) Fail(at, "needs a slot and a state");
                o.dependsOn.push_back({Slot(d[i]["slot"], at + ".slot"), State(d[i]["state"], at + ".state")});
            }
        }
        if (j.contains("tap")) {
            const std::string at = member + ".tap";
            const json& t = Object(j["tap"], at);
            // The member's mere presence turns the tap area on, and it must then have an extent.
            // When both size and radius are given, size wins and radius is not read or checked.
            o.tap.present = true;
            if (t.contains("size")) o.tap.size = Pair(t["size"], at + ".size", 1, kMaxLength);
            else if (t.contains("radius")) o.tap.radius = static_cast<float>(Number(t["radius"], at + ".radius", 1, kMaxLength));
            else Fail(at, "needs a size or a radius");
            if (t.contains("point")) o.tap.point = Pair(t["point"], at + ".point", -kMaxLength, kMaxLength);
            if (t.contains("side"))
                o.tap.side = Enum<UpgradeCellRaycaster::Position>(t["side"], at + ".side",
                                                                  "TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT or BOTTOM_RIGHT");
        }
        if (j.contains("clips")) {
            const json& c = Object(j["clips"], member + ".clips");
            // The library hands out an object's members sorted by key, so clips come in name order
            // and not in the order of the text. State names are taken as they stand; only the
            // lengths are checked.
            for (auto& [state, length] : c.items())
                o.clips.emplace_back(state, static_cast<float>(Number(length, member + ".clips." + state, 0, kMaxSeconds)));
        }
        if (o.kind == LocationSceneObject::Kind::Cell) {
            if (!j.contains("looks")) Fail(member + ".looks", "is missing");
            const json& looks = Array(j["looks"], member + ".looks");
            if (looks.empty()) Fail(member + ".looks", "needs at least one look");
            // Kept per object, so two objects may use the same animation while two looks of one
            // object may not.
            std::set<EUpgradeObjectAnimType> animated;
            for (size_t i = 0; i < looks.size(); ++i) {
                const std::string at = member + ".looks[" + std::to_string(i) + "]";
                Object(looks[i], at);
                LocationSceneLook look;
                if (!looks[i].contains("states")) Fail(at + ".states", "is missing");
                look.flags = States(looks[i]["states"], at + ".states");
                if (looks[i].contains("anim"))
                    look.anim = Enum<EUpgradeObjectAnimType>(looks[i]["anim"], at + ".anim",
                                                             "DeployObject, UpgradeTo1, UpgradeTo2, UpgradeTo3, "
                                                             "SetInActive or NoAnim");
                // NONE is a name of the enum apart from NoAnim. A look without an anim member has
                // NoAnim, so it passes.
                if (look.anim == EUpgradeObjectAnimType::NONE) Fail(at + ".anim", "must name an animation");
                // NoAnim and SetInActive may repeat: they skip the insert below and leave no entry
                // in the set. Two looks with UpgradeTo1 fail at the second, two with NoAnim pass.
                const bool plays = look.anim != EUpgradeObjectAnimType::NoAnim && look.anim != EUpgradeObjectAnimType::SetInActive;
                // One animator state per animation: two looks cannot share one.
                if (plays && !animated.insert(look.anim).second)
                    Fail(at + ".anim", "repeats '" + engine::EnumToString(look.anim) + "' of an earlier look");
                if (looks[i].contains("interactive")) {
                    // Checked by hand because get<bool> on another type throws the library's own
                    // error, which Parse can only report against the whole document.
                    if (!looks[i]["interactive"].is_boolean()) Fail(at + ".interactive", "must be true or false");
                    look.interactive = looks[i]["interactive"].get<bool>();
                }
                // A look that hides the object may leave out its parts or give an empty list.
                // Every other look needs at least one picture.
                const bool hides = look.anim == EUpgradeObjectAnimType::SetInActive;
                if (!looks[i].contains("parts")) {
                    if (!hides) Fail(at + ".parts", "is missing: a look needs a picture");
                } else {
                    look.parts = Parts(looks[i]["parts"], at + ".parts", !hides);
                }
                o.looks.push_back(std::move(look));
            }
        } else {
            // A repair object must give both its states and its clearing step. The step's default
            // is None, which State does not return, so a parsed repair object has a real one.
            if (!j.contains("onStates")) Fail(member + ".onStates", "is missing");
            o.onStates = States(j["onStates"], member + ".onStates");
            if (!j.contains("animState")) Fail(member + ".animState", "is missing");
            o.animState = State(j["animState"], member + ".animState");
            // When left out, the animation name stays at the struct's default, Repair.
            if (j.contains("anim")) o.animName = Text(j["anim"], member + ".anim");
            if (!j.contains("parts")) Fail(member + ".parts", "is missing: a repair object needs a picture");
            o.parts = Parts(j["parts"], member + ".parts", true);
        }
        return o;
    }

    LocationSceneData Document(const json& doc) {
        Object(doc, "(document)");
        LocationSceneData data;
        if (!doc.contains("location")) Fail("location", "is missing");
        data.location = static_cast<int>(Number(doc["location"], "location", 0, 100000));
        if (doc.contains("backdrop")) data.backdrop = Parts(doc["backdrop"], "backdrop", false);
        if (doc.contains("animLengths")) {
            const json& lengths = Object(doc["animLengths"], "animLengths");
            // Makes one list for each of the five slots up front, so the slot can index it
            // directly; slots not named keep an empty list. Without the animLengths member the
            // outer vector itself stays empty, so a reader must test for that before indexing.
            data.animLengths.assign(5, {});
            for (auto& [name, list] : lengths.items()) {
                const std::string at = "animLengths." + name;
                // The key is wrapped into a JSON text so that Slot can check it like any other
                // value.
                const auto slot = Slot(json(name), at);
                Array(list, at);
                // States run from 0 to 4, which leaves four steps between them: 0 to 1 up to 3 to
                // 4. Fewer entries are accepted.
                if (list.size() > 4) Fail(at, "has more than four steps");
                auto& out = data.animLengths[static_cast<size_t>(slot)];
                for (size_t i = 0; i < list.size(); ++i)
                    out.push_back(static_cast<float>(Number(list[i], at + "[" + std::to_string(i) + "]", 0, kMaxSeconds)));
            }
        }
        if (!doc.contains("objects")) Fail("objects", "is missing");
        const json& objects = Array(doc["objects"], "objects");
        // Names are unique over the whole document, whatever the slot. The check follows the
        // reading of the object, so a fault inside a repeated object is reported before its name.
        std::set<std::string> names;
        for (size_t i = 0; i < objects.size(); ++i) {
            const std::string at = "objects[" + std::to_string(i) + "]";
            data.objects.push_back(Object_(objects[i], at));
            if (!names.insert(data.objects.back().name).second)
                Fail(at + ".name", "repeats '" + data.objects.back().name + "'");
        }
        return data;
    }

private:
    // Trims the six decimals of to_string for messages: 20000.000000 becomes 20000. and then
    // 20000, while 0.500000 becomes 0.5. The decimal point stops the trimming, so the zeros of
    // 20000 itself survive.
    static std::string Short(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    // Held by reference, so the check must outlive the Reader. Parse keeps to this, as its Reader
    // ends with the call.
    const LocationSceneData::SpriteCheck& _known;
};

}  // namespace

// Does not touch error on success, so the returned optional tells the outcome and not the text.
std::optional<LocationSceneData> LocationSceneData::Parse(const json& doc, const std::string& file,
                                                          const SpriteCheck& knownSprite, std::string& error) {
    try {
        Reader reader(knownSprite);
        return reader.Document(doc);
    } catch (const Bad& bad) {
        error = file + ": " + bad.member + ": " + bad.what;
    } catch (const std::exception& e) {
        // Errors thrown by the libraries carry no member path, so they are filed under the
        // document as a whole.
        error = file + ": (document): " + e.what();
    }
    return std::nullopt;
}

// Text that cannot be decoded is reported here, before any member is looked at; the checks on the
// content belong to Parse.
std::optional<LocationSceneData> LocationSceneData::ParseText(const std::string& text, const std::string& file,
                                                              const SpriteCheck& knownSprite, std::string& error) {
    json doc;
    std::string why;
    if (!engine::JsonReader::TryParse(text, doc, why)) {
        error = file + ": (document): not valid JSON (truncated or unreadable): " + why;
        return std::nullopt;
    }
    return Parse(doc, file, knownSprite, error);
}

}  // namespace game
