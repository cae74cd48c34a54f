#pragma once
// Converter for an enumeration member that its document keeps as a number ("ot": 2), not a name;
// also for an optional one and a list of them. Reading also takes a member name, so either
// spelling loads.
#include <type_traits>

#include "engine/json/JsonValue.h"

namespace engine {

struct JsonEnumAsNumber {
    template <class J, class E>
    void ReadJson(const J& j, E& v, const JsonOptions& options) const {
        if constexpr (IsJsonOptional<E>::value) {
            if (j.is_null()) {
                v.reset();
                return;
            }
            typename E::value_type inner{};
            ReadJson(j, inner, options);
            v = inner;
        } else if constexpr (JsonSequenceType<E>) {
            v.clear();
            if (j.is_null()) return;
            if (!j.is_array()) throw JsonValue::Mismatch("an array", j);
            size_t index = 0;
            for (const auto& item : j) {
                typename E::value_type value{};
                try {
                    ReadJson(item, value, options);
                } catch (const JsonError& e) {
                    throw e.AtIndex(index);
                }
                v.push_back(value);
                ++index;
            }
        } else {
            static_assert(std::is_enum_v<E>, "JsonEnumAsNumber is for enumeration members");
            JsonValue::Read(j, v, options);
        }
    }

    template <class J, class E>
    void WriteJson(J& j, const E& v, const JsonOptions& options) const {
        if constexpr (IsJsonOptional<E>::value) {
            if (v)
                WriteJson(j, *v, options);
            else
                j = nullptr;
        } else if constexpr (JsonSequenceType<E>) {
            j = J::array();
            for (const auto& item : v) {
                J out;
                WriteJson(out, item, options);
                j.push_back(std::move(out));
            }
        } else {
            static_assert(std::is_enum_v<E>, "JsonEnumAsNumber is for enumeration members");
            j = static_cast<std::underlying_type_t<E>>(v);
        }
    }
};

}  // namespace engine
