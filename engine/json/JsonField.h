#pragma once
// One member of a JSON record: its JSON name, the C++ member, when it is left out, and how its
// value is converted. See engine/json/Json.h for the whole picture.
#include <concepts>
#include <type_traits>
#include <utility>

#include "engine/json/JsonValue.h"

namespace engine {

// The converter of a member that names none: the value's own JSON form.
struct JsonDefaultConverter {
    template <class J, class V>
    void ReadJson(const J& j, V& v, const JsonOptions& options) const {
        JsonValue::Read(j, v, options);
    }
    template <class J, class V>
    void WriteJson(J& j, const V& v, const JsonOptions& options) const {
        JsonValue::Write(j, v, options);
    }
};

enum class JsonOmit { Never, AtDefault, WhenNull };

// A converter is any type with ReadJson(json, value, options) and WriteJson(json, value, options);
// one that declares `static constexpr bool CanWrite = false` only reads, and the member is written
// in its own default form.
template <class Owner, class V, class Conv = JsonDefaultConverter, JsonOmit Omit = JsonOmit::Never>
class JsonField {
public:
    static constexpr bool omitsDefault = Omit == JsonOmit::AtDefault;
    static constexpr bool omitsNull = Omit == JsonOmit::WhenNull;

    constexpr JsonField(const char* name, V Owner::*member, Conv converter = {})
        : _name(name), _member(member), _converter(std::move(converter)) {}

    // Left out when it equals the member's value in a freshly made record.
    constexpr JsonField<Owner, V, Conv, JsonOmit::AtDefault> OmitDefault() const {
        static_assert(std::equality_comparable<V>, "OmitDefault needs a value that compares with ==");
        return {_name, _member, _converter};
    }
    // Left out when it holds no value.
    constexpr JsonField<Owner, V, Conv, JsonOmit::WhenNull> OmitNull() const {
        static_assert(IsJsonOptional<V>::value, "OmitNull is for std::optional members");
        return {_name, _member, _converter};
    }
    template <class C>
    constexpr JsonField<Owner, V, C, Omit> With(C converter) const {
        return {_name, _member, std::move(converter)};
    }

    const char* name() const { return _name; }
    V Owner::*member() const { return _member; }
    const Conv& converter() const { return _converter; }

    template <class J>
    void Read(const J& j, V& v, const JsonOptions& options) const {
        _converter.ReadJson(j, v, options);
    }
    template <class J>
    void Write(J& j, const V& v, const JsonOptions& options) const {
        if constexpr (requires { Conv::CanWrite; }) {
            if constexpr (!Conv::CanWrite) {
                JsonValue::Write(j, v, options);
                return;
            } else {
                _converter.WriteJson(j, v, options);
            }
        } else {
            _converter.WriteJson(j, v, options);
        }
    }

private:
    const char* _name;
    V Owner::*_member;
    Conv _converter;
};

template <class Owner, class V>
JsonField(const char*, V Owner::*) -> JsonField<Owner, V>;

}  // namespace engine
