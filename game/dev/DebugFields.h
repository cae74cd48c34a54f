#pragma once
// Developer switch objects: a boolean stored under its own name in the preferences store (plain key,
// 1 or 0), and an enumeration switch that is never stored.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/IPrefsStore.h"

namespace game {

template <class T, bool WithEvent>
class IDebugField {
public:
    explicit IDebugField(std::string key) : _key(std::move(key)) {}
    IDebugField(std::string key, T defaultValue) : _value(defaultValue), _defaultValue(defaultValue), _key(std::move(key)) {}
    virtual ~IDebugField() = default;

    virtual T Value() const { return _value; }
    virtual void SetValue(T value) {
        _value = value;
        Save(value);
        if constexpr (WithEvent)
            if (!onChangeValue.Empty()) onChangeValue.Invoke(value);
    }
    virtual void Save(T value) = 0;
    virtual void Load() = 0;
    const std::string& Key() const { return _key; }

    engine::Event<T> onChangeValue;  // raised only by the copies that carry it

protected:
    T _value{};
    T _defaultValue{};
    std::string _key;
};

template <bool WithEvent>
class DebugBooleanFieldT : public IDebugField<bool, WithEvent> {
public:
    using IDebugField<bool, WithEvent>::IDebugField;
    void Save(bool value) override {
        if (engine::Runtime::HasCurrent()) engine::Runtime::Current().Prefs().SetInt(this->_key, value ? 1 : 0);
    }
    void Load() override {
#if !BRINDLEMOOR_DEV_TOOLS
        // Release builds keep every switch at its default, whatever the store holds.
        this->_value = this->_defaultValue;
        return;
#endif
        auto& prefs = engine::Runtime::Current().Prefs();
        this->_value = prefs.HasKey(this->_key) ? prefs.GetInt(this->_key, 0) != 0 : this->_defaultValue;
    }
    explicit operator bool() const { return this->Value(); }
};

template <class E, bool WithEvent>
class DebugEnumFieldT : public IDebugField<E, WithEvent> {
public:
    using IDebugField<E, WithEvent>::IDebugField;
    // Empty by design: enumeration switches are never stored nor restored.
    void Save(E) override {}
    void Load() override {}
    int CompareTo(E other) const { return static_cast<int>(this->_value) - static_cast<int>(other); }
    int CompareTo(const DebugEnumFieldT& other) const { return CompareTo(other.Value()); }
    operator E() const { return this->Value(); }
};

}  // namespace game
