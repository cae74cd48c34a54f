/*
 * Holds one condition as plain data, filled from JSON by member name; TaskConditionController
 * decides what it means.
 */
#pragma once
// A condition row of the achievement balance: task rows name it by UID.
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"
#include "game/rewards/ETaskConditionField.h"
#include "game/rewards/ETaskConditionRelation.h"

namespace game {

struct MTaskConditionItem {
    std::string UID;
    std::string Id;
    // A row that leaves this at NONE holds, because TaskConditionController tests LANGUAGE
    // conditions only.
    ETaskConditionField Field = ETaskConditionField::NONE;
    ETaskConditionRelation Relation = ETaskConditionRelation::NONE;
    // Compared as text with the current language's name when Field is LANGUAGE and Relation is
    // EQUALS.
    std::string Value;

    static auto JsonFields() {
        using engine::JsonField;
        return std::tuple{
            JsonField("uid", &MTaskConditionItem::UID),
            JsonField("id", &MTaskConditionItem::Id),
            JsonField("field", &MTaskConditionItem::Field),
            JsonField("relation", &MTaskConditionItem::Relation),
            JsonField("value", &MTaskConditionItem::Value),
        };
    }
};

}  // namespace game
