/*
 * Value and pointer calls, plain or ...Full, funnel into two private helpers, Serialize and
 * Deserialize, which call the engine, log a failure and put the default in place. The Try forms
 * return a success flag and fill an out parameter. The Safe forms wrap them, drop the flag and
 * return the result itself, so a caller who must tell a real result from the default needs a Try
 * form. The class holds no data, so calls need no order.
 */
#pragma once
// Save documents and other records to and from JSON text without ever throwing: a failure is
// logged and the caller's default comes back. The plain and the ...Full operations share one JSON
// form here (records declare their members with engine/json); they differ only in name.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/json/Json.h"

namespace game {

class JsonEngineExtensions {
public:
    // `ignoreErrors` has no effect on these operations; it is kept so callers can pass it.
    template <class T>
        requires(!std::is_pointer_v<T>)
    static bool TrySerializeObject(const T& value, std::string& result, const std::string& defaultValue = "",
                                   bool ignoreErrors = false) {
        // An address taken from a reference is never null, so this path can only fail inside the
        // JSON writer.
        return Serialize(&value, result, defaultValue, ignoreErrors);
    }
    // The overload above refuses pointers, so a raw pointer lands here and the record it points to
    // is written, not the pointer. Null gives the default and false.
    template <class T>
    static bool TrySerializeObject(const T* value, std::string& result, const std::string& defaultValue = "",
                                   bool ignoreErrors = false) {
        return Serialize(value, result, defaultValue, ignoreErrors);
    }
    // A literal nullptr has no pointed-to type from which T could be deduced, so it needs an
    // overload that is not a template.
    static bool TrySerializeObject(std::nullptr_t, std::string& result, const std::string& defaultValue = "",
                                   bool = false) {
        result = defaultValue;
        return false;
    }
    // T may be a pointer type here: the inner call then chooses the pointer overload, so a null
    // pointer yields the default text.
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
        // T must be default constructible; this blank value is overwritten by the record read or
        // by the default.
        T result{};
        TryDeserializeObject(value, result, defaultValue, ignoreErrors);
        return result;
    }

    template <class T>
        requires(!std::is_pointer_v<T>)
    static bool TrySerializeObjectFull(const T& value, std::string& result, const std::string& defaultValue = "",
                                       bool ignoreErrors = false) {
        // Failures of the ...Full forms appear in the log under the plain names, because the
        // shared helper writes the line.
        return Serialize(&value, result, defaultValue, ignoreErrors);
    }
    template <class T>
    static bool TrySerializeObjectFull(const T* value, std::string& result, const std::string& defaultValue = "",
                                       bool ignoreErrors = false) {
        return Serialize(value, result, defaultValue, ignoreErrors);
    }
    static bool TrySerializeObjectFull(std::nullptr_t, std::string& result, const std::string& defaultValue = "",
                                       bool = false) {
        result = defaultValue;
        return false;
    }
    template <class T>
    static std::string SafeSerializeObjectFull(const T& value, const std::string& defaultValue = "",
                                               bool ignoreErrors = false) {
        std::string result;
        TrySerializeObjectFull(value, result, defaultValue, ignoreErrors);
        return result;
    }

    template <class T>
    static bool TryDeserializeObjectFull(std::string_view value, T& result, const T& defaultValue = T{},
                                         bool ignoreErrors = false) {
        return Deserialize(value, result, defaultValue, ignoreErrors);
    }
    template <class T>
    static T SafeDeserializeObjectFull(std::string_view value, const T& defaultValue = T{},
                                       bool ignoreErrors = false) {
        T result{};
        TryDeserializeObjectFull(value, result, defaultValue, ignoreErrors);
        return result;
    }

private:
    template <class T>
    static bool Serialize(const T* value, std::string& result, const std::string& defaultValue, bool) {
        // Null counts as a failure but is not logged, unlike a record the writer rejects.
        if (!value) {
            result = defaultValue;
            return false;
        }
        std::string error;
        if (engine::Json::TryWrite(*value, result, error)) return true;
        engine::Log::Error("JsonEngineExtensions -> TrySerializeObject -> text = '{0}'", engine::ShortTypeName<T>());
        engine::Log::Exception(error);
        // Assigned after the failed write, so nothing the writer may have left in the result
        // reaches the caller.
        result = defaultValue;
        return false;
    }

    template <class T>
    static bool Deserialize(std::string_view value, T& result, const T& defaultValue, bool) {
        // Empty text gives the default without a log line, so callers need not test for it first.
        // Text made only of blanks is not empty and goes on to the parser.
        if (value.empty()) {
            result = defaultValue;
            return false;
        }
        std::string error;
        if (engine::Json::TryRead(value, result, error)) return true;
        engine::Log::Error("JsonEngineExtensions -> TryDeserializeObject -> text = '{0}'", value);
        engine::Log::Exception(error);
        // Replaces the whole record, so a read that failed halfway cannot leave a mix of read and
        // old members.
        result = defaultValue;
        return false;
    }
};

}  // namespace game
