#pragma once
// One usage counter of a shop offer: an object id and how often it was taken out of a maximum
// (0 = unlimited).
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class ShopItemData {
public:
    int32_t MaxUseCount() const { return _maxUseCount; }
    const std::string& ObjectId() const { return _objectId; }
    int32_t UsedCount() const { return _usedCount; }
    int32_t CanTryCount() const { return HaveMaxCount() ? _maxUseCount - _usedCount : 0; }
    bool CanGetItem() const { return !HaveMaxCount() || _usedCount < _maxUseCount; }
    bool HaveMaxCount() const { return _maxUseCount != 0; }
    bool NoItemsLeft() const { return HaveMaxCount() && _maxUseCount - _usedCount <= 0; }

    ShopItemData& Setup(const std::string& objId, int32_t maxCount);
    void GetItem() { ++_usedCount; }
    void ResetUsedCount() { _usedCount = 0; }

    // {"mc", "obj", "c"}
    nlohmann::ordered_json ToJson() const;
    // False (and a log line) when `j` is not an object; bad members keep their defaults.
    bool FromJson(const nlohmann::json& j);

    int32_t _maxUseCount = 0;
    std::string _objectId;
    int32_t _usedCount = 0;
};

}  // namespace game
