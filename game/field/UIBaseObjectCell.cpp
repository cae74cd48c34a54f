/*
 * Shows one field object at a time through optional scene parts and follows it through three of
 * its events: release, capacity change and mark. Initialize swaps the object: it drops the old
 * subscriptions, stores the new pointer with a weak reference to its life, subscribes and redraws.
 * Taps and releases leave through the two delegates the owner assigned. Stored object pointers are
 * read through Alive, so a view that outlasts a shared object sees null instead of freed memory.
 */
#include "game/field/UIBaseObjectCell.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/dev/DebugProperties.h"
#include "game/field/FieldObjectCell.h"

namespace game {

namespace {
// The developer tools are on: the generators' capacity and reload texts are shown.
bool DevOverlayActive() { return DebugProperties::IsEnableByDefault(); }

void Show(engine::Component* c, bool on) {
    if (c && c->gameObject()) c->gameObject()->SetActive(on);
}
}  // namespace

UIBaseObjectCell::UIBaseObjectCell(const UIBaseObjectCell& o) : ClonableComponent(o) {
    // A copy takes the scene references only: it shows nothing and is told nothing until it is
    // initialised.
    engine::CopyCloneRefs(*this, o);
}

UIBaseObjectCell::~UIBaseObjectCell() = default;

void UIBaseObjectCell::OnPointerClick(engine::PointerEventData&) { Clicked(); }

// Both engine callbacks go through virtual hooks; a subclass that overrides OnDestroyed must call
// the base, or its handlers stay on the object.
void UIBaseObjectCell::Awake() { OnCreated(); }
void UIBaseObjectCell::OnDestroy() { OnDestroyed(); }

void UIBaseObjectCell::OnCreated() { _rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>()); }
void UIBaseObjectCell::OnDestroyed() { UnsubscribeOnEvents(); }

engine::RectTransform* UIBaseObjectCell::ViewRect() {
    // Fetched on demand as well, so the rect is there for callers that come before Awake.
    if (!_rectTransform) _rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    return _rectTransform.get();
}

void UIBaseObjectCell::Initialize(GetSpriteDelegate getSprite, FieldObjectCell* obj) {
    UnsubscribeOnEvents();
    if (_bubbleObject) _bubbleObject->SetActive(false);
    _fieldObjectCell = obj;
    _fieldObjectLife = obj ? obj->weak_from_this() : std::weak_ptr<FieldObjectCell>();
    // An object that no shared_ptr owns gives an expired weak pointer from the start. The flag
    // records this, so Alive does not take such an object for a freed one; its owner must then
    // keep it alive as long as the view uses it.
    _fieldObjectShared = obj && !_fieldObjectLife.expired();
    _getSprite = std::move(getSprite);
    // Once more against the new object, so a second Initialize with the same one keeps one subscription.
    UnsubscribeOnEvents();
    SubscribeOnEvents();
    UpdateView();
    FieldObjectCellOnCurrentCapChanged();
    OnSetMark(obj && obj->MarkStatus());
}

FieldObjectCell* UIBaseObjectCell::Alive(FieldObjectCell* obj, const std::weak_ptr<FieldObjectCell>& life,
                                         bool shared) const {
    if (!obj) return nullptr;
    return shared && life.expired() ? nullptr : obj;
}

std::string UIBaseObjectCell::IconSprite() const {
    FieldObjectCell* obj = GetFieldObjectCell();
    if (!obj || !_getSprite) return {};
    return _getSprite(obj->IconPath());
}

// Active and available shows the icon, available but not active shows the locked image, and not
// available hides both.
void UIBaseObjectCell::UpdateView() {
    FieldObjectCell* obj = GetFieldObjectCell();
    const std::string sprite = IconSprite();
    if (_iconImage) {
        _iconImage->sprite = sprite;
        Show(_iconImage.get(), obj && obj->Active && obj->Available);
    }
    if (_inactiveImage) {
        const bool locked = obj && obj->Available && !obj->Active;
        Show(_inactiveImage.get(), locked);
        if (locked) _inactiveImage->sprite = sprite;
    }
    const bool gen = obj && obj->IsGen();
    // With the developer tools on, a generator with CurrentCap 0 shows this text and one with 3
    // hides it.
    if (_reloadingTime) Show(_reloadingTime.get(), gen && obj->CurrentCap <= 0 && DevOverlayActive());
    if (_currentCapText) Show(_currentCapText.get(), gen && DevOverlayActive());
    if (gen) FieldObjectCellOnCurrentCapChanged();
}

