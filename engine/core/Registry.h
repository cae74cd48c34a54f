#pragma once
// The runtime's registry of single instances, one per type, made on first use and destroyed with
// the runtime (in reverse order of creation). Safe from any thread. An instance's constructor may
// reach other instances (the lock is recursive); those end up made, and destroyed, before it.
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    ~Registry() { Clear(); }

    template <class T>
    T& Get() {
        std::lock_guard lock(_mutex);
        auto it = _items.find(std::type_index(typeid(T)));
        if (it != _items.end()) return *static_cast<T*>(it->second);
        auto holder = std::make_unique<Holder<T>>();
        T* raw = &holder->value;
        _items.emplace(std::type_index(typeid(T)), raw);
        _order.push_back(std::move(holder));
        return *raw;
    }
    template <class T>
    T* Find() {
        std::lock_guard lock(_mutex);
        auto it = _items.find(std::type_index(typeid(T)));
        return it == _items.end() ? nullptr : static_cast<T*>(it->second);
    }
    void Clear() {
        std::vector<std::unique_ptr<HolderBase>> order;
        {
            std::lock_guard lock(_mutex);
            order.swap(_order);
            _items.clear();
        }
        while (!order.empty()) order.pop_back();
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder final : HolderBase {
        T value{};
    };
    std::recursive_mutex _mutex;
    std::unordered_map<std::type_index, void*> _items;
    std::vector<std::unique_ptr<HolderBase>> _order;
};

}  // namespace engine
