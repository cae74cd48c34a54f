/*
 * Turns remote texts into typed values and back by scanning characters directly, without
 * consulting the locale. The number and colour parsers share one pattern: TryParse reports failure
 * and leaves its output alone, and Parse wraps it with a fallback value. Numbers and booleans are
 * trimmed first, while colours must match exactly apart from letter case. The two switches at the
 * end map an EValueType to its converter and to its C++ type.
 */
#include "game/config/RemoteConfigConverters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace game {

namespace {

// Plain ASCII comparisons, so the result does not depend on the locale and bytes above 127 are
// never white space.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Only narrows the view; the characters still belong to the caller's text, which must outlive the
// result.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// The invariant currency sign, U+00A4.
constexpr std::string_view kCurrency = "\xC2\xA4";

// On a match the view is shortened in place; otherwise it is left as it was, so callers can try
// one decoration after another.
bool StripPrefix(std::string_view& s, std::string_view p) {
    if (s.size() < p.size() || s.substr(0, p.size()) != p) return false;
    s.remove_prefix(p.size());
    return true;
}
bool StripSuffix(std::string_view& s, std::string_view p) {
    if (s.size() < p.size() || s.substr(s.size() - p.size()) != p) return false;
    s.remove_suffix(p.size());
    return true;
}

// Gives 0 to 15, or -1 for anything that is not a hex digit. Callers must rule out -1 before using
// the result in arithmetic.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Colours are packed as 0xRRGGBBAA, the layout passed to Color::FromRgba: red is 0xFF0000FF, with
// the last byte as alpha.
struct NamedColor {
    const char* name;
    uint32_t rgba;
};
constexpr NamedColor kNamedColors[] = {
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},    {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF},  {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF},  {"grey", 0x808080FF},
    {"gray", 0x808080FF},      {"black", 0x000000FF},  {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},    {"green", 0x008000FF},  {"olive", 0x808000FF},   {"navy", 0x000080FF},
    {"teal", 0x008080FF},      {"aqua", 0x00FFFFFF},   {"magenta", 0xFF00FFFF},
};

// Clamps to 0..255 and rounds to the nearest step: 0.5 gives 127.5, which becomes 128.
int ToByte(float v) {
    if (!(v > 0.f)) return 0;  // NaN too
    if (v >= 1.f) return 255;
    return static_cast<int>(std::lround(v * 255.f));
}

}  // namespace

bool RemoteConfigConverters::IntValueConverter::TryParse(std::string_view text, int& out) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A sign alone is not a number. White space is not trimmed again after the sign, so "- 5"
    // fails in the digit loop.
    if (s.empty()) return false;
    // Digits are gathered in 64 bits and checked after each one, so the value cannot overflow
    // however long the text is. The limit is one above the largest int because the sign is applied
    // later: "-2147483648" is accepted, while "2147483648" passes the loop and fails the range
    // check below.
    int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL) return false;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return false;
    out = static_cast<int>(value);
    return true;
}

int RemoteConfigConverters::IntValueConverter::Parse(std::string_view text) {
    int value = 0;
    return TryParse(text, value) ? value : 0;
}

float RemoteConfigConverters::FloatValueConverter::Parse(std::string_view text) {
    float value = 0.f;
    return TryParse(text, value) ? value : 0.f;
}

