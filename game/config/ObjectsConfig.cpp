/*
 * Answers questions about objects from three indexes over the same rows: by id, built in the
 * constructor, and chains by type and generator queues by type, both built on first use. The
 * indexes refer into _objectItems and _genQueueModels, so these vectors must not change after
 * construction. Lookups by id, and the chain lookups behind the level and merge rules, try this
 * table first and then one fallback table. Queue progress is not held here but in the preferences,
 * under the type.
 */
#include "game/config/ObjectsConfig.h"

#include "engine/core/Log.h"
#include "game/config/ConfigServices.h"
#include "game/core/PrefsManager.h"

namespace game {

ObjectsConfig::ObjectsConfig(std::vector<ObjectItemModel> objects, std::vector<GenQueueModel> genQueueModelList,
                             std::string configName)
    : _configName(std::move(configName)),
      _inited(true),
      _objectItems(std::move(objects)),
      _genQueueModels(std::move(genQueueModelList)) {
    // First match wins, as a walk of the table would find it.
    _indexById.reserve(_objectItems.size());
    // emplace ignores an id that is already present, which is what keeps the first of two equal
    // ids.
    for (size_t i = 0; i < _objectItems.size(); ++i) _indexById.emplace(_objectItems[i].Id, i);
}

// Runs its body once per config. The groups receive pointers to the elements of _objectItems, not
// copies.
void ObjectsConfig::InitObjectGroups() const {
    if (_groupsBuilt) return;
    _groupsBuilt = true;
    _typesOrder.reserve(40);
    _objectsByType.reserve(40);
    std::unordered_map<std::string, std::vector<const ObjectItemModel*>> rows;
    for (auto& item : _objectItems) {
        auto [it, added] = rows.try_emplace(item.Type);
        // First sight of a type: its place in _typesOrder follows the table, an order the
        // unordered map would lose.
        if (added) {
            _typesOrder.push_back(item.Type);
            it->second.reserve(15);
        }
        it->second.push_back(&item);
    }
    // Each row list is moved out, so `rows` is spent afterwards; _typesOrder holds each type once,
    // so no list is moved twice.
    for (auto& type : _typesOrder) _objectsByType.emplace(type, ObjectGroup(std::move(rows[type])));
}

const ObjectGroup* ObjectsConfig::FindOwnGroup(const std::string& type) const {
    InitObjectGroups();
    auto it = _objectsByType.find(type);
    return it == _objectsByType.end() ? nullptr : &it->second;
}

// A type found here hides the fallback's chain completely; rows of the two tables are never mixed
// in one chain.
const ObjectGroup* ObjectsConfig::FindGroupWithFallback(const std::string& type) const {
    if (auto* group = FindOwnGroup(type)) return group;
    // Asks only for the fallback's own group, so the search stops after one step even if two
    // configs point at each other.
    if (_fallbackConfig && _fallbackConfig != this) return _fallbackConfig->FindOwnGroup(type);
    return nullptr;
}

const ObjectItemModel* ObjectsConfig::FindOwnById(const std::string& id) const {
    auto it = _indexById.find(id);
    return it == _indexById.end() ? nullptr : &_objectItems[it->second];
}

const ObjectItemModel* ObjectsConfig::GetObjectItemById(const std::string& id) const {
    if (auto* row = FindOwnById(id)) return row;
    if (_fallbackConfig && _fallbackConfig != this)
        if (auto* row = _fallbackConfig->FindOwnById(id)) return row;
    engine::Log::Error("ObjectsConfig > GetObjectItemById > cant find object by '{0}'", id);
    return nullptr;
}

// The empty group is a member so that the returned reference outlives the call; every miss resets
// and shares the same one.
const ObjectGroup& ObjectsConfig::GetObjectGroup(const std::string& type) const {
    if (auto* group = FindGroupWithFallback(type)) return *group;
    if (ConfigServices::IsDevUser())
        engine::Log::Error("ObjectsConfig -> GetObjectByGroups -> No such group '{0}' config-'{1}'", type, _configName);
    _emptyGroup = ObjectGroup();
    return _emptyGroup;
}

std::vector<std::string> ObjectsConfig::GetAllObjectsTypes() const {
    InitObjectGroups();
    return _typesOrder;
}

// Compares with the highest level in the chain: with levels 1 to 5 only a level 5 row gives true.
// An unknown type gives false, like a row that can still grow.
bool ObjectsConfig::IsMaxLevel(const ObjectItemModel& row) const {
    const ObjectGroup* group = FindGroupWithFallback(row.Type);
    if (!group) {
        engine::Log::Error("ObjectsConfig -> IsMaxLevel -> not have such type in dict '{0}' config-'{1}'", row.Type,
                           _configName);
        return false;
    }
    return group->LastItemLevel() == row.ChainLevel;
}

// On false, nextItemModel is null, both for an unknown type and at the end of the chain.
bool ObjectsConfig::GetNextLevelObject(const ObjectItemModel& row, const ObjectItemModel*& nextItemModel) const {
    nextItemModel = nullptr;
    const ObjectGroup* group = FindGroupWithFallback(row.Type);
    if (!group) {
        engine::Log::Error("ObjectsConfig -> GetNextLevelObject -> not have such type in dict '{0}'", row.Type);
        return false;
    }
    return group->GetNextLevelItem(row.ChainLevel, nextItemModel);
}

// The two cells are held to different rules: the dragged one must pass CanMerge, which includes
// Active, while the one lying on the slot is not asked for Active. Equality means Type and
// ChainLevel, not Id.
bool ObjectsConfig::CanBeMerged(const ObjectMergeState& firstCell, const ObjectMergeState* anotherCell) const {
    if (!anotherCell || !anotherCell->Item || !firstCell.Item) return false;
    if (firstCell.IsBubble) return false;
    if (!firstCell.Available) return false;
    if (!anotherCell->CanMerge()) return false;
    if (firstCell.Item->Type != anotherCell->Item->Type) return false;
    if (firstCell.Item->ChainLevel != anotherCell->Item->ChainLevel) return false;
    // The top level has no next row to merge into.
    if (IsMaxLevel(*firstCell.Item)) return false;
    if (firstCell.IsRunningBooster()) return false;
    if (anotherCell->IsRunningBooster()) return false;
    return true;
}

// Reads the counter without advancing it; IncGenObjectByType does that. With a queue of 3,
// counters 0 to 2 give an entry and 3 gives null. `index` receives the counter even when the
// result is null. The fallback is not asked.
const std::string* ObjectsConfig::GetNextGenObjectByType(const std::string& type, int& index) const {
    if (!_queuesBuilt) {
        _queuesBuilt = true;
        // Stores pointers to the queues' arrays; for a repeated type the first queue stays.
        for (auto& queue : _genQueueModels) _genObjectsByType.emplace(queue.Type, &queue.ObjectsArray);
    }
    // The key holds the type but no config name, so every config reads the same counter.
    index = PrefsManager::GetInt(EPrefsKey::gen_array_used, type, 0);
    auto it = _genObjectsByType.find(type);
    if (it == _genObjectsByType.end() || index < 0 || index >= static_cast<int>(it->second->size())) return nullptr;
    return &(*it->second)[static_cast<size_t>(index)];
}

void ObjectsConfig::IncGenObjectByType(const std::string& type) const {
    PrefsManager::IncInt(EPrefsKey::gen_array_used, type, 1, false, true);
}

// Joins the chains in the order of `groups`, each sorted by level. Uses this table only, skips
// unknown types, and repeats the rows of a type listed twice.
std::vector<const ObjectItemModel*> ObjectsConfig::GetObjectByGroups(const std::vector<std::string>& groups) const {
    std::vector<const ObjectItemModel*> out;
    for (auto& type : groups) {
        const ObjectGroup* group = FindOwnGroup(type);
        if (!group) {
            if (ConfigServices::IsDevUser())
                engine::Log::Error("ObjectsConfig -> GetObjectByGroups -> No such group '{0}' config-'{1}'", type,
                                   _configName);
            continue;
        }
        out.insert(out.end(), group->ObjectItems().begin(), group->ObjectItems().end());
    }
    return out;
}

}  // namespace game
