#pragma once
// One object a quest row asks for: its icon, a tick when the player owns one (on the field or in
// the backpack), the missing marker otherwise, and a greyed look while the quest is not available.
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class UIUpgradesObjectCell : public engine::ClonableComponent<UIUpgradesObjectCell> {
public:
    UIUpgradesObjectCell() = default;
    UIUpgradesObjectCell(const UIUpgradesObjectCell& o);

    // Set by the builder.
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Image> _backImage;
    engine::Ref<engine::Image> _maskImage;
    std::string _activeBackSprite;
    std::string _inactiveBackSprite;
    engine::Ref<engine::GameObject> _markObject;
    engine::Ref<engine::GameObject> _01Object;

    void Initialize(const std::string& objectId, bool found);
    void Initialize(const std::string& objectId, bool found, bool active);
    const std::string& ObjectId() const { return _objectId; }

    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = UIUpgradesObjectCell;
        return std::tuple{&T::_icon, &T::_backImage, &T::_maskImage, &T::_markObject, &T::_01Object};
    }

    // A cell of `size` under `parent`.
    static UIUpgradesObjectCell* Build(const std::string& name, engine::GameObject* parent, float size);

private:
    std::string _objectId;
};

}  // namespace game
