/*
 * Chooses the JSON form of a C++ value at compile time. Read and Write test the type in the same
 * order, so a type takes the same branch both ways, and optionals, containers and records call
 * back into them for their parts. Records go member by member through their JsonField objects,
 * whose converters may lead back here. A read error starts at the innermost value without a path
 * and gains one step in each enclosing sequence, map or record on its way out.
 */
#pragma once
// Reading and writing one C++ value as JSON. Supported: bool, integers, floats, text, enumerations
// (by member name), std::optional, sequences (vector, deque, list), maps keyed by text or by an
// enumeration, nlohmann documents themselves, and records that list their members in JsonFields()
// (see engine/json/Json.h). Read and Write throw JsonError; the Json class turns that into an answer.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/core/TypeName.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonOptions.h"

namespace engine {

template <class J>
concept JsonDocument = nlohmann::detail::is_basic_json<J>::value;

// A record lists its members once: `static auto JsonFields()` returning a tuple of JsonField.
template <class T>
concept JsonRecord = requires { T::JsonFields(); };

template <class T>
struct IsJsonOptional : std::false_type {};
template <class T>
struct IsJsonOptional<std::optional<T>> : std::true_type {};

// Enumerations without a name table also work, but are written as numbers.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::entries; };

template <class T>
concept JsonMapType = requires {
    typename T::key_type;
    typename T::mapped_type;
} && requires(T m, typename T::key_type k, typename T::mapped_type v) {
    m.emplace(std::move(k), std::move(v));
    m.find(k);
    m.clear();
};

// Text and nlohmann documents also offer push_back and iteration, so they are excluded by name;
// otherwise a string could pass for a list of characters.
template <class T>
concept JsonSequenceType = !std::is_same_v<T, std::string> && !JsonMapType<T> && !JsonDocument<T> &&
                           requires(T s, typename T::value_type v) {
                               s.push_back(std::move(v));
                               s.begin();
                               s.end();
                               s.clear();
                           };

class JsonValue {
public:
    // The order of the tests matters: bool must come before the integers, because it is an
    // integral type too. A failed read can leave v changed, since containers are cleared before
    // the JSON type is checked; callers that need the old value read into a copy.
    template <class J, class T>
    static void Read(const J& j, T& v, const JsonOptions& options = {}) {
        if constexpr (JsonDocument<T>) {
            // Parentheses, not braces: braces could wrap the document in a one-element array. This
            // also converts between the ordered and unordered document types.
            v = T(j);
        } else if constexpr (JsonRecord<T>) {
            ReadRecord(j, v, options);
        } else if constexpr (IsJsonOptional<T>::value) {
            if (j.is_null()) {
                v.reset();
            } else {
                // Reading into a separate value leaves the optional as it was if the read throws.
                typename T::value_type inner{};
                Read(j, inner, options);
                v = std::move(inner);
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) throw Mismatch("true or false", j);
            v = j.template get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            ReadEnum(j, v);
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(j, v);
        } else if constexpr (std::is_floating_point_v<T>) {
            // Non-finite numbers are written as null (JSON has no spelling for them).
            if (j.is_null()) {
                // An infinity is written as null as well, so it comes back as NaN.
                v = std::numeric_limits<T>::quiet_NaN();
            } else {
                if (!j.is_number()) throw Mismatch("a number", j);
                v = static_cast<T>(j.template get<double>());
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            // null is an absent text, as in the documents this game has always read.
            if (j.is_null()) {
                v.clear();
            } else {
                if (!j.is_string()) throw Mismatch("a text", j);
                v = j.template get<std::string>();
            }
        } else if constexpr (JsonMapType<T>) {
            ReadMap(j, v, options);
        } else if constexpr (JsonSequenceType<T>) {
            ReadSequence(j, v, options);
        } else {
            // The condition depends on T, so it fails only when a type actually reaches this
            // branch.
            static_assert(sizeof(T) == 0, "no JSON form for this type: give it JsonFields() or a converter");
        }
    }

    template <class J, class T>
    static void Write(J& j, const T& v, const JsonOptions& options = {}) {
        if constexpr (JsonDocument<T>) {
            j = J(v);
        } else if constexpr (JsonRecord<T>) {
            WriteRecord(j, v, options);
        } else if constexpr (IsJsonOptional<T>::value) {
            if (v)
                Write(j, *v, options);
            else
                j = nullptr;
        } else if constexpr (std::is_same_v<T, bool>) {
            j = v;
        } else if constexpr (std::is_enum_v<T>) {
            WriteEnum(j, v);
        } else if constexpr (std::is_integral_v<T>) {
            j = v;
        } else if constexpr (std::is_floating_point_v<T>) {
            WriteFloat(j, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            j = v;
        } else if constexpr (JsonMapType<T>) {
            // Set before the loop so that an empty map is written as {} rather than null.
            j = J::object();
            for (const auto& [key, value] : v) {
                J item;
                Write(item, value, options);
                j[KeyText(key)] = std::move(item);
            }
        } else if constexpr (JsonSequenceType<T>) {
            j = J::array();
            for (const auto& item : v) {
                J out;
                Write(out, item, options);
                j.push_back(std::move(out));
            }
        } else {
            static_assert(sizeof(T) == 0, "no JSON form for this type: give it JsonFields() or a converter");
        }
    }

    template <class J>
    static JsonError Mismatch(std::string_view expected, const J& j) {
        return JsonError("expected " + std::string(expected) + ", found " + j.type_name());
    }

    // An enumeration member from its name (exact, then ignoring ASCII case) or its number as text.
    template <class E>
    static std::optional<E> ParseEnumText(std::string_view text) {
        if constexpr (NamedEnum<E>) {
            // The exact pass goes first, so a correctly spelled name wins over another member that
            // differs only in case.
            if (auto e = ParseEnum<E>(text, false)) return e;
            return ParseEnumName<E>(text, true);
        } else {
            int64_t n = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            // The whole text must be digits with an optional minus sign: "12" is taken, while "",
            // "12x" and " 12" are refused.
            if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
            // With an underlying uint8_t, "300" and "-1" are refused here rather than wrapped by
            // the cast.
            if (!InRange<std::underlying_type_t<E>>(n)) return std::nullopt;
            return static_cast<E>(n);
        }
    }

private:
    template <class J, class T>
    static void ReadRecord(const J& j, T& v, const JsonOptions& options) {
        // null replaces the whole record with a fresh one, whereas an object changes only the
        // members it contains.
        if (j.is_null()) {
            v = T{};
            return;
        }
        if (!j.is_object()) throw Mismatch("an object", j);
        // The comma fold reads the fields in their listed order, and the first exception that
        // leaves ReadField stops the rest.
        std::apply([&](const auto&... field) { (ReadField(j, v, field, options), ...); }, T::JsonFields());
    }

    template <class J, class T, class F>
    static void ReadField(const J& j, T& v, const F& field, const JsonOptions& options) {
        auto it = j.find(field.name());
        if (it == j.end()) return;  // absent: the member keeps its default
        // In a derived record the pointer may belong to the base class; v.* works for both.
        auto& member = v.*(field.member());
        try {
            // With ignoreErrors, [1, "x"] for a list of integers fails at its second item and the
            // old list stays whole. A bad member inside a nested record is dropped by that
            // record's own ReadField, so the rest of the nested record still loads.
            if (options.ignoreErrors) {
                // Read into a copy so a member that fails halfway keeps its value.
                auto copy = member;
                field.Read(*it, copy, options);
                member = std::move(copy);
            } else {
                field.Read(*it, member, options);
            }
        } catch (const JsonError& e) {
            if (!options.ignoreErrors) throw e.InMember(field.name());
        } catch (const std::exception& e) {
            if (!options.ignoreErrors) throw JsonError(e.what()).InMember(field.name());
        }
    }

    template <class J, class T>
    static void WriteRecord(J& j, const T& v, const JsonOptions& options) {
        j = J::object();
        // Shared by all fields of this one write, so at most one default record is built, and T
        // must be default-constructible when a field omits its default.
        std::optional<T> defaults;  // made only when a member is left out at its default
        std::apply([&](const auto&... field) { (WriteField(j, v, field, defaults, options), ...); },
                   T::JsonFields());
    }

    template <class J, class T, class F>
    static void WriteField(J& j, const T& v, const F& field, std::optional<T>& defaults, const JsonOptions& options) {
        const auto& member = v.*(field.member());
        if constexpr (F::omitsNull) {
            if (!member) return;
        }
        // A member declared with -1 and still holding -1 is left out; reading into a fresh record
        // gives -1 again. Changing a declared default therefore changes what older documents
        // without that member mean.
        if constexpr (F::omitsDefault) {
            if (!defaults) defaults.emplace();
            if (member == (*defaults).*(field.member())) return;
        }
        try {
            // The value is built apart from j, because j[name] creates the entry at once and a
            // failed write would leave it behind as null.
            J out;
            field.Write(out, member, options);
            j[field.name()] = std::move(out);
        } catch (const JsonError& e) {
            if (!options.ignoreErrors) throw e.InMember(field.name());
        } catch (const std::exception& e) {
            if (!options.ignoreErrors) throw JsonError(e.what()).InMember(field.name());
        }
    }

    template <class J, class T>
    static void ReadSequence(const J& j, T& v, const JsonOptions& options) {
        v.clear();
        if (j.is_null()) return;
        if (!j.is_array()) throw Mismatch("an array", j);
        size_t index = 0;
        for (const auto& item : j) {
            // A fresh value for each item keeps members absent from one record from carrying over
            // from the item before.
            typename T::value_type value{};
            try {
                Read(item, value, options);
            } catch (const JsonError& e) {
                // Reading [1, "x"] into integers reports "at '[1]': expected a whole number, found
                // string".
                throw e.AtIndex(index);
            }
            v.push_back(std::move(value));
            ++index;
        }
    }

    template <class J, class T>
    static void ReadMap(const J& j, T& v, const JsonOptions& options) {
        using Key = typename T::key_type;
        v.clear();
        if (j.is_null()) return;
        if (!j.is_object()) throw Mismatch("an object", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& text = it.key();
            Key key{};
            if constexpr (std::is_same_v<Key, std::string>) {
                key = text;
            } else if constexpr (std::is_enum_v<Key>) {
                auto parsed = ParseEnumText<Key>(text);
                if (!parsed) throw JsonError("no member of '" + ShortTypeName<Key>() + "' is named '" + text + "'");
                key = *parsed;
            } else {
                static_assert(sizeof(Key) == 0, "map keys are texts or enumerations");
            }
            typename T::mapped_type value{};
            try {
                Read(it.value(), value, options);
            } catch (const JsonError& e) {
                // The key becomes a path step just like a member name, so a fault in "cc" under
                // key "a" is reported at "a.cc".
                throw e.InMember(text);
            }
            v.emplace(std::move(key), std::move(value));  // two texts of one member: the first stays
        }
    }

    template <class K>
    static std::string KeyText(const K& key) {
        if constexpr (std::is_enum_v<K>) {
            return EnumText(key);
        } else {
            return std::string(key);
        }
    }

    // Without a name table the key is written as decimal digits, the form ParseEnumText parses for
    // such enumerations.
    template <class E>
    static std::string EnumText(E value) {
        if constexpr (NamedEnum<E>) {
            return EnumToString(value);
        } else {
            return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
        }
    }

    template <class J, class E>
    static void ReadEnum(const J& j, E& v) {
        if (j.is_string()) {
            const auto& text = j.template get_ref<const typename J::string_t&>();
            auto parsed = ParseEnumText<E>(text);
            if (!parsed) throw JsonError("no member of '" + ShortTypeName<E>() + "' is named '" + text + "'");
            v = *parsed;
        } else if (j.is_number()) {
            // Going through the underlying type applies its range check before the cast. A number
            // that matches no member is still accepted.
            std::underlying_type_t<E> n{};
            ReadInteger(j, n);
            v = static_cast<E>(n);
        } else {
            throw Mismatch("a member name of '" + ShortTypeName<E>() + "'", j);
        }
    }

    template <class J, class E>
    static void WriteEnum(J& j, E v) {
        if constexpr (NamedEnum<E>) {
            // A value outside the name table falls through to its number, which ReadEnum accepts,
            // so it survives a save and a load.
            if (IsDefinedEnum(v)) {
                j = EnumToString(v);
                return;
            }
        }
        j = static_cast<std::underlying_type_t<E>>(v);
    }

    template <class J, class T>
    static void ReadInteger(const J& j, T& v) {
        // nlohmann's is_number_integer is also true for unsigned numbers, so this test comes
        // first; values above the int64_t maximum would otherwise be misread as negative.
        if (j.is_number_unsigned()) {
            auto n = j.template get<uint64_t>();
            if (!InRange<T>(n)) throw JsonError("the number " + std::to_string(n) + " is out of range");
            v = static_cast<T>(n);
        } else if (j.is_number_integer()) {
            auto n = j.template get<int64_t>();
            if (!InRange<T>(n)) throw JsonError("the number " + std::to_string(n) + " is out of range");
            v = static_cast<T>(n);
        } else if (j.is_number_float()) {
            // Other writers may spell a whole number as 3.0; a fraction is not a whole number.
            double d = j.template get<double>();
            // For int32_t, digits is 31 and the limit 2147483648.0, so 2147483647.0 passes and
            // 2147483648.0 fails. A 64-bit maximum has no exact double, but the power of two above
            // it does, hence the >= test. The checks must precede the cast, which is undefined for
            // values out of range.
            const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);  // max + 1, exactly
            const double lowest = std::is_signed_v<T> ? -limit : 0.0;
            if (!std::isfinite(d) || d != std::trunc(d) || d < lowest || d >= limit)
                throw JsonError("expected a whole number, found " + j.dump());
            v = static_cast<T>(d);
        } else {
            throw Mismatch("a whole number", j);
        }
    }

    // n fits T (std::in_range refuses the character types).
    template <class T, class N>
    static bool InRange(N n) {
        // Negative values are compared as int64_t and the rest as uint64_t, so signs never mix.
        // For int8_t, -200 fails against -128 and 200 fails against 127; for an unsigned T, -1 is
        // refused outright.
        if constexpr (std::is_signed_v<N>) {
            if (n < 0) {
                if constexpr (std::is_unsigned_v<T>)
                    return false;
                else
                    return static_cast<int64_t>(n) >= static_cast<int64_t>(std::numeric_limits<T>::min());
            }
        }
        return static_cast<uint64_t>(n) <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    }

    template <class J, class T>
    static void WriteFloat(J& j, T v) {
        if (!std::isfinite(v)) {
            j = nullptr;
        } else if constexpr (std::is_same_v<T, float>) {
            // The shortest text that reads back as this float, so 0.1f is written as 0.1.
            char buf[32];
            auto res = std::to_chars(buf, buf + sizeof buf, v);
            // Plain widening would give 0.10000000149011612 for 0.1f; parsing the text "0.1" gives
            // the double nearest to 0.1. If parsing failed, d would keep the widened value.
            double d = v;
            std::from_chars(buf, res.ptr, d);
            j = d;
        } else {
            j = static_cast<double>(v);
        }
    }
};

}  // namespace engine
