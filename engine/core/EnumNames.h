#pragma once
// Enumeration name tables. Member names are data (prefs keys, remote keys, analytics words), so
// printing and parsing are plain ASCII with no locale.
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumEntry {
    E value;
    const char* name;
};

// Specialise with ENGINE_ENUM_NAMES(E, ...) next to the enumeration.
template <class E>
struct EnumNames;

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool AsciiEqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

namespace enum_names_detail {

// Each member's value above the one before: the table follows the enumeration's declaration,
// whose values rise, and names no member twice.
template <class E, std::size_t N>
constexpr bool Ascending(const EnumEntry<E> (&entries)[N]) {
    using U = std::underlying_type_t<E>;
    for (std::size_t i = 1; i < N; ++i)
        if (!(static_cast<U>(entries[i - 1].value) < static_cast<U>(entries[i].value))) return false;
    return true;
}

}  // namespace enum_names_detail

template <class E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
    return std::span<const EnumEntry<E>>(EnumNames<E>::entries);
}

// The member name; a value that no member carries prints as its number.
template <class E>
std::string EnumToString(E value) {
    for (auto& e : EnumEntries<E>())
        if (e.value == value) return e.name;
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

template <class E>
bool IsDefinedEnum(E value) {
    for (auto& e : EnumEntries<E>())
        if (e.value == value) return true;
    return false;
}

// Exact member name (or, with ignoreCase, ASCII case-insensitive; first match in declaration order).
template <class E>
std::optional<E> ParseEnumName(std::string_view text, bool ignoreCase = false) {
    for (auto& e : EnumEntries<E>()) {
        if (ignoreCase ? AsciiEqualsIgnoreCase(text, e.name) : text == e.name) return e.value;
    }
    return std::nullopt;
}

// Member name or a decimal number (any number is accepted, as the platform's parser does).
template <class E>
std::optional<E> ParseEnum(std::string_view text, bool ignoreCase = false) {
    if (auto v = ParseEnumName<E>(text, ignoreCase)) return v;
    if (text.empty()) return std::nullopt;
    size_t i = 0;
    bool neg = false;
    if (text[0] == '-' || text[0] == '+') {
        neg = text[0] == '-';
        i = 1;
    }
    if (i >= text.size()) return std::nullopt;
    long long n = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
        if (n > 2147483648LL) return std::nullopt;
    }
    if (neg) n = -n;
    if (n > 2147483647LL || n < -2147483648LL) return std::nullopt;
    // A number the enumeration's own type cannot hold is refused, not wrapped.
    using U = std::underlying_type_t<E>;
    if (n < static_cast<long long>(std::numeric_limits<U>::min()) ||
        n > static_cast<long long>(std::numeric_limits<U>::max()))
        return std::nullopt;
    return static_cast<E>(static_cast<U>(n));
}

}  // namespace engine

#define ENGINE_ENUM_ENTRY(E, member) ::engine::EnumEntry<E>{E::member, #member}
// Usage at global scope: ENGINE_ENUM_NAMES(game::EScene, ENGINE_ENUM_ENTRY(game::EScene, NONE), ...)
#define ENGINE_ENUM_NAMES(E, ...)                                 \
    template <>                                                   \
    struct engine::EnumNames<E> {                                 \
        static constexpr ::engine::EnumEntry<E> entries[] = {__VA_ARGS__}; \
    };                                                            \
    static_assert(::engine::enum_names_detail::Ascending(::engine::EnumNames<E>::entries), \
                  "ENGINE_ENUM_NAMES lists the members in declaration order, their values rising");

// ENGINE_ENUM(E, a, b, c): the name table of E from its member list (names printed as written).
#define ENGINE_PP_PARENS ()
// Enough rescans for 1024 members.
#define ENGINE_PP_EXPAND(...) ENGINE_PP_EXPAND5(ENGINE_PP_EXPAND5(ENGINE_PP_EXPAND5(ENGINE_PP_EXPAND5(__VA_ARGS__))))
#define ENGINE_PP_EXPAND5(...) ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(__VA_ARGS__))))
#define ENGINE_PP_EXPAND4(...) ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(__VA_ARGS__))))
#define ENGINE_PP_EXPAND3(...) ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(__VA_ARGS__))))
#define ENGINE_PP_EXPAND2(...) ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(__VA_ARGS__))))
#define ENGINE_PP_EXPAND1(...) __VA_ARGS__
#define ENGINE_PP_FOR_EACH(macro, E, ...) __VA_OPT__(ENGINE_PP_EXPAND(ENGINE_PP_FOR_EACH_HELPER(macro, E, __VA_ARGS__)))
#define ENGINE_PP_FOR_EACH_HELPER(macro, E, a1, ...) \
    macro(E, a1) __VA_OPT__(ENGINE_PP_FOR_EACH_AGAIN ENGINE_PP_PARENS(macro, E, __VA_ARGS__))
#define ENGINE_PP_FOR_EACH_AGAIN() ENGINE_PP_FOR_EACH_HELPER
#define ENGINE_PP_ENUM_ENTRY_COMMA(E, m) ::engine::EnumEntry<E>{E::m, #m},
#define ENGINE_PP_ENUM_CASE(E, m) case E::m:
// The table is checked against the enumeration as it compiles: a switch over the listed names
// with no default fails to compile when a member is left out (or named twice), and the values
// must rise in the order listed, as they do in the declaration.
#define ENGINE_ENUM(E, ...)                                                                  \
    template <>                                                                              \
    struct engine::EnumNames<E> {                                                            \
        static constexpr ::engine::EnumEntry<E> entries[] = {                                \
            ENGINE_PP_FOR_EACH(ENGINE_PP_ENUM_ENTRY_COMMA, E, __VA_ARGS__)};                \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic error \"-Wswitch\"")         \
        static constexpr bool NamesEveryMember(E value) {                                    \
            switch (value) {                                                                 \
                ENGINE_PP_FOR_EACH(ENGINE_PP_ENUM_CASE, E, __VA_ARGS__)                      \
                return true;                                                                 \
            }                                                                                \
            return false;                                                                    \
        }                                                                                    \
        _Pragma("GCC diagnostic pop")                                                        \
    };                                                                                       \
    static_assert(::engine::enum_names_detail::Ascending(::engine::EnumNames<E>::entries),  \
                  "ENGINE_ENUM names the members in declaration order, their values rising");
