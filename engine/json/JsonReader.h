#pragma once
// The one way outside text becomes a JSON document: saves, prefs values, remote values, data-folder
// files and configuration assets all parse here. A document nested deeper than MaxDepth is refused
// while it is read (the parser itself never recurses), so everything that walks a parsed document
// recursively - copies, comparisons, dump(), the record readers - stays within a small stack.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

class JsonReader {
public:
    // Far deeper than anything the game writes or ships (six levels), and shallow enough for any
    // recursive walk on any thread, under the sanitizers too.
    static constexpr int MaxDepth = 64;

    // Parses `text` into `doc`; on failure answers false with the reason in `error` (at most a few
    // hundred characters: a parse error can quote a long token) and leaves `doc` as it was.
    // Never throws.
    template <class J>
    static bool TryParse(std::string_view text, J& doc, std::string& error);

    // As TryParse, but throws on failure (std::exception: nlohmann's parse_error, or JsonError for
    // a document that is nested too deep).
    template <class J = nlohmann::json>
    static J Parse(std::string_view text);
};

extern template bool JsonReader::TryParse<nlohmann::json>(std::string_view, nlohmann::json&, std::string&);
extern template bool JsonReader::TryParse<nlohmann::ordered_json>(std::string_view, nlohmann::ordered_json&,
                                                                  std::string&);
extern template nlohmann::json JsonReader::Parse<nlohmann::json>(std::string_view);
extern template nlohmann::ordered_json JsonReader::Parse<nlohmann::ordered_json>(std::string_view);

}  // namespace engine
