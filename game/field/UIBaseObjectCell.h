#pragma once
// Base of every object view (field and backpack): icon, locked look, capacity text, quest mark, and
// the click and release delegates the owner hands in.
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class FieldObjectCell;

class UIBaseObjectCell : public engine::ClonableComponent<UIBaseObjectCell>, public engine::IPointerClickHandler {
public:
    // Icon path -> sprite name; empty = none.
    using GetSpriteDelegate = std::function<std::string(const std::string&)>;
    using OnClickDelegate = std::function<void(UIBaseObjectCell*)>;
    using ReleaseObjectDelegate = std::function<void(UIBaseObjectCell*)>;

    UIBaseObjectCell() = default;
    UIBaseObjectCell(const UIBaseObjectCell& o);
    ~UIBaseObjectCell() override;

    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = UIBaseObjectCell;
        return std::tuple{&T::_iconImage, &T::_currentCapText, &T::_reloadingTime, &T::_inactiveImage,
                          &T::_unavailableImage, &T::_markObject, &T::_bubbleObject, &T::_bubbleTransform,
                          &T::_bubbleImage, &T::_rectTransform};
    }

    void OnPointerClick(engine::PointerEventData& eventData) override;

    void Initialize(GetSpriteDelegate getSprite, FieldObjectCell* obj);
    // The backpack cells' common parts under `root` (icon, greyed locked icon, quest mark), bound
    // to this view.
    void BuildStripParts(engine::GameObject* root);

    virtual void UpdateView();
    virtual void Clicked();
    virtual void OnRelease();
    virtual void Release();
    virtual void SubscribeOnEvents();
    virtual void UnsubscribeOnEvents();

    void OnSetMark(bool active);
    // The capacity text: the object's CurrentCap, "-" without an object.
    void FieldObjectCellOnCurrentCapChanged();

    FieldObjectCell* GetFieldObjectCell() const { return Alive(_fieldObjectCell, _fieldObjectLife, _fieldObjectShared); }
    engine::RectTransform* ViewRect();

    void Awake() override;
    void OnDestroy() override;

    // Scene references, set by the template builder (copies remap them).
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Text> _currentCapText;
    engine::Ref<engine::Text> _reloadingTime;
    engine::Ref<engine::Image> _inactiveImage;
    engine::Ref<engine::Image> _unavailableImage;
    engine::Ref<engine::GameObject> _markObject;
    engine::Ref<engine::GameObject> _bubbleObject;
    engine::Ref<engine::Transform> _bubbleTransform;
    engine::Ref<engine::Image> _bubbleImage;

    OnClickDelegate _onClickDelegate;
    ReleaseObjectDelegate _releaseObject;

protected:
    virtual void OnCreated();
    virtual void OnDestroyed();
    // The sprite of the shown object's icon, empty when there is none.
    std::string IconSprite() const;

    engine::Ref<engine::RectTransform> _rectTransform;
    // The shown object while it lives (objects of the store are shared; a freed one reads null).
    FieldObjectCell* Alive(FieldObjectCell* obj, const std::weak_ptr<FieldObjectCell>& life, bool shared) const;

    FieldObjectCell* _fieldObjectCell = nullptr;
    GetSpriteDelegate _getSprite;
    std::weak_ptr<FieldObjectCell> _fieldObjectLife;
    bool _fieldObjectShared = false;
    // The object this view is subscribed to (may differ from the shown one between calls).
    FieldObjectCell* _subscribedTo = nullptr;
    std::weak_ptr<FieldObjectCell> _subscribedLife;
    bool _subscribedShared = false;
};

}  // namespace game
