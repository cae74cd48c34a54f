/*
 * Steps through text one character at a time; Length and Left share NextLength, so they agree on
 * every boundary.
 */
#include "game/online/Utf8Text.h"

namespace game {

size_t Utf8Text::NextLength(std::string_view s, size_t at) {
    unsigned char c = static_cast<unsigned char>(s[at]);
    // The lead byte's top bits give the length: 0xE2 >> 4 is 14, so three bytes.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (at + len > s.size()) return 1;
    for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[at + k]) >> 6) != 2) return 1;
    return len;
}

size_t Utf8Text::Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += NextLength(text, i)) ++n;
    return n;
}

std::string Utf8Text::Left(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) i += NextLength(text, i);
    return std::string(text.substr(0, i));
}

}  // namespace game
