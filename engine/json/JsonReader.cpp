/*
 * Parses JSON text as a stream of events, counting open objects and arrays before passing each
 * event to nlohmann's document builder. TryParse and Parse both go through Run, which fills a
 * local document and moves it to the caller's only on success. They differ in how they report
 * failure: one returns the text, the other throws it as a JsonError.
 */
#include "engine/json/JsonReader.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/json/JsonError.h"

namespace engine {
namespace {

// nlohmann's own document builder with a depth count in front: one pass, no callback per value.
template <class J>
class DepthBoundBuilder {
public:
    explicit DepthBoundBuilder(J& root) : _dom(root, false) {}

    bool null() { return _dom.null(); }
    bool boolean(bool v) { return _dom.boolean(v); }
    bool number_integer(typename J::number_integer_t v) { return _dom.number_integer(v); }
    bool number_unsigned(typename J::number_unsigned_t v) { return _dom.number_unsigned(v); }
    bool number_float(typename J::number_float_t v, const typename J::string_t& s) { return _dom.number_float(v, s); }
    bool string(typename J::string_t& v) { return _dom.string(v); }
    bool binary(typename J::binary_t& v) { return _dom.binary(v); }
    bool key(typename J::string_t& v) { return _dom.key(v); }
    // Enter runs first, so a level that is too deep never reaches the document builder; the false
    // result stops the parser.
    bool start_object(std::size_t n) { return Enter() && _dom.start_object(n); }
    bool start_array(std::size_t n) { return Enter() && _dom.start_array(n); }
    bool end_object() {
        --_depth;
        return _dom.end_object();
    }
    bool end_array() {
        --_depth;
        return _dom.end_array();
    }
    // Keeps the reason for Run and stops parsing by answering false instead of throwing.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        error = e.what();
        return false;
    }

    std::string error;

private:
    // The 64th open level still passes; the 65th makes _depth 65 and is refused. Closing a level
    // lowers the count, so siblings don't add up.
    bool Enter() {
        if (++_depth <= JsonReader::MaxDepth) return true;
        error = "the document is nested deeper than " + std::to_string(JsonReader::MaxDepth) + " levels";
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<J> _dom;
    int _depth = 0;
};

template <class J>
bool Run(std::string_view text, J& doc, std::string& error) {
    J parsed;
    DepthBoundBuilder<J> builder(parsed);
    bool ok = false;
    try {
        ok = J::sax_parse(text, &builder);
    } catch (const std::exception& e) {
        // Only an allocation can fail here; the builder reports every syntax error itself.
        builder.error = e.what();
    }
    if (!ok) {
        // A failure that left no reason still gets a text, so the caller's error is not blank.
        error = Log::Excerpt(builder.error.empty() ? std::string("not JSON") : builder.error);
        return false;
    }
    doc = std::move(parsed);
    return true;
}

}  // namespace

template <class J>
bool JsonReader::TryParse(std::string_view text, J& doc, std::string& error) {
    return Run(text, doc, error);
}

template <class J>
J JsonReader::Parse(std::string_view text) {
    J doc;
    std::string error;
    if (!Run(text, doc, error)) throw JsonError(error);
    return doc;
}

// The template bodies are in this source file, so each document type used elsewhere needs an
// instantiation here, matched by an extern declaration in the header.
template bool JsonReader::TryParse<nlohmann::json>(std::string_view, nlohmann::json&, std::string&);
template bool JsonReader::TryParse<nlohmann::ordered_json>(std::string_view, nlohmann::ordered_json&, std::string&);
template nlohmann::json JsonReader::Parse<nlohmann::json>(std::string_view);
template nlohmann::ordered_json JsonReader::Parse<nlohmann::ordered_json>(std::string_view);

}  // namespace engine
