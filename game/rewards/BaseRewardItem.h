#pragma once
// A generic pair of an entity kind and a count. Entries never change; a new count is a new entry.
#include <cstdint>

namespace game {

template <class T>
class BaseRewardItem {
public:
    BaseRewardItem() = default;
    BaseRewardItem(T key, int32_t count) : _entityType(key), _entityCount(count) {}
    T EntityType() const { return _entityType; }
    int32_t EntityCount() const { return _entityCount; }

private:
    T _entityType{};
    int32_t _entityCount = 0;
};

}  // namespace game
