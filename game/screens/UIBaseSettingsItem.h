#pragma once
// One value of the settings popup: the owner hands in how to read and store it, and every value set
// through the item reaches the owner's setter.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

template <class T>
class UIBaseSettingsItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> _sceneObject;
    T Value{};
    engine::Event<T> onValueChange;

    virtual void Initialize(std::function<T()> getValue, std::function<void(T)> setValue) {
        _getValue = std::move(getValue);
        _setValue = std::move(setValue);
    }
    virtual void UpdateValue() { SetValue(LoadValue()); }
    virtual void SetValue(T value) {
        Value = value;
        OnValueChange();
        SaveValue(value);
    }
    virtual void SetActive(bool active) {
        engine::GameObject* go = _sceneObject ? _sceneObject.get() : gameObject();
        if (go && go->activeSelf() != active) go->SetActive(active);
    }
    virtual void OnValueChange() { onValueChange.Invoke(Value); }
    virtual T LoadValue() { return _getValue ? _getValue() : T{}; }
    virtual void SaveValue(T value) {
        if (_setValue) _setValue(value);
    }

protected:
    std::function<T()> _getValue;
    std::function<void(T)> _setValue;
};

}  // namespace game
