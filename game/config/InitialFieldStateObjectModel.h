/*
 * Carries one row of the starting field from JSON to a cell index, with the JSON names and the
 * position kept together in a plain struct.
 */
#pragma once
// One object of the initial field, at a column and row of the field (FieldSize).
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"
#include "game/config/FieldSize.h"
#include "game/config/NullIgnoredConverter.h"

namespace game {

struct InitialFieldStateObjectModel {
    std::string Id;
    // The id that the import validation looks up in the objects table; Id above belongs to the row
    // itself and appears in the report.
    std::string Object;
    int32_t XPos = 0;
    int32_t YPos = 0;
    bool Inactive = false;
    bool NotAvailable = false;

    int Slot() const { return FieldSize::Index(XPos, YPos); }

    static auto JsonFields() {
        using engine::JsonField;
        using M = InitialFieldStateObjectModel;
        NullIgnoredConverter n;
        return std::tuple{
            JsonField("id", &M::Id),
            JsonField("object", &M::Object),
            JsonField("x", &M::XPos).With(n),
            JsonField("y", &M::YPos).With(n),
            JsonField("inactive", &M::Inactive).With(n),
            JsonField("notavailable", &M::NotAvailable).With(n),
        };
    }
};

}  // namespace game
