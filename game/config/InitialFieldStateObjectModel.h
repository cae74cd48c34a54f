#pragma once
// One object of the initial field. The field has 7 columns and 9 rows.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"
#include "game/config/NullIgnoredConverter.h"

namespace game {

struct InitialFieldStateObjectModel {
    static constexpr int Columns = 7;
    static constexpr int Rows = 9;

    std::string Id;
    std::string Object;
    int32_t XPos = 0;
    int32_t YPos = 0;
    bool Inactive = false;
    bool NotAvailable = false;

    int Slot() const { return XPos + Columns * YPos; }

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
