#pragma once
// Loading the real screen of a placeholder: the template at the path is built as a child of the
// placeholder and registered as the type's instance.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/screens/ScreenSingletonSlot.h"

namespace game {

template <class T>
T* LoadScreenTemplate(engine::GameObject* placeholder, const std::string& path, const char* className) {
    engine::GameObject* go = engine::Runtime::Current().Assets().Instantiate(path, placeholder);
    T* screen = go ? go->GetComponentInChildren<T>(true) : nullptr;
    if (!screen) {
        engine::Log::Error("{0} -> Load -> no screen template at '{1}'", className, path);
        if (go) engine::GameObject::Destroy(go);
        return nullptr;
    }
    ScreenSingletonSlot<T>::Register(screen);
    return screen;
}

}  // namespace game
