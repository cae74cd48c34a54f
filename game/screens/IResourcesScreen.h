#pragma once
// A full screen that may be a placeholder: with a resource path it stands in for the real screen,
// which is built from the template at that path on the first Show.
#include <string>

#include "game/screens/ResourcesPlaceholder.h"
#include "game/screens/ScreenSingleton.h"

namespace game {

template <class T>
class IResourcesScreen : public ResourcesPlaceholder<T, ScreenSingleton<T>> {
public:
    T* Load() { return LoadScreenTemplate<T>(this->gameObject(), this->_resourcesPath, "IResourcesScreen"); }
};

}  // namespace game
