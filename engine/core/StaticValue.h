#pragma once
// A game class's mutable static state that starts from its default again in every new runtime.
#include <cstdint>
#include <utility>

namespace engine {

uint64_t CurrentRuntimeGeneration();

template <class T>
class StaticValue {
public:
    explicit StaticValue(T initial = T{}) : _initial(initial), _value(std::move(initial)) {}
    T& Get() {
        uint64_t g = CurrentRuntimeGeneration();
        if (g != _generation) {
            _value = _initial;
            _generation = g;
        }
        return _value;
    }
    operator T() { return Get(); }
    StaticValue& operator=(T v) {
        Get() = std::move(v);
        return *this;
    }

private:
    T _initial;
    T _value;
    uint64_t _generation = 0;
};

}  // namespace engine
