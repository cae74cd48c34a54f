/*
 * Extends the base quest row with a text key and an icon path, and reports its type as Side.
 */
#pragma once
// A side quest: optional, unlocked by completing other quests.
#include "game/config/BaseQuestItem.h"

namespace game {

struct SideQuestModel : BaseQuestItem {
    EQuestType QuestType() const override { return EQuestType::Side; }

    std::string LocKey;
    std::string IconPath;

    static auto JsonFields() {
        using engine::JsonField;
        // Joins base and own fields into one flat tuple, so a field added to BaseFields is
        // included here too.
        return std::tuple_cat(BaseFields<SideQuestModel>(),
                              std::tuple{
                                  JsonField("side_quest_loc", &SideQuestModel::LocKey),
                                  JsonField("icon_path", &SideQuestModel::IconPath),
                              });
    }
};

}  // namespace game
