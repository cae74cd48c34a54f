/*
 * Builds the top bar, keeps its four counters in step with the wallet and sends collected items
 * flying to the matching counter. Show refreshes the counters and hands over to the base screen,
 * whose before-show and after-hide hooks attach and detach the wallet handlers. An instance may
 * also be a resources wrapper, which passes Show on to the real bar and binds no shop clicks. The
 * bar can also be drawn into a texture together with the rest of the interface.
 */
#include "game/screens/UITopBarManager.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPicture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScreenSpace.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "game/core/AnimatorEventReceiver.h"
#include "game/rewards/TopBarAchievementButtonUI.h"
#include "game/core/ApplicationController.h"
#include "game/core/CrossSceneController.h"
#include "game/core/EVibrationMode.h"
#include "game/core/PlayerDataController.h"
#include "game/core/ScreenTool.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/TutorialController.h"
#include "game/screens/EButtonId.h"
#include "game/screens/CamerasController.h"
#include "game/screens/EScreenId.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/TopBarCounterBuild.h"
#include "game/screens/UITopBarCoins.h"
#include "game/screens/UITopBarEnergy.h"
#include "game/screens/UITopBarExp.h"
#include "game/screens/UITopBarGems.h"
#include "game/shop/EShopReason.h"
#include "game/shop/UIShopScreen.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units, from the top of the safe area.
constexpr float kBarHeight = 170;

}  // namespace

engine::GameObject* UITopBarManager::BuildTemplate(engine::GameObject* parent) {
    auto* root = ScreenBuild::Stretch("UITopBarManager", parent)->gameObject();
    // The root stays off until the canvas and all counter references are set, so the screen does
    // not come up half wired.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = RESOURCE.sortOrder;
    canvas->overrideSorting = true;

    auto* safe = ScreenBuild::Stretch("SafeArea", root);
    safe->gameObject()->AddComponent<engine::SafeArea>();
    auto* bar = ScreenBuild::Box("Bar", safe->gameObject(), {0.5f, 1}, {0, -kBarHeight / 2}, {1080, kBarHeight});
    // Anchors the bar to both top corners: a width of 0 then means the full width of the safe
    // area, and a centre at -85 with height 170 puts its upper edge at the top.
    bar->SetLayout({0, 1}, {1, 1}, {0, -kBarHeight / 2}, {0, kBarHeight});
    auto* back = bar->gameObject()->AddComponent<engine::Image>();
    back->sprite = "topbar";
    // The background must not catch taps meant for what lies behind it.
    back->raycastTarget = false;

    const TopBarCounterBuild::Counters counters = TopBarCounterBuild::Build(bar->gameObject());

    // The goals button waits off screen below the bar.
    TopBarAchievementButtonUI::Build(safe->gameObject(), kBarHeight);

    auto* screen = root->AddComponent<UITopBarManager>();
    screen->_mainSceneObject = root;
    screen->_topBarCanvas = canvas;
    screen->_coins = counters.coins;
    screen->_gems = counters.gems;
    screen->_energy = counters.energy;
    screen->_exp = counters.exp;
    root->SetActive(true);
    return root;
}

engine::TexturePtr UITopBarManager::RenderToRenderTexture(engine::TexturePtr texture) {
    if (!texture) texture = engine::CanvasPicture::MakeScreenTexture("TopBarRT");
    auto* cameras = CamerasController::Instance();
    const engine::Camera* camera = cameras ? cameras->GetCamera(CamerasController::ECameraType::UI) : nullptr;
    if (!camera) engine::Log::Warning("UITopBarManager -> RenderToRenderTexture -> no UI camera, only the bar is drawn");
    const engine::GameObject* own = gameObject();
    auto ownCanvas = [own](const engine::Canvas* canvas) {
        // Climbs from the canvas to the top of the hierarchy, so canvases nested under the bar
        // count as its own too.
        for (const engine::Transform* t = canvas->gameObject()->transform(); t; t = t->parent())
            if (t->gameObject() == own) return true;
        return false;
    };
    engine::CanvasPicture::Draw(
        *texture,
        [camera, ownCanvas](const engine::Canvas* canvas) {
            // The second test does not depend on the camera, so the bar is still drawn when there
            // is none.
            return (camera && canvas->EffectiveCamera() == camera) || ownCanvas(canvas);
        },
        nullptr);
    return texture;
}

void UITopBarManager::OnCreated() {
    IResourcesScreen::OnCreated();
    // Calls the base Show, not the override below, so the counters are not refreshed here. The bar
    // stays unshown when a location is to open at once.
    if (!CrossSceneController::ShowImmediateLocation()) IResourcesScreen::Show(true, false);
}

void UITopBarManager::Start() {
    if (IsResourcesWrapper()) return;
    // Only coins and gems lead to the shop from here; the energy and level widgets open their own
    // screens.
    if (auto* coins = _coins.get()) coins->onClick.Add(this, [this] { OpenShop(EInventoryItem::COINS); });
    if (auto* gems = _gems.get()) gems->onClick.Add(this, [this] { OpenShop(EInventoryItem::GEM); });
}

