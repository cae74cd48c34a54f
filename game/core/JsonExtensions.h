#pragma once
// Records to and from JSON text without ever throwing: a failure is logged and the caller's default
// comes back. One layer under two names:
// - JsonEngineExtensions, what the game calls: the plain and the ...Full operations share one JSON
//   form (records declare their members with engine/json) and `ignoreErrors` has no effect; a text
//   that cannot be read is quoted in its failure line (cut to a few hundred characters).
// - JsonExtensions, which skips the members that cannot be converted when asked (`ignoreErrors`)
//   instead of failing the whole document.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/json/Json.h"

namespace game {

// The layer; `Names` says how one name of it reports failures and whether it honours `ignoreErrors`.
template <class Names>
class BasicJsonExtensions {
public:
    template <class T>
        requires(!std::is_pointer_v<T>)
    static bool TrySerializeObject(const T& value, std::string& result, const std::string& defaultValue = "",
                                   bool ignoreErrors = false) {
        return Serialize(&value, result, defaultValue, ignoreErrors);
    }
    template <class T>
    static bool TrySerializeObject(const T* value, std::string& result, const std::string& defaultValue = "",
                                   bool ignoreErrors = false) {
        return Serialize(value, result, defaultValue, ignoreErrors);
    }
    static bool TrySerializeObject(std::nullptr_t, std::string& result, const std::string& defaultValue = "",
                                   bool = false) {
        result = defaultValue;
        return false;
    }
    template <class T>
    static std::string SafeSerializeObject(const T& value, const std::string& defaultValue = "",
                                           bool ignoreErrors = false) {
        std::string result;
        TrySerializeObject(value, result, defaultValue, ignoreErrors);
        return result;
    }

    template <class T>
    static bool TryDeserializeObject(std::string_view value, T& result, const T& defaultValue = T{},
                                     bool ignoreErrors = false) {
        return Deserialize(value, result, defaultValue, ignoreErrors);
    }
    template <class T>
    static T SafeDeserializeObject(std::string_view value, const T& defaultValue = T{}, bool ignoreErrors = false) {
        T result{};
        TryDeserializeObject(value, result, defaultValue, ignoreErrors);
        return result;
    }

    // The ...Full forms: the same JSON form, so the same operations.
    template <class T>
    static bool TrySerializeObjectFull(const T& value, std::string& result, const std::string& defaultValue = "",
                                       bool ignoreErrors = false) {
        return TrySerializeObject(value, result, defaultValue, ignoreErrors);
    }
    template <class T>
    static std::string SafeSerializeObjectFull(const T& value, const std::string& defaultValue = "",
                                               bool ignoreErrors = false) {
        return SafeSerializeObject(value, defaultValue, ignoreErrors);
    }
    template <class T>
    static bool TryDeserializeObjectFull(std::string_view value, T& result, const T& defaultValue = T{},
                                         bool ignoreErrors = false) {
        return TryDeserializeObject(value, result, defaultValue, ignoreErrors);
    }
    template <class T>
    static T SafeDeserializeObjectFull(std::string_view value, const T& defaultValue = T{},
                                       bool ignoreErrors = false) {
        return SafeDeserializeObject(value, defaultValue, ignoreErrors);
    }

private:
    static engine::JsonOptions Options(bool ignoreErrors) {
        return engine::JsonOptions{.ignoreErrors = Names::HonoursIgnoreErrors && ignoreErrors};
    }

    template <class T>
    static bool Serialize(const T* value, std::string& result, const std::string& defaultValue, bool ignoreErrors) {
        if (!value) {
            result = defaultValue;
            return false;
        }
        std::string error;
        if (engine::Json::TryWrite(*value, result, error, Options(ignoreErrors))) return true;
        Names::SerializeFailed(engine::ShortTypeName<T>());
        engine::Log::Exception(error);
        result = defaultValue;
        return false;
    }

    template <class T>
    static bool Deserialize(std::string_view value, T& result, const T& defaultValue, bool ignoreErrors) {
        if (value.empty()) {
            result = defaultValue;
            return false;
        }
        std::string error;
        if (engine::Json::TryRead(value, result, error, Options(ignoreErrors))) return true;
        Names::DeserializeFailed(value);
        engine::Log::Exception(error);
        result = defaultValue;
        return false;
    }
};

struct JsonEngineExtensionsNames {
    static constexpr bool HonoursIgnoreErrors = false;
    static void SerializeFailed(const std::string& type) {
        engine::Log::Error("JsonEngineExtensions -> TrySerializeObject -> text = '{0}'", type);
    }
    static void DeserializeFailed(std::string_view text) {
        engine::Log::Error("JsonEngineExtensions -> TryDeserializeObject -> text = '{0}'", engine::Log::Excerpt(text));
    }
};

struct JsonExtensionsNames {
    static constexpr bool HonoursIgnoreErrors = true;
    static void SerializeFailed(const std::string&) { engine::Log::Error("JsonExtensions -> TrySerializeObject"); }
    static void DeserializeFailed(std::string_view) { engine::Log::Error("JsonExtensions -> TryDeserializeObject"); }
};

using JsonEngineExtensions = BasicJsonExtensions<JsonEngineExtensionsNames>;
using JsonExtensions = BasicJsonExtensions<JsonExtensionsNames>;

}  // namespace game
