#pragma once
// Numbers typed by a person (command-line values, play-script arguments): the whole word must be
// the number, with no locale effects; "inf", "nan" and trailing junk are refused.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

class TextNumbers {
public:
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<int64_t> ParseInt(std::string_view text);
    static std::optional<uint64_t> ParseUInt(std::string_view text);
};

}  // namespace engine