void UITopBarManager::OpenShop(EInventoryItem currency) {
    // Checked first, so a tap the tutorial refuses makes no sound or vibration and is not tracked.
    if (!TutorialController::CanOpenShop()) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light);
    AnalyticsController::TrackButtonClick(EScreenId::Gameplay, EButtonId::Shop, AnalyticsController::Flags::AppMetrica);
    UIShopScreen::Show(currency, EShopReason::tap, EShopReason::normal, true, false);
}

void UITopBarManager::Show(bool /*showSettings*/, bool /*moveShow*/) {
    if (IsResourcesWrapper()) {
        IResourcesScreen::Show(true, false);
        // Forwards only to a different instance that is not itself a wrapper, which keeps this
        // call from recursing.
        if (UITopBarManager* real = Instance(); real && real != this && !real->IsResourcesWrapper())
            real->Show(false, false);
        return;
    }
    if (auto* w = _gems.get()) w->Show();
    if (auto* w = _coins.get()) w->Show();
    if (auto* w = _energy.get()) w->Show();
    if (auto* w = _exp.get()) w->Show();
    IResourcesScreen::Show(true, false);
}

void UITopBarManager::Hide(bool /*animated*/, bool /*force*/) {
    // Hide can arrive while the screen is being torn down, when there is no object left to hide.
    if (IsDestroyed() || !gameObject()) return;
    IResourcesScreen::Hide(false, false);
}

void UITopBarManager::OnBeforeShow() {
    IResourcesScreen::OnBeforeShow();
    SubscribeEvents();
    set_ScreenState(EScreenState::OPENING);
}

void UITopBarManager::OnAfterShow() {
    IResourcesScreen::OnAfterShow();
    set_ScreenState(EScreenState::OPEN);
}

void UITopBarManager::OnAfterHide() {
    IResourcesScreen::OnAfterHide();
    UnsubscribeEvents();
    set_ScreenState(EScreenState::CLOSE);
}

void UITopBarManager::OnDestroyed() {
    IResourcesScreen::OnDestroyed();
    UnsubscribeEvents();
}

void UITopBarManager::SubscribeEvents() {
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    // The flag makes repeated calls harmless; without them being filtered, each change would reach
    // a widget twice. With no wallet it stays false, so a later show can try again.
    if (!wallet || _subscribed) return;
    _subscribed = true;
    auto bind = [](engine::Event<int, bool>& e, IUITopBarValue* w) {
        // The widget is both the handler's target and its key, which is what lets
        // UnsubscribeEvents remove it by pointer.
        if (w) e.Add(w, [w](int value, bool update) { w->OnChangeValue(value, update); });
    };
    bind(wallet->onChangeCoins, _coins.get());
    bind(wallet->onChangeEnergy, _energy.get());
    bind(wallet->onChangeGems, _gems.get());
    bind(wallet->onChangeExp, _exp.get());
}

void UITopBarManager::UnsubscribeEvents() {
    if (!_subscribed) return;
    // Cleared before the wallet check, so a wallet that is already gone does not leave the screen
    // marked as subscribed.
    _subscribed = false;
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    if (!wallet) return;
    for (engine::Event<int, bool>* e :
         {&wallet->onChangeCoins, &wallet->onChangeEnergy, &wallet->onChangeGems, &wallet->onChangeExp}) {
        // Takes every widget off every event, 16 pairs for the at most four that were bound, so
        // the pairing need not be repeated here. The casts give the list a single element type.
        for (IUITopBarValue* w : {static_cast<IUITopBarValue*>(_coins.get()), static_cast<IUITopBarValue*>(_energy.get()),
                                  static_cast<IUITopBarValue*>(_gems.get()), static_cast<IUITopBarValue*>(_exp.get())})
            if (w) e->Remove(w);
    }
}

void UITopBarManager::FlyInventoryItem(EInventoryItem item, int count, engine::Vector3 position, bool worldPos) {
    OnFlyInventoryItem.Invoke(item, count, position, worldPos);
    IUITopBarValue* widget = nullptr;
    switch (item) {
        case EInventoryItem::COINS: widget = _coins.get(); break;
        case EInventoryItem::GEM: widget = _gems.get(); break;
        case EInventoryItem::ENERGY: widget = _energy.get(); break;
        case EInventoryItem::EXP: widget = _exp.get(); break;
        default: return;
    }
    if (!widget) return;
    if (worldPos) {
        // World positions go to the widget unchanged.
        widget->EmitFlyingEffect(position, count, nullptr);
        return;
    }
    // A screen point: the bar's overlay canvas maps screen to world directly.
    const engine::Vector2 world =
        engine::ScreenSpace::ScreenToWorld({position.x, position.y}, static_cast<float>(ScreenTool::height()));
    // Only x and y are converted; z passes through as given.
    widget->EmitFlyingEffect({world.x, world.y, position.z}, count, nullptr);
}

void UITopBarManager::UpdateCoinsCount(float delay) {
    if (auto* coins = _coins.get()) coins->UpdateValueCount(delay);
}

void UITopBarManager::EmitFlyingCoins(engine::Vector3 position, int count) {
    // Takes a world position and goes straight to the widget, so OnFlyInventoryItem is not raised,
    // unlike in FlyInventoryItem.
    if (auto* coins = _coins.get()) coins->EmitFlyingEffect(position, count, nullptr);
}

}  // namespace game
