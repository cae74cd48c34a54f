#pragma once
// Member converter for a map keyed by the enumeration T (std::map<T, V> or std::optional of one).
// Keys read as a member name in any ASCII letter case, or as a 32-bit number; keys that name no
// member are dropped. The map is written in its default form, member names as keys.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/json/JsonValue.h"

namespace game {

template <class T>
class DictionaryWithSpecialEnumKeyConverter {
    static_assert(std::is_enum_v<T>, "the key type is an enumeration");

public:
    static constexpr bool CanWrite = false;

    template <class J, class V>
    void WriteJson(J&, const V&, const engine::JsonOptions&) const {
        throw std::logic_error("DictionaryWithSpecialEnumKeyConverter -> WriteJson -> not supported");
    }

    template <class J, class V>
    void ReadJson(const J& j, V& v, const engine::JsonOptions& options) const {
        if constexpr (engine::IsJsonOptional<V>::value) {
            if (j.is_null()) {
                v.reset();  // no dictionary, not an empty one
                return;
            }
            typename V::value_type map{};
            ReadMap(j, map, options);
            v = std::move(map);
        } else {
            if (j.is_null()) {
                v = V{};
                return;
            }
            ReadMap(j, v, options);
        }
    }

    static bool TryToEnum(std::optional<std::string_view> key, T& value) {
        value = static_cast<T>(0);
        if (!key) return false;
        if (auto number = ParseInt32(*key)) {
            value = static_cast<T>(*number);
            return true;
        }
        if (auto member = engine::ParseEnumName<T>(*key, true)) {
            value = *member;
            return true;
        }
        return false;
    }

private:
    template <class J, class Map>
    static void ReadMap(const J& j, Map& target, const engine::JsonOptions& options) {
        static_assert(std::is_same_v<typename Map::key_type, T>, "the map is keyed by the converter's enumeration");
        if (!j.is_object()) throw engine::JsonValue::Mismatch("an object", j);
        Map fresh{};  // the existing value is not merged into
        for (auto it = j.begin(); it != j.end(); ++it) {
            T key{};
            if (!TryToEnum(std::string_view(it.key()), key)) continue;
            if (fresh.find(key) != fresh.end()) {
                // Two texts of one member ("1" and "COINS"): losing the whole document over it would
                // let the default overwrite the player's data at the next save.
                engine::Log::Warning(
                    "DictionaryWithSpecialEnumKeyConverter -> ReadJson -> duplicate key '{0}' for '{1}', the first is kept",
                    it.key(), engine::EnumToString(key));
                continue;
            }
            typename Map::mapped_type value{};
            try {
                engine::JsonValue::Read(it.value(), value, options);
            } catch (const engine::JsonError& e) {
                throw e.InMember(it.key());
            }
            fresh.emplace(key, std::move(value));
        }
        target = std::move(fresh);
    }

    // A whole 32-bit number, optionally signed, with blanks around it allowed.
    static std::optional<int32_t> ParseInt32(std::string_view text) {
        auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
        while (!text.empty() && blank(text.front())) text.remove_prefix(1);
        while (!text.empty() && blank(text.back())) text.remove_suffix(1);
        if (text.empty()) return std::nullopt;
        bool negative = false;
        if (text.front() == '+' || text.front() == '-') {
            negative = text.front() == '-';
            text.remove_prefix(1);
        }
        if (text.empty()) return std::nullopt;
        int64_t n = 0;
        for (char c : text) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
            if (n > 2147483648LL) return std::nullopt;
        }
        if (negative) n = -n;
        if (n > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(n);
    }
};

}  // namespace game
