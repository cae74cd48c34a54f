#pragma once
// The event type of UI components (onClick, onValueChanged, ...). A copied component (a template's
// instance) starts with no listeners: the code that builds the copy wires its own.
#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UiEvent : public Event<Args...> {
public:
    UiEvent() = default;
    UiEvent(const UiEvent&) : Event<Args...>() {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    // Named as UI code expects; Add/Remove/Clear of Event do the same.
    void AddListener(const void* token, typename Event<Args...>::Fn fn, std::uintptr_t key = 0) {
        this->Add(token, std::move(fn), key);
    }
    void RemoveListener(const void* token, std::uintptr_t key = 0) { this->Remove(token, key); }
    void RemoveAllListeners() { this->Clear(); }
};

}  // namespace engine
