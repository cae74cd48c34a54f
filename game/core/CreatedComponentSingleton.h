#pragma once
// Base of a self-creating component: on first access (unless the application is quitting) a new
// scene object named after the type is made with the component.
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "game/core/ComponentSingletonBase.h"

namespace game {

template <class T>
class CreatedComponentSingleton : public ComponentSingletonBase<T> {
public:
    static T* Instance() {
        if (!engine::Runtime::HasCurrent()) return nullptr;
        auto& slot = ComponentSlot<T>();
        ComponentSingletonBase<T>::FindInstance();
        if (!slot.instance && !slot.IsQuit) {
            engine::GameObject* go = engine::GameObject::Create(engine::ShortTypeName<T>());
            T* made = go->AddComponent<T>();  // its wake registers it
            if (!slot.instance) slot.instance = engine::Ref<T>(made);
        }
        return slot.instance.get();
    }
    static void CreateInstance() {
        T* inst = Instance();
        ComponentSlot<T>().instance = engine::Ref<T>(inst);
        engine::Log::Info("{0} -> CreateInstance -> Instance = {1}", engine::ShortTypeName<T>(),
                          inst ? inst->name() + " (" + engine::ShortTypeName<T>() + ")" : std::string("null"));
    }
};

}  // namespace game
