/*
 * Holds the columns that quest row types share, together with the JSON field list for them. A
 * derived row type passes itself to BaseFields and gets back a tuple of fields bound to its own
 * class. QuestType is None unless the derived type overrides it.
 */
#pragma once
// The common quest row. Objects, ObjectsCount and Rewards are filled by the import step from the
// get_object and reward columns; the condition marks are set by the quest tables' constructors.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonField.h"
#include "game/config/EQuestType.h"

namespace game {

struct BaseQuestItem {
    virtual ~BaseQuestItem() = default;
    virtual EQuestType QuestType() const { return EQuestType::None; }

    std::string Id;
    std::string Condition1;
    bool Condition1IsQuestSide = false;
    std::string Condition2;
    bool Condition2IsQuestSide = false;
    std::string GetObject1, GetObject2, GetObject3;
    std::string Reward1, Reward2, Reward3;
    int32_t ObjectsCount = 0;
    std::vector<std::string> Objects;
    std::vector<std::string> Rewards;

    // M must derive from BaseQuestItem. A pointer to an inherited member has the type of the base
    // class, so each cast turns it into a member pointer of M.
    template <class M>
    static auto BaseFields() {
        using engine::JsonField;
        // The condition marks, ObjectsCount, Objects and Rewards have no entry, so these fields do
        // not carry them.
        return std::tuple{
            JsonField("id", static_cast<std::string M::*>(&M::Id)),
            JsonField("condition1", static_cast<std::string M::*>(&M::Condition1)).OmitDefault(),
            JsonField("condition2", static_cast<std::string M::*>(&M::Condition2)).OmitDefault(),
            JsonField("get_object1", static_cast<std::string M::*>(&M::GetObject1)).OmitDefault(),
            JsonField("get_object2", static_cast<std::string M::*>(&M::GetObject2)).OmitDefault(),
            JsonField("get_object3", static_cast<std::string M::*>(&M::GetObject3)).OmitDefault(),
            JsonField("reward1", static_cast<std::string M::*>(&M::Reward1)).OmitDefault(),
            JsonField("reward2", static_cast<std::string M::*>(&M::Reward2)).OmitDefault(),
            JsonField("reward3", static_cast<std::string M::*>(&M::Reward3)).OmitDefault(),
        };
    }
};

}  // namespace game
