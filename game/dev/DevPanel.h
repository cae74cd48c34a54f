#pragma once
// Stand-in: what the developer overlay's panels share: Initialize registers the panel's drawing
// with the overlay under its tab. The panels' contents come with the developer tools.
#include "engine/core/TypeName.h"
#include "game/core/CreatedSingleton.h"
#include "game/dev/EDevGroup.h"
#include "game/dev/GUIDevController.h"

namespace game {

template <class T, EDevGroup Group>
class DevPanel : public CreatedSingleton<T> {
public:
    static constexpr EDevGroup DevGroup = Group;
    // Needs the overlay; without one there is nothing to register with.
    void Initialize() {
        auto* overlay = GUIDevController::Instance();
        if (!overlay) return;
        overlay->AddDevMethod(Group, engine::ShortTypeName<T>(), [] {});
    }
};

}  // namespace game
