/*
 * Puts a spotlight on one interface control: a dark layer fades in, a copy of the control lies
 * above it under a transparent button, and a tap on that button fades the layer out again. Show
 * stores the text and the finish callback and makes the copy, ShowScreen and HideScreen run the
 * fades, and OnAfterHide destroys the copy. The screen state guards the order: Show is accepted
 * only in CLOSE, and a tap only in OPENING or OPEN. Both fades share one sequence member, so each
 * stops the previous one before it starts.
 */
#include "game/screens/UITutorScreen.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/AppEventsController.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UITutorInfoPanel.h"

namespace game {

namespace {
// The root canvas above a rectangle.
engine::Canvas* RootCanvasOf(engine::RectTransform* rect) {
    // The walk begins at the rectangle itself, so a canvas on the same object is found first. A
    // nested canvas is then resolved to its root, which lets two rectangles be compared by canvas
    // pointer.
    for (engine::Transform* t = rect; t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>()) return canvas->rootCanvas();
    return nullptr;
}
}  // namespace

void UITutorScreen::Show(engine::RectTransform* target, const std::string& text, InitAction initCallback,
                         Action finishCallback) {
    // A call on the resources wrapper is passed on to the loaded screen. Load runs only when the
    // slot is empty or holds this object or another wrapper. The check after it also stops the
    // forwarding from going round in circles between wrappers.
    if (IsResourcesWrapper()) {
        UITutorScreen* registered = ScreenSingletonSlot<UITutorScreen>::Registered();
        if (!registered || registered == this || registered->IsResourcesWrapper()) Load();
        UITutorScreen* real = Instance();
        if (!real || real->IsResourcesWrapper()) return;  // the load failed and said so
        real->Show(target, text, std::move(initCallback), std::move(finishCallback));
        return;
    }
    // A call made in any other state, or without a target, is dropped whole: the text stays as it
    // was and neither callback is kept or run.
    if (ScreenState() != EScreenState::CLOSE || !target) return;
    _finishCallback = std::move(finishCallback);
    // The text has to be in place before the screen starts to show, because ShowScreen fades the
    // panel in only when HasText holds. The instant hide gives that fade a hidden panel to start
    // from.
    if (auto* panel = _infoPanel.get()) {
        panel->SetText(text);
        panel->Hide(false);
    }
    IResourcesScreen::Show(true, false);
    engine::RectTransform* copy = CreateTargetItem(target);
    // The copy is null when there is no root for target items, so the callback has to cope with a
    // null argument.
    if (initCallback) initCallback(copy);
}

void UITutorScreen::OnBeforeShow() {
    IResourcesScreen::OnBeforeShow();
    AppEventsController::LogAction(EAppEvent::Popup_Enable);
    ShowScreen();
}

void UITutorScreen::OnAfterShow() { IResourcesScreen::OnAfterShow(); }

engine::RectTransform* UITutorScreen::CreateTargetItem(engine::RectTransform* target) {
    engine::RectTransform* root = _rootTargetItems.get();
    if (!root || !target) return nullptr;
    // Pending layout is carried out first, since the position and scale read next depend on the
    // target's final rectangle.
    engine::CanvasUpdateRegistry::Instance().PerformLayout();
    const engine::Vector3 position = GetPositionForTargetTransform(target, root);
    const engine::Vector3 scale = GetScaleForTargetTransform(target, root);
    engine::GameObject* copy = engine::GameObject::Instantiate(*target->gameObject(), root->gameObject());
    auto* rect = engine::RectTransform::Of(copy->transform());
    _createdRectTransform = engine::Ref<engine::RectTransform>(rect);
    // With both anchors at the centre, anchoredPosition is an offset from the middle of the
    // parent, the form in which the viewport calculation below gives its result.
    rect->set_anchorMin({0.5f, 0.5f});
    rect->set_anchorMax({0.5f, 0.5f});
    rect->set_anchoredPosition({position.x, position.y});
    rect->set_localScale(scale);
    if (auto* templ = _baseButton.get()) {
        engine::GameObject* buttonGo = engine::GameObject::Instantiate(*templ->gameObject(), copy);
        auto* buttonRect = engine::RectTransform::Of(buttonGo->transform());
        // Anchors from 0 to 1 with zero offsets stretch the button over the whole copy, whatever
        // its size. As the last sibling it lies above the copy's own children and takes the tap in
        // their place.
        buttonRect->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* button = buttonGo->GetComponent<engine::Button>();
        _createdButton = engine::Ref<engine::Button>(button);
        // The callback holds a Ref and tests it, so a click that arrives after the screen is gone
        // does nothing. The fade callbacks below do the same.
        engine::Ref<UITutorScreen> self(this);
        button->onClick.AddListener(this, [self] {
            if (self) self->OnButtonClick();
        });
        buttonRect->SetAsLastSibling();
        // The button template is kept inactive, so its clone has to be switched on.
        buttonGo->SetActive(true);
    }
    return rect;
}

engine::Vector3 UITutorScreen::GetPositionForTargetTransform(engine::RectTransform* positionTransform,
                                                             engine::RectTransform* targetTransform) {
    engine::Canvas* from = RootCanvasOf(positionTransform);
    engine::Canvas* to = RootCanvasOf(targetTransform);
    if (from && from == to) return positionTransform->position();
    // Through the viewport: where the control is on the screen, in the spotlight canvas's units
    // around its centre.
    const engine::Rect screen = engine::RectTransformUtility::GetScreenRect(positionTransform);
    const engine::Vector2 size = to ? engine::RectTransform::Of(to->transform())->rect().size() : engine::Vector2{};
    // The middle of the viewport is the fallback: with no canvas, or one without area on the
    // screen, the result is a zero offset and nothing is divided by zero.
    engine::Vector2 v{0.5f, 0.5f};
    if (auto* canvasRect = to ? engine::RectTransform::Of(to->transform()) : nullptr) {
        // Screen rectangles count y from the top and the canvas counts it upwards, hence the 1
        // minus. On a canvas of 1000 by 2000 units, a control centred three quarters across and
        // one quarter down gives v = (0.75, 0.75) and the offset (250, 500).
        const engine::Rect whole = engine::RectTransformUtility::GetScreenRect(canvasRect);
        if (whole.width > 0 && whole.height > 0)
            v = {(screen.center().x - whole.x) / whole.width, 1.f - (screen.center().y - whole.y) / whole.height};
    }
    return {(v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y, 0};
}

engine::Vector3 UITutorScreen::GetScaleForTargetTransform(engine::RectTransform* positionTransform,
                                                          engine::RectTransform* targetTransform) {
    const engine::Vector3 scale = positionTransform->localScale();
    // Two rectangles without a canvas compare equal here as well and keep their full scale, z
    // included.
    if (RootCanvasOf(positionTransform) == RootCanvasOf(targetTransform)) return scale;
    // The engine's cameras are orthographic: the scale carries over.
    return {scale.x, scale.y, 1};
}

void UITutorScreen::ShowScreen() {
    // A fade still running must stop first, or two tweens would write the same alpha and the older
    // callback could change the state later.
    _screenSequence.Kill(false);
    set_ScreenState(EScreenState::OPENING);
    engine::Image* fade = _fadeImage.get();
    if (fade) fade->color.a = 0;
    engine::Ref<engine::Image> ref(fade);
    engine::Ref<UITutorScreen> self(this);
    _screenSequence = engine::Tweens::NewSequence();
    _screenSequence.Append(engine::Tweens::Fade([ref] { return ref ? ref->color.a : 0.f; },
                                                [ref](float a) {
                                                    if (ref) ref->color.a = a;
                                                },
                                                _fadeValue, FadeTime, fade));
    _screenSequence.AppendCallback([self] {
        if (self) self->set_ScreenState(EScreenState::OPEN);
    });
    if (auto* panel = _infoPanel.get(); panel && panel->HasText()) panel->Show(true);
}

void UITutorScreen::OnButtonClick() {
    // OPENING is accepted too, so a tap can cut the fade-in short. HideScreen moves the state to
    // CLOSING at once, so a second tap ends here.
    if (ScreenState() != EScreenState::OPEN && ScreenState() != EScreenState::OPENING) return;
    HideScreen();
    if (_finishCallback) {
        // The member is emptied before the call, so the callback runs once even if it leads back
        // into this screen. It runs as the fade-out begins, not when it ends: the state is still
        // CLOSING, and a Show made from inside the callback is dropped.
        Action callback = std::move(_finishCallback);
        _finishCallback = nullptr;
        callback();
    }
}

void UITutorScreen::OnBeforeHide() {
    IResourcesScreen::OnBeforeHide();
    // The copy disappears at once while the dark layer fades. It is only switched off, because
    // this can run inside the click of the copy's own button; OnAfterHide destroys it.
    if (auto* copy = _createdRectTransform.get()) copy->gameObject()->SetActive(false);
    set_ScreenState(EScreenState::CLOSING);
}

void UITutorScreen::HideScreen() {
    OnBeforeHide();
    _screenSequence.Kill(false);
    engine::Image* fade = _fadeImage.get();
    engine::Ref<engine::Image> ref(fade);
    engine::Ref<UITutorScreen> self(this);
    _screenSequence = engine::Tweens::NewSequence();
    // The tween starts from the current alpha, so a tap halfway through the fade-in darkens no
    // further: from 0.4, say, it goes down to 0 over the full FadeTime.
    _screenSequence.Append(engine::Tweens::Fade([ref] { return ref ? ref->color.a : 0.f; },
                                                [ref](float a) {
                                                    if (ref) ref->color.a = a;
                                                },
                                                0, FadeTime, fade));
    _screenSequence.AppendCallback([self] {
        if (self) self->OnAfterHide();
    });
    if (auto* panel = _infoPanel.get(); panel && panel->HasText()) panel->Hide(true);
}

void UITutorScreen::OnAfterHide() {
    if (ShowEvent()) AppEventsController::LogAction(EAppEvent::Popup_Disable);
    IResourcesScreen::OnAfterHide();
    if (auto* copy = _createdRectTransform.get()) engine::GameObject::Destroy(copy->gameObject());
    _createdRectTransform = {};
    _createdButton = {};
    // CLOSE is what lets Show accept a new target, so it is set only after the old copy and its
    // references are dropped.
    set_ScreenState(EScreenState::CLOSE);
}

engine::GameObject* UITutorScreen::BuildTemplate(engine::GameObject* parent) {
    auto* root = ScreenBuild::Stretch("UITutorScreen", parent)->gameObject();
    // The tree stays inactive while it is put together and is switched on once the screen's
    // references are set.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = RESOURCE.sortOrder;
    canvas->overrideSorting = true;
    // The dark layer takes every tap but the one on the copy.
    auto* shade = ScreenBuild::Stretch("Fade", root)->gameObject()->AddComponent<engine::Image>();
    shade->sprite = "tutor_shade";
    shade->color = {0, 0, 0, 0};
    // Created after the shade, so the copies placed under it lie above the dark layer.
    auto* targets = ScreenBuild::Stretch("Targets", root);
    auto* buttonGo = ScreenBuild::Stretch("BaseButton", root)->gameObject();
    auto* buttonImage = buttonGo->AddComponent<engine::Image>();
    // With zero alpha the button adds nothing to the look of the control it covers.
    buttonImage->color = {0, 0, 0, 0};
    auto* button = buttonGo->AddComponent<engine::Button>();
    buttonGo->SetActive(false);
    auto* panel = UITutorInfoPanel::Build(root);

    auto* screen = root->AddComponent<UITutorScreen>();
    screen->_mainSceneObject = root;
    screen->_mainCanvas = canvas;
    screen->_fadeImage = shade;
    screen->_rootTargetItems = targets;
    screen->_baseButton = button;
    screen->_infoPanel = panel;
    root->SetActive(true);
    return root;
}

}  // namespace game
