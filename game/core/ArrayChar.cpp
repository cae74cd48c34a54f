/*
 * Turns UTF-8 text into a list of code points and back. Letters peels one code point at a time off
 * the front of the text with Decode and passes it through ArrayString::ToUpper when asked; Join
 * appends each one with Encode. Both directions put U+FFFD in place of what is not a valid code
 * point, so malformed input does not stop a conversion, but it does not come back as the same
 * bytes.
 */
#include "game/core/ArrayChar.h"

#include "game/core/ArrayString.h"

namespace game {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from the front of `text`; `length` is how many bytes it took.
char32_t Decode(std::string_view text, size_t& length) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Needs at least one byte; the loop in Letters guarantees it.
    unsigned char b = byte(0);
    length = 1;
    if (b < 0x80) return b;
    size_t need = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    // Every failure leaves `length` at 1, so decoding resumes at the very next byte: a cut-off E2
    // 82 gives two U+FFFD.
    if (need == 0 || text.size() < need) return kReplacement;
    // Keeps the payload bits of the lead byte: for need 3 the mask is 0xFF >> 4 = 0x0F.
    char32_t c = b & (0xFF >> (need + 1));
    for (size_t i = 1; i < need; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return kReplacement;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // Smallest value that needs each length, indexed by `need`: C0 AF decodes to 0x2F, below 0x80,
    // and is refused as overlong.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMinimum[need] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    length = need;
    return c;
}

void Encode(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::vector<char32_t> ArrayChar::Letters(std::string_view text) const {
    std::vector<char32_t> letters;
    while (!text.empty()) {
        size_t length = 1;
        char32_t c = Decode(text, length);
        letters.push_back(toUpper ? ArrayString::ToUpper(c) : c);
        text.remove_prefix(length);
    }
    return letters;
}

std::string ArrayChar::Join(const std::vector<char32_t>& letters) {
    std::string out;
    for (char32_t c : letters) Encode(out, c);
    return out;
}

}  // namespace game
