#pragma once
// Member converter that keeps a list of words as one delimited text: "extra, WORD,,x" reads as
// ["EXTRA", "WORD", "X"] (blank pieces dropped, pieces trimmed and upper-cased) and a list is
// written joined with the delimiter. Any other JSON value reads as no list; no list writes null.
// The member is a std::vector<std::string> or a std::optional of one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonValue.h"

namespace game {

class ArrayString {
public:
    char delimiter = ',';

    ArrayString() = default;
    explicit ArrayString(char delimiter_) : delimiter(delimiter_) {}

    template <class J, class V>
    void ReadJson(const J& j, V& v, const engine::JsonOptions&) const {
        if (!j.is_string()) {
            v = V{};
            return;
        }
        v = Split(j.template get_ref<const typename J::string_t&>());
    }

    template <class J, class V>
    void WriteJson(J& j, const V& v, const engine::JsonOptions&) const {
        if constexpr (engine::IsJsonOptional<V>::value) {
            if (!v) {
                j = nullptr;
                return;
            }
            j = Join(*v);
        } else {
            j = Join(v);
        }
    }

    std::vector<std::string> Split(std::string_view text) const;
    std::string Join(const std::vector<std::string>& items) const;

    // Upper case without locale: ASCII, Latin-1 and Cyrillic letters (the game's languages);
    // other characters and bytes that are not UTF-8 are kept as they are.
    static std::string ToUpper(std::string_view text);
    static char32_t ToUpper(char32_t c);
};

}  // namespace game
