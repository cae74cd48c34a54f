#pragma once
// A main quest: pays one step of one upgrade slot of a location.
#include "game/config/BaseQuestItem.h"
#include "game/config/NullIgnoredConverter.h"

namespace game {

struct QuestItemModel : BaseQuestItem {
    EQuestType QuestType() const override { return EQuestType::Location; }

    int32_t LocationId = 0;
    int32_t UpgradeObjectId = 0;
    int32_t UpgradeObjectLvl = 0;

    // The slot (EUpgradeItem) and the slot state (EUpgradeState) as numbers.
    int32_t UpgradeItem() const { return UpgradeObjectId; }
    int32_t UpgradeState() const { return UpgradeObjectLvl; }

    static auto JsonFields() {
        using engine::JsonField;
        NullIgnoredConverter n;
        return std::tuple_cat(BaseFields<QuestItemModel>(),
                              std::tuple{
                                  JsonField("loc_id", &QuestItemModel::LocationId).With(n),
                                  JsonField("upgrade_object_id", &QuestItemModel::UpgradeObjectId).With(n),
                                  JsonField("upgrade_object_lvl", &QuestItemModel::UpgradeObjectLvl).With(n),
                              });
    }
};

}  // namespace game
