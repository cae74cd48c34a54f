#pragma once
// A table keyed by balance name that keeps the keys in the order they were read.
#include <string>
#include <utility>
#include <vector>

namespace game {

template <class T>
class BalanceDictionary {
public:
    using Entry = std::pair<std::string, T>;

    const T* Find(const std::string& key) const {
        for (auto& e : _entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    T* Find(const std::string& key) {
        for (auto& e : _entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool ContainsKey(const std::string& key) const { return Find(key) != nullptr; }
    // A key read again replaces the earlier table in its place.
    T& Set(const std::string& key, T value) {
        if (T* found = Find(key)) return *found = std::move(value);
        _entries.emplace_back(key, std::move(value));
        return _entries.back().second;
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (auto& e : _entries) keys.push_back(e.first);
        return keys;
    }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    size_t size() const { return _entries.size(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace game