void UIBaseObjectCell::FieldObjectCellOnCurrentCapChanged() {
    if (!_currentCapText) return;
    FieldObjectCell* obj = GetFieldObjectCell();
    _currentCapText->text = obj ? std::to_string(obj->CurrentCap) : std::string("-");
}

void UIBaseObjectCell::OnSetMark(bool active) {
    if (_markObject) _markObject->SetActive(active);
}

void UIBaseObjectCell::Clicked() {
    if (_onClickDelegate) _onClickDelegate(this);
}

void UIBaseObjectCell::OnRelease() { Release(); }

void UIBaseObjectCell::Release() {
    // The delegate may hand this view to a pool but must not destroy it: the line below still uses
    // the view.
    if (_releaseObject) _releaseObject(this);
    UnsubscribeOnEvents();
}

void UIBaseObjectCell::SubscribeOnEvents() {
    FieldObjectCell* obj = GetFieldObjectCell();
    if (!obj) return;
    obj->OnRelease.Add(this, &UIBaseObjectCell::OnRelease);
    obj->OnCurrentCapChanged.Add(this, &UIBaseObjectCell::FieldObjectCellOnCurrentCapChanged);
    obj->OnSetMark.Add(this, &UIBaseObjectCell::OnSetMark);
    // Remembers where the handlers went, so they can be removed after _fieldObjectCell has moved
    // on to another object.
    _subscribedTo = obj;
    _subscribedLife = _fieldObjectLife;
    _subscribedShared = _fieldObjectShared;
}

void UIBaseObjectCell::UnsubscribeOnEvents() {
    // The shown object and the one subscribed to last (they differ while a view changes objects).
    for (FieldObjectCell* obj : {GetFieldObjectCell(), Alive(_subscribedTo, _subscribedLife, _subscribedShared)}) {
        // Both entries are often the same object; the second pass then has nothing left to remove.
        if (!obj) continue;
        obj->OnRelease.Remove(this, &UIBaseObjectCell::OnRelease);
        obj->OnCurrentCapChanged.Remove(this, &UIBaseObjectCell::FieldObjectCellOnCurrentCapChanged);
        obj->OnSetMark.Remove(this, &UIBaseObjectCell::OnSetMark);
    }
    _subscribedTo = nullptr;
    _subscribedLife.reset();
    _subscribedShared = false;
}

void UIBaseObjectCell::BuildStripParts(engine::GameObject* root) {
    auto* icon = engine::RectTransform::Create("Icon", root);
    icon->SetLayout({0.1f, 0.1f}, {0.9f, 0.9f}, {0, 0}, {0, 0});
    auto* iconImage = icon->gameObject()->AddComponent<engine::Image>();
    iconImage->preserveAspect = true;
    // The pictures take no pointer hits, so a tap on them is left to the objects behind.
    iconImage->raycastTarget = false;

    auto* locked = engine::RectTransform::Create("Locked", root);
    locked->SetLayout({0.1f, 0.1f}, {0.9f, 0.9f}, {0, 0}, {0, 0});
    auto* lockedImage = locked->gameObject()->AddComponent<engine::Image>();
    lockedImage->preserveAspect = true;
    lockedImage->raycastTarget = false;
    lockedImage->color = engine::Color(0.45f, 0.45f, 0.45f, 1);
    locked->gameObject()->SetActive(false);

    auto* mark = engine::RectTransform::Create("Mark", root);
    // The offset is half the size, 18 of 36, so with a centred pivot the mark sits flush in the
    // root's corner.
    mark->SetLayout({1, 1}, {1, 1}, {-18, -18}, {36, 36});
    auto* markImage = mark->gameObject()->AddComponent<engine::Image>();
    markImage->sprite = "strip_quest_mark";
    markImage->raycastTarget = false;
    mark->gameObject()->SetActive(false);

    _iconImage = iconImage;
    _inactiveImage = lockedImage;
    _markObject = mark->gameObject();
}

}  // namespace game
