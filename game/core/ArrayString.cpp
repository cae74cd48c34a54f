/*
 * Splits delimited text into trimmed, upper-cased words, joins words back, and supplies the
 * upper-casing that ArrayChar uses too. Split cuts at the delimiter, trims each piece and hands it
 * to the text form of ToUpper, which decodes one- and two-byte characters and maps them through
 * the code point form. No locale is consulted, so the result is the same on every device.
 */
#include "game/core/ArrayString.h"

namespace game {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Stops at three bytes: its caller passes only mapped two-byte characters, which stay far below
// 0x10000.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::vector<std::string> ArrayString::Split(std::string_view text) const {
    std::vector<std::string> result;
    size_t start = 0;
    // `<=` lets a start equal to the size make one last, empty piece that is dropped; `end + 1`
    // then passes the size and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = Trim(text.substr(start, end - start));
        if (!piece.empty()) result.push_back(ToUpper(piece));
        start = end + 1;
    }
    return result;
}

// The delimiter goes only between items, so an empty list gives empty text, which Split reads back
// as an empty list.
std::string ArrayString::Join(const std::vector<std::string>& items) const {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += delimiter;
        out += items[i];
    }
    return out;
}

char32_t ArrayString::ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // 0xF7 is the division sign, which sits among the letters but has no upper case.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ
    // The capital lies outside Latin-1, so the fixed offset of 0x20 does not apply.
    if (c == 0xFF) return 0x178;                                // ÿ
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;              // а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;              // ѐ..џ
    return c;
}

std::string ArrayString::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // Only two-byte letters change; everything else is copied byte for byte.
        if (b < 0x80) {
            out += static_cast<char>(ToUpper(static_cast<char32_t>(b)));
            ++i;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            char32_t c = (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            // C1 A1 decodes to 'a'; encoding it again would turn two bytes into one.
            if (c < 0x80) {
                out.append(text.substr(i, 2));  // an overlong form: not ours to fix
            } else {
                AppendUtf8(out, ToUpper(c));
            }
            i += 2;
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

}  // namespace game
