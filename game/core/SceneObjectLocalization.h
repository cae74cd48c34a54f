#pragma once
// Shows the one of several language-specific scene objects that matches the current language.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/ELanguage.h"

namespace game {

class SceneObjectLocalization : public engine::Component {
public:
    std::map<ELanguage, engine::Ref<engine::GameObject>> objects;

    void Start() override { OnChangeLocalization(); }
    void OnChangeLocalization();
    virtual void SetLanguage(ELanguage language);
};

}  // namespace game
