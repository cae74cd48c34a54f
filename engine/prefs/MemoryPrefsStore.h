#pragma once
#include <map>
#include <string>
#include <variant>

#include "engine/prefs/IPrefsStore.h"

namespace engine {

// Prefs kept in memory only: tests, and a last resort when the database cannot be opened.
class MemoryPrefsStore final : public IPrefsStore {
public:
    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}
    std::vector<std::string> Keys() override;
    std::optional<PrefKind> KindOf(std::string_view key) override;

private:
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value, std::less<>> _values;
};

}  // namespace engine
