#pragma once
// The objects table of one balance: rows, chains by type (built on first use) and the predefined
// generator queues. Lookups fall back to the default balance's table.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/config/GenQueueModel.h"
#include "game/config/ObjectGroup.h"
#include "game/config/ObjectItemModel.h"
#include "game/config/ObjectMergeState.h"

namespace game {

class ObjectsConfig {
public:
    ObjectsConfig() = default;
    ObjectsConfig(std::vector<ObjectItemModel> objects, std::vector<GenQueueModel> genQueueModelList,
                  std::string configName);
    ObjectsConfig(const ObjectsConfig&) = delete;
    ObjectsConfig& operator=(const ObjectsConfig&) = delete;

    const std::string& ConfigName() const { return _configName; }
    bool Inited() const { return _inited; }
    const std::vector<ObjectItemModel>& ObjectItems() const { return _objectItems; }
    const std::vector<GenQueueModel>& GenQueueModels() const { return _genQueueModels; }

    void SetupFallbackConfig(const ObjectsConfig* objectsConfig) { _fallbackConfig = objectsConfig; }
    const ObjectsConfig* FallbackConfig() const { return _fallbackConfig; }

    // First row with the id here, else in the fallback; null (logged) when neither has it.
    const ObjectItemModel* GetObjectItemById(const std::string& id) const;
    // Never null: an unknown type gives an empty group (LastItemLevel 1).
    const ObjectGroup& GetObjectGroup(const std::string& type) const;
    const ObjectGroup& GetObjectGroup(const ObjectItemModel& row) const { return GetObjectGroup(row.Type); }
    std::vector<std::string> GetAllObjectsTypes() const;

    bool IsMaxLevel(const ObjectItemModel& row) const;
    bool GetNextLevelObject(const ObjectItemModel& row, const ObjectItemModel*& nextItemModel) const;
    // `firstCell` lies on the target slot, `anotherCell` is dragged onto it (null: nothing dragged).
    bool CanBeMerged(const ObjectMergeState& firstCell, const ObjectMergeState* anotherCell) const;

    // The queued object for the type at the type's shared counter, or null once the queue is spent.
    const std::string* GetNextGenObjectByType(const std::string& type, int& index) const;
    void IncGenObjectByType(const std::string& type) const;

    std::vector<const ObjectItemModel*> GetObjectByGroups(const std::vector<std::string>& groups) const;

private:
    void InitObjectGroups() const;
    // This table's group of the type, or null.
    const ObjectGroup* FindOwnGroup(const std::string& type) const;
    const ObjectGroup* FindGroupWithFallback(const std::string& type) const;
    const ObjectItemModel* FindOwnById(const std::string& id) const;

    std::string _configName;
    bool _inited = false;
    std::vector<ObjectItemModel> _objectItems;
    std::vector<GenQueueModel> _genQueueModels;

    mutable bool _groupsBuilt = false;
    mutable std::vector<std::string> _typesOrder;
    mutable std::unordered_map<std::string, ObjectGroup> _objectsByType;
    mutable bool _queuesBuilt = false;
    mutable std::unordered_map<std::string, const std::vector<std::string>*> _genObjectsByType;
    std::unordered_map<std::string, size_t> _indexById;
    const ObjectsConfig* _fallbackConfig = nullptr;
    mutable ObjectGroup _emptyGroup;
};

}  // namespace game
