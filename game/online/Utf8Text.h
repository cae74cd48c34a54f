#pragma once
// Counting and cutting text by whole UTF-8 code points, so a cut never splits a character.
// Bytes that are not valid UTF-8 count as one character each.
#include <string>
#include <string_view>

namespace game {

class Utf8Text {
public:
    static size_t Length(std::string_view text);
    // The first `count` characters.
    static std::string Left(std::string_view text, size_t count);

private:
    static size_t NextLength(std::string_view text, size_t at);
};

}  // namespace game
