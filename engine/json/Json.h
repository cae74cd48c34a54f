#pragma once
// JSON records over nlohmann-json.
//
// A record lists its members once, in a static JsonFields(), and gets both directions:
//
//     struct ItemState {
//         std::string Id;
//         int CurrentCap = 0;
//         float ReloadingLeftTime = -1;
//         bool Active = true;
//         EObtainType _obtainType = EObtainType::none;
//         EInventoryItem Kind = EInventoryItem::NONE;
//         std::optional<std::vector<int>> _feedStates;
//
//         static auto JsonFields() {
//             using engine::JsonField;
//             return std::tuple{
//                 JsonField("id", &ItemState::Id),                                  // always written
//                 JsonField("cc", &ItemState::CurrentCap).OmitDefault(),            // left out at 0
//                 JsonField("rlt", &ItemState::ReloadingLeftTime).OmitDefault(),    // left out at -1
//                 JsonField("ac", &ItemState::Active).OmitDefault(),                // left out while true
//                 JsonField("ot", &ItemState::_obtainType).With(engine::JsonEnumAsNumber{}),
//                 JsonField("k", &ItemState::Kind),                                 // written as "COINS"
//                 JsonField("fs", &ItemState::_feedStates).OmitNull(),              // [] is still written
//             };
//         }
//     };
//
// - OmitDefault compares with the member's value in a freshly made record, so the default is the
//   one the class declares. OmitNull leaves an empty std::optional out. Other members are always
//   written, in the order listed (documents are written with nlohmann::ordered_json).
// - Enumerations with a name table (ENGINE_ENUM) are written as member names and read from a name
//   (exact, then ignoring ASCII case) or a number; JsonEnumAsNumber keeps one member as a number.
// - With(converter) gives a member its own converter: a type with
//   ReadJson(json, value, options) and WriteJson(json, value, options), templated on the JSON type.
// - A derived record extends its base: std::tuple_cat(Base::JsonFields(), std::tuple{...}).
// - Reading starts from a freshly made record and fills the members present; unknown members are
//   ignored; a member of the wrong type fails the read with its path ("f.o[2].cc: expected ...").
//   null reads as an empty text, list or map and as a fresh record; for a number, flag or
//   enumeration it is an error (std::optional takes it as no value).
// - Text is parsed by JsonReader, which refuses a document nested deeper than JsonReader::MaxDepth.
// - Json::TryRead / TryWrite never throw: they answer false and an error text for the caller to
//   log. JsonValue::Read / Write (and nlohmann's own `json j = record; j.get<Record>()`) throw.
#include <nlohmann/json.hpp>

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/json/JsonEnumAsNumber.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonField.h"
#include "engine/json/JsonOptions.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonValue.h"

namespace engine {

class Json {
public:
    using Document = nlohmann::ordered_json;

    // Parses `text` into a fresh T; `result` changes only on success.
    template <class T>
    static bool TryRead(std::string_view text, T& result, std::string& error, const JsonOptions& options = {}) {
        Document doc;
        if (!JsonReader::TryParse(text, doc, error)) return false;
        return TryFromJson(doc, result, error, options);
    }

    // Compact text (no indentation); bytes that are not UTF-8 are written as U+FFFD rather than
    // failing, so a stray byte never costs a whole document.
    template <class T>
    static bool TryWrite(const T& value, std::string& text, std::string& error, const JsonOptions& options = {}) {
        try {
            Document doc;
            JsonValue::Write(doc, value, options);
            text = doc.dump(-1, ' ', false, Document::error_handler_t::replace);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown error";
        }
        return false;
    }

    template <class T, class J>
    static bool TryFromJson(const J& doc, T& result, std::string& error, const JsonOptions& options = {}) {
        try {
            T value{};
            JsonValue::Read(doc, value, options);
            result = std::move(value);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown error";
        }
        return false;
    }

    template <class T, class J>
    static bool TryToJson(const T& value, J& doc, std::string& error, const JsonOptions& options = {}) {
        try {
            J out;
            JsonValue::Write(out, value, options);
            doc = std::move(out);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown error";
        }
        return false;
    }
};

}  // namespace engine

// Records work with nlohmann's own conversions too (these throw, as nlohmann does).
namespace nlohmann {
template <class T>
struct adl_serializer<T, std::enable_if_t<engine::JsonRecord<T>>> {
    template <class J>
    static void to_json(J& j, const T& v) {
        engine::JsonValue::Write(j, v);
    }
    template <class J>
    static void from_json(const J& j, T& v) {
        engine::JsonValue::Read(j, v);
    }
};
}  // namespace nlohmann
