/*
 * Sets up a usage counter and converts it to and from its save form. Reading is lenient: a bad
 * member is logged and keeps its value, and only a non-object fails as a whole.
 */
#include "game/shop/ShopItemData.h"

#include "engine/core/Log.h"

namespace game {

ShopItemData& ShopItemData::Setup(const std::string& objId, int32_t maxCount) {
    _objectId = objId;
    _maxUseCount = maxCount;
    // A slot given a new object must not inherit the uses of the former one.
    _usedCount = 0;
    return *this;
}

nlohmann::ordered_json ShopItemData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["mc"] = _maxUseCount;
    j["obj"] = _objectId;
    j["c"] = _usedCount;
    return j;
}

namespace {
// An absent key is fine and leaves `out` as it was. Text, 5.0 or 3000000000 is refused, the last
// for exceeding 32 bits.
bool ReadInt32(const nlohmann::json& j, const char* key, int32_t& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX) {
        out = static_cast<int32_t>(it->get<int64_t>());
        return true;
    }
    engine::Log::Error("ShopItemData -> FromJson -> bad '{0}': '{1}', read as {2}",
                       key, engine::Log::Excerpt(it->dump()), out);
    return false;
}
}  // namespace

bool ShopItemData::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) {
        engine::Log::Error("ShopItemData -> FromJson -> not an object: '{0}'", engine::Log::Excerpt(j.dump()));
        return false;
    }
    // The results are ignored on purpose: one bad number does not cost the entry.
    ReadInt32(j, "mc", _maxUseCount);
    ReadInt32(j, "c", _usedCount);
    if (auto it = j.find("obj"); it != j.end()) {
        if (it->is_string())
            _objectId = it->get<std::string>();
        else if (!it->is_null())
            engine::Log::Error("ShopItemData -> FromJson -> bad 'obj': '{0}'", engine::Log::Excerpt(it->dump()));
    }
    return true;
}

}  // namespace game
