#pragma once
// The engine's persistent key-value preferences: typed int, float and text values.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefKind { Int, Float, String };

// What a key holds, whatever its kind: the stored bytes (a number as its text, SQL NULL as none)
// and whether they are a text value GetString answers. For keeping aside what cannot be read.
struct PrefsRawValue {
    std::string bytes;
    bool isText = false;
};

class IPrefsStore {
public:
    virtual ~IPrefsStore() = default;
    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every set is already durable against a killed process; Save makes it durable against power loss.
    virtual void Save() = 0;
    virtual std::vector<std::string> Keys() = 0;
    virtual std::optional<PrefKind> KindOf(std::string_view key) = 0;
    // Nothing when the key is absent. By default from KindOf and the typed reads; a store that can
    // hold values of no kind (a damaged or hand-edited database) answers those too.
    virtual std::optional<PrefsRawValue> GetRaw(std::string_view key);
};

}  // namespace engine