// Peels decorations off both ends, copies the bare number into a buffer and hands that to
// from_chars. For example "(1,234.5)" loses its parentheses, becomes "1234.5" and ends as -1234.5.
bool RemoteConfigConverters::FloatValueConverter::TryParse(std::string_view text, float& out) {
    std::string_view s = Trim(text);
    bool parens = false;
    int signs = 0;
    bool negative = false;
    bool currency = false;
    // Leading decorations: currency sign, sign and an opening parenthesis, in any order, each once.
    for (bool more = true; more && !s.empty();) {
        more = false;
        if (!currency && StripPrefix(s, kCurrency)) currency = more = true;
        else if (!parens && s.front() == '(') parens = more = true, s.remove_prefix(1);
        else if (signs == 0 && (s.front() == '+' || s.front() == '-'))
            negative = s.front() == '-', signs = 1, more = true, s.remove_prefix(1);
        s = Trim(s);
    }
    // This pass shares its flags with the leading one, so a sign or currency mark already taken in
    // front is not accepted again behind. "5-" reads as -5, but in "-5-" the last sign remains and
    // the text is rejected by the length check further down.
    bool closed = false;
    for (bool more = true; more && !s.empty();) {
        more = false;
        if (!currency && StripSuffix(s, kCurrency)) currency = more = true;
        else if (parens && !closed && s.back() == ')') closed = more = true, s.remove_suffix(1);
        else if (signs == 0 && (s.back() == '+' || s.back() == '-'))
            negative = s.back() == '-', signs = 1, more = true, s.remove_suffix(1);
        s = Trim(s);
    }
    // An opening parenthesis needs its closing one, and parentheses cannot be combined with a
    // sign: "(5" and "(-5)" both fail.
    if (parens != closed || (parens && signs)) return false;
    if (parens) negative = true;

    // No number starts with these letters, so the text is either one of the two words or
    // unreadable. The sign applies to infinity and is dropped for NaN.
    if (!s.empty() && (s.front() == 'i' || s.front() == 'I' || s.front() == 'n' || s.front() == 'N')) {
        if (engine::AsciiEqualsIgnoreCase(s, "infinity")) {
            out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
            return true;
        }
        if (engine::AsciiEqualsIgnoreCase(s, "nan")) {
            out = std::numeric_limits<float>::quiet_NaN();
            return true;
        }
        return false;
    }

    // Digits with group separators, then an optional fraction and exponent, copied without the
    // separators (on the stack for every sensible length).
    char small[64];
    std::string large;
    char* clean = small;
    // Each input character is copied at most once, so a buffer as long as the text is enough.
    if (s.size() >= sizeof(small)) {
        large.resize(s.size() + 1);
        clean = large.data();
    }
    size_t len = 0;
    size_t i = 0;
    int digits = 0;
    // Commas are dropped wherever they stand in the whole part, without checking group sizes.
    // After the decimal point they end the scan, so "1.2,3" fails.
    for (; i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ','); ++i)
        if (s[i] != ',') clean[len++] = s[i], ++digits;
    if (i < s.size() && s[i] == '.') {
        clean[len++] = '.';
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) clean[len++] = s[i], ++digits;
    }
    // Digits on either side of the point are enough: ".5" and "5." pass, while an empty text, "."
    // and "," do not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        clean[len++] = 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean[len++] = s[i++];
        int expDigits = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) clean[len++] = s[i], ++expDigits;
        // An exponent mark must be followed by digits, so "1e" and "1e+" fail.
        if (expDigits == 0) return false;
    }
    // Any character the scan did not consume makes the whole text unreadable; a number followed by
    // a unit is not cut short.
    if (i != s.size()) return false;

    float value = 0.f;
    // from_chars ignores the locale and accepts no leading plus. The buffer never holds the
    // number's own sign, which is put back at the end.
    auto [ptr, ec] = std::from_chars(clean, clean + len, value);
    if (ptr != clean + len) return false;
    if (ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero, as a float parse of the text would.
        double d = 0;
        std::from_chars(clean, clean + len, d);
        value = std::fabs(d) >= 1.0 ? std::numeric_limits<float>::infinity() : 0.f;
    } else if (ec != std::errc()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

std::string RemoteConfigConverters::FloatValueConverter::Format(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    if (ec != std::errc()) return "0";
    std::string out(buf, ptr);
    for (auto& c : out)
        if (c == 'e') c = 'E';
    return out;
}

// Only the word itself counts, so "1" and "yes" read as false.
bool RemoteConfigConverters::BoolValueConverter::Parse(std::string_view text) {
    std::string_view s = Trim(text);
    return engine::AsciiEqualsIgnoreCase(s, "true");
}

bool RemoteConfigConverters::ColorValueConverter::TryParse(std::string_view text, engine::Color& out) {
    // Must come first, because front() on an empty view is undefined.
    if (text.empty()) return false;
    if (text.front() == '#') {
        std::string_view hex = text.substr(1);
        // Checking all the digits here means HexDigit cannot return -1 in the shifts below.
        for (char c : hex)
            if (HexDigit(c) < 0) return false;
        uint32_t rgba = 0;
        if (hex.size() == 3 || hex.size() == 4) {
            // Multiplying by 17 doubles a hex digit: A is 10, and 170 is 0xAA. So "#F80" becomes
            // FF8800, and the missing alpha is filled with FF.
            for (char c : hex) rgba = (rgba << 8) | static_cast<uint32_t>(HexDigit(c) * 17);
            if (hex.size() == 3) rgba = (rgba << 8) | 0xFF;
        } else if (hex.size() == 6 || hex.size() == 8) {
            // Two digits make a byte here, so each adds four bits. Six digits leave room for the
            // opaque alpha byte; eight fill all 32 bits.
            for (char c : hex) rgba = (rgba << 4) | static_cast<uint32_t>(HexDigit(c));
            if (hex.size() == 6) rgba = (rgba << 8) | 0xFF;
        } else {
            return false;
        }
        out = engine::Color::FromRgba(rgba);
        return true;
    }
    // Names are compared without trimming, so " red" does not match.
    for (const auto& n : kNamedColors)
        if (engine::AsciiEqualsIgnoreCase(text, n.name)) {
            out = engine::Color::FromRgba(n.rgba);
            return true;
        }
    return false;
}

engine::Color RemoteConfigConverters::ColorValueConverter::Parse(std::string_view text) {
    engine::Color c;
    if (TryParse(text, c)) return c;
    return engine::Color::white();
}

std::string RemoteConfigConverters::ColorValueConverter::Format(const engine::Color& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "#";
    // Each channel becomes one byte, written high digit first: (1, 0.5, 0, 1) gives "#FF8000FF".
    // Finer steps than 1/255 are lost when the text is read back.
    for (float v : {value.r, value.g, value.b, value.a}) {
        int b = ToByte(v);
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

// The caller owns the converter. String and any number outside the enum share the default branch,
// so the result is never null.
std::unique_ptr<RemoteConfigConverters::IValueConverter> RemoteConfigConverters::GetConverter(EValueType type) {
    switch (type) {
        case EValueType::Int: return std::make_unique<IntValueConverter>();
        case EValueType::Float: return std::make_unique<FloatValueConverter>();
        case EValueType::Bool: return std::make_unique<BoolValueConverter>();
        case EValueType::Color: return std::make_unique<ColorValueConverter>();
        default: return std::make_unique<StringValueConverter>();
    }
}

// Must stay in step with the switch above and with the GetConverterType template in the header. A
// new EValueType left out here would be reported as text.
std::type_index RemoteConfigConverters::GetConverterType(EValueType type) {
    switch (type) {
        case EValueType::Int: return typeid(int);
        case EValueType::Float: return typeid(float);
        case EValueType::Bool: return typeid(bool);
        case EValueType::Color: return typeid(engine::Color);
        default: return typeid(std::string);
    }
}

}  // namespace game
