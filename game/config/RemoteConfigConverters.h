#pragma once
// Remote values travel and are stored as text; these converters turn a text into a typed value and
// back. All parsing is culture-free, so a device's language never changes what a value means.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"

namespace game {

// The converter choice of a remote value.
enum class EValueType : int { String = 0, Int = 1, Float = 2, Bool = 3, Color = 4 };

class RemoteConfigConverters {
public:
    class IValueConverter {
    public:
        virtual ~IValueConverter() = default;
    };

    template <class T>
    class IGenericValueConverter : public IValueConverter {
    public:
        virtual T FromString(const std::string& text) const = 0;
        virtual std::string ToString(const T& value) const = 0;
    };

    class StringValueConverter final : public IGenericValueConverter<std::string> {
    public:
        std::string FromString(const std::string& text) const override { return text; }
        std::string ToString(const std::string& value) const override { return value; }
    };

    // Optional sign and surrounding white space; no group separators, no decimals. Anything else,
    // or a number outside 32 bits, reads as 0 (TryParse answers false).
    class IntValueConverter final : public IGenericValueConverter<int> {
    public:
        int FromString(const std::string& text) const override { return Parse(text); }
        std::string ToString(const int& value) const override { return std::to_string(value); }
        static int Parse(std::string_view text);
        static bool TryParse(std::string_view text, int& out);
    };

    // Every number style: signs before or after, parentheses for a negative, decimal point, exponent,
    // group separators (so "1,5" reads as 15), the currency sign and white space. Unreadable gives 0
    // (TryParse answers false); too large for a float is infinity.
    class FloatValueConverter final : public IGenericValueConverter<float> {
    public:
        float FromString(const std::string& text) const override { return Parse(text); }
        std::string ToString(const float& value) const override { return Format(value); }
        static float Parse(std::string_view text);
        static bool TryParse(std::string_view text, float& out);
        static std::string Format(float value);
    };

    // "true" or "false" in any letter case, white space around allowed; anything else is false.
    class BoolValueConverter final : public IGenericValueConverter<bool> {
    public:
        bool FromString(const std::string& text) const override { return Parse(text); }
        std::string ToString(const bool& value) const override { return value ? "true" : "false"; }
        static bool Parse(std::string_view text);
    };

    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; unreadable gives opaque white.
    // Written as "#RRGGBBAA" in upper case.
    class ColorValueConverter final : public IGenericValueConverter<engine::Color> {
    public:
        engine::Color FromString(const std::string& text) const override { return Parse(text); }
        std::string ToString(const engine::Color& value) const override { return Format(value); }
        static bool TryParse(std::string_view text, engine::Color& out);
        static engine::Color Parse(std::string_view text);
        static std::string Format(const engine::Color& value);
    };

    // A new converter on every call; nothing is cached.
    static std::unique_ptr<IValueConverter> GetConverter(EValueType type);

    // The converter type for T: int, float, bool, colour, anything else text.
    template <class T>
    using ConverterFor = std::conditional_t<
        std::is_same_v<T, int>, IntValueConverter,
        std::conditional_t<std::is_same_v<T, float>, FloatValueConverter,
                           std::conditional_t<std::is_same_v<T, bool>, BoolValueConverter,
                                              std::conditional_t<std::is_same_v<T, engine::Color>,
                                                                 ColorValueConverter, StringValueConverter>>>>;

    template <class T>
    static std::unique_ptr<IValueConverter> GetConverter() {
        return GetConverter(GetConverterType<T>());
    }

    // The value type's converter choice; every other type (double included) is String.
    template <class T>
    static constexpr EValueType GetConverterType() {
        if constexpr (std::is_same_v<T, int>) return EValueType::Int;
        else if constexpr (std::is_same_v<T, float>) return EValueType::Float;
        else if constexpr (std::is_same_v<T, bool>) return EValueType::Bool;
        else if constexpr (std::is_same_v<T, engine::Color>) return EValueType::Color;
        else return EValueType::String;
    }
    // The value type of a choice (text for anything unknown).
    static std::type_index GetConverterType(EValueType type);

    // Reads `text` as T with the converter of T (a fresh stateless converter per call).
    template <class T>
    static T Read(const std::string& text) {
        if constexpr (GetConverterType<T>() == EValueType::String) {
            if constexpr (std::is_constructible_v<T, const std::string&>) return T(text);
            else return T{};
        } else {
            return ConverterFor<T>().FromString(text);
        }
    }
    // As Read, but a number that does not parse answers false (other kinds always read).
    template <class T>
    static bool TryRead(const std::string& text, T& out) {
        if constexpr (std::is_same_v<T, int>) return IntValueConverter::TryParse(text, out);
        else if constexpr (std::is_same_v<T, float>) return FloatValueConverter::TryParse(text, out);
        else {
            out = Read<T>(text);
            return true;
        }
    }
    template <class T>
    static std::string Write(const T& value) {
        if constexpr (GetConverterType<T>() == EValueType::String) {
            if constexpr (std::is_convertible_v<const T&, std::string>) return std::string(value);
            else return std::string();
        } else {
            return ConverterFor<T>().ToString(value);
        }
    }
};

}  // namespace game

ENGINE_ENUM(game::EValueType, String, Int, Float, Bool, Color)
