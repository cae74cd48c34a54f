#pragma once
// Member converter that keeps a list of letters as one text: "abc" reads as ['a', 'b', 'c']
// (upper-cased when `toUpper` is set) and a list is written as its letters joined. Letters are
// Unicode characters decoded from UTF-8. Any other JSON value reads as no list; no list writes null.
// The member is a std::vector<char32_t> or a std::optional of one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonValue.h"

namespace game {

class ArrayChar {
public:
    bool toUpper = false;

    ArrayChar() = default;
    explicit ArrayChar(bool toUpper_) : toUpper(toUpper_) {}

    template <class J, class V>
    void ReadJson(const J& j, V& v, const engine::JsonOptions&) const {
        if (!j.is_string()) {
            v = V{};
            return;
        }
        v = Letters(j.template get_ref<const typename J::string_t&>());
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

    // Bytes that are not UTF-8 read as U+FFFD.
    std::vector<char32_t> Letters(std::string_view text) const;
    static std::string Join(const std::vector<char32_t>& letters);
};

}  // namespace game
