#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

int MemoryPrefsStore::GetInt(std::string_view key, int defaultValue) {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float MemoryPrefsStore::GetFloat(std::string_view key, float defaultValue) {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void MemoryPrefsStore::SetInt(std::string_view key, int value) { _values.insert_or_assign(std::string(key), Value(value)); }
void MemoryPrefsStore::SetFloat(std::string_view key, float value) { _values.insert_or_assign(std::string(key), Value(value)); }
void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), Value(std::string(value)));
}
bool MemoryPrefsStore::HasKey(std::string_view key) { return _values.find(key) != _values.end(); }
void MemoryPrefsStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}
void MemoryPrefsStore::DeleteAll() { _values.clear(); }

std::vector<std::string> MemoryPrefsStore::Keys() {
    std::vector<std::string> out;
    for (auto& [k, v] : _values) out.push_back(k);
    return out;
}

std::optional<PrefKind> MemoryPrefsStore::KindOf(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return static_cast<PrefKind>(it->second.index());
}

}  // namespace engine
