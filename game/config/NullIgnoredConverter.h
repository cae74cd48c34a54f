#pragma once
// Import tables write empty cells as null: a null number or flag keeps the member's default.
#include "engine/json/JsonValue.h"

namespace game {

struct NullIgnoredConverter {
    template <class J, class V>
    void ReadJson(const J& j, V& v, const engine::JsonOptions& options) const {
        if (!j.is_null()) engine::JsonValue::Read(j, v, options);
    }
    template <class J, class V>
    void WriteJson(J& j, const V& v, const engine::JsonOptions& options) const {
        engine::JsonValue::Write(j, v, options);
    }
};

}  // namespace game
