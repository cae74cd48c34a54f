#pragma once
// Records to and from JSON text without ever throwing, optionally skipping the members that cannot
// be converted (`ignoreErrors`) instead of failing the whole document.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace game {

class JsonExtensions {
public:
    template <class T>
        requires(!std::is_pointer_v<T>)
    static bool TrySerializeObject(const T& value, std::string& result, const std::string& defaultValue = "",
                                   bool ignoreErrors = false) {
        return TrySerializeObject(&value, result, defaultValue, ignoreErrors);
    }
    template <class T>
    static bool TrySerializeObject(const T* value, std::string& result, const std::string& defaultValue = "",
                                   bool ignoreErrors = false) {
        if (!value) {
            result = defaultValue;
            return false;
        }
        std::string error;
        if (engine::Json::TryWrite(*value, result, error, engine::JsonOptions{.ignoreErrors = ignoreErrors}))
            return true;
        engine::Log::Error("JsonExtensions -> TrySerializeObject");
        engine::Log::Exception(error);
        result = defaultValue;
        return false;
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
        if (value.empty()) {
            result = defaultValue;
            return false;
        }
        std::string error;
        if (engine::Json::TryRead(value, result, error, engine::JsonOptions{.ignoreErrors = ignoreErrors}))
            return true;
        engine::Log::Error("JsonExtensions -> TryDeserializeObject");
        engine::Log::Exception(error);
        result = defaultValue;
        return false;
    }
    template <class T>
    static T SafeDeserializeObject(std::string_view value, const T& defaultValue = T{}, bool ignoreErrors = false) {
        T result{};
        TryDeserializeObject(value, result, defaultValue, ignoreErrors);
        return result;
    }
};

}  // namespace game
