#pragma once
// Multicast event whose handlers have identity (receiver + member function, or an explicit token),
// so remove-then-add never registers twice. Adding or removing during dispatch is safe; a handler
// that throws is logged and the others still run. A handler whose receiver (or token) is an engine
// object is dropped once that object is destroyed, so a subscriber that forgot to unsubscribe is
// never called on freed memory.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// Who a handler belongs to: a receiver and a key (the member function, or a caller's number).
struct HandlerId {
    const void* receiver = nullptr;
    std::array<unsigned char, 16> key{};
    bool operator==(const HandlerId& o) const { return receiver == o.receiver && key == o.key; }

    static HandlerId Token(const void* receiver, std::uintptr_t k = 0) {
        HandlerId id;
        id.receiver = receiver;
        std::memcpy(id.key.data(), &k, sizeof(k));
        return id;
    }
    template <class M>
    static HandlerId Member(const void* receiver, M method) {
        static_assert(sizeof(M) <= 16, "member pointer too large");
        HandlerId id;
        id.receiver = receiver;
        std::memcpy(id.key.data(), &method, sizeof(M));
        return id;
    }
};

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Member function handler: identity is (object, method).
    template <class T, class R, class... P>
    void Add(T* receiver, R (T::*method)(P...)) {
        AddWithId(HandlerId::Member(receiver, method), [receiver, method](Args... a) { (receiver->*method)(a...); },
                  LifeOf(receiver));
    }
    template <class T, class R, class... P>
    void Remove(T* receiver, R (T::*method)(P...)) {
        RemoveId(HandlerId::Member(receiver, method));
    }
    // Lambda handler under an explicit token.
    void Add(const void* token, Fn fn, std::uintptr_t key = 0) { AddWithId(HandlerId::Token(token, key), std::move(fn)); }
    template <class T>
        requires std::is_base_of_v<Object, T>
    void Add(T* token, Fn fn, std::uintptr_t key = 0) {
        AddWithId(HandlerId::Token(token, key), std::move(fn), LifeOf(token));
    }
    void Remove(const void* token, std::uintptr_t key = 0) { RemoveId(HandlerId::Token(token, key)); }
    // Removes every handler of one receiver, whatever its key.
    void RemoveAllOf(const void* receiver) {
        for (auto& e : _entries)
            if (e && e->alive && e->id.receiver == receiver) Kill(*e);
        Compact();
    }

    // `life`: the receiver's life handle when it is an engine object (the handler dies with it).
    void AddWithId(const HandlerId& id, Fn fn, std::shared_ptr<Object*> life = nullptr) {
        DropDead();
        for (auto& e : _entries)
            if (e && e->alive && e->id == id) return;  // already registered: never twice
        auto entry = std::make_unique<Entry>();
        entry->id = id;
        entry->fn = std::move(fn);
        entry->life = std::move(life);
        _entries.push_back(std::move(entry));
        ++_count;
    }
    void RemoveId(const HandlerId& id) {
        DropDead();
        for (auto& e : _entries)
            if (e && e->alive && e->id == id) {
                Kill(*e);
                break;
            }
        Compact();
    }
    bool Contains(const HandlerId& id) const {
        for (auto& e : _entries)
            if (e && e->alive && !ReceiverGone(*e) && e->id == id) return true;
        return false;
    }
    template <class T, class R, class... P>
    bool Contains(T* receiver, R (T::*method)(P...)) const { return Contains(HandlerId::Member(receiver, method)); }

    void Clear() {
        for (auto& e : _entries)
            if (e && e->alive) Kill(*e);
        Compact();
    }
    int Count() const { return _count; }
    bool Empty() const { return _count == 0; }

    // Handlers added during dispatch run from the next dispatch on; removed ones stop at once.
    void Invoke(Args... args) {
        const size_t n = _entries.size();
        ++_depth;
        for (size_t i = 0; i < n; ++i) {
            Entry* e = _entries[i].get();
            if (!e || !e->alive) continue;
            if (ReceiverGone(*e)) {
                Kill(*e);
                continue;
            }
            try {
                e->fn(args...);
            } catch (const std::exception& ex) {
                Log::Exception(ex, "Event -> Invoke");
            } catch (...) {
                Log::Exception("unknown exception", "Event -> Invoke");
            }
        }
        --_depth;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        HandlerId id;
        Fn fn;
        std::shared_ptr<Object*> life;
        bool alive = true;
    };
    template <class T>
    static std::shared_ptr<Object*> LifeOf(T* receiver) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (receiver) return static_cast<const Object*>(receiver)->LifeHandle();
        }
        return nullptr;
    }
    static bool ReceiverGone(const Entry& e) { return e.life && !*e.life; }
    // A new object may reuse a freed receiver's address: its entries must not block the newcomer.
    void DropDead() {
        for (auto& e : _entries)
            if (e && e->alive && ReceiverGone(*e)) Kill(*e);
    }
    void Kill(Entry& e) {
        e.alive = false;
        --_count;
    }
    void Compact() {
        if (_depth > 0) return;
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return !e || !e->alive; });
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    int _depth = 0;
    int _count = 0;
};

}  // namespace engine
