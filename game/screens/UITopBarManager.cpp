#include "game/screens/UITopBarManager.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleEmitter.h"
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
#include "game/screens/FlyingParticlesController.h"
#include "game/screens/ParticlesTarget.h"
#include "game/screens/ScreenBuild.h"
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
constexpr float kSlotY = -85;
constexpr engine::Vector2 kSlotSize{240, 92};
constexpr float kIcon = 100;
constexpr float kIconX = 36;    // icon centre from the slot's left edge
constexpr float kPlusX = -34;   // plus button centre from the slot's right edge
constexpr int kValueSize = 46;
constexpr engine::Color kValueColor{1, 1, 1, 1};
constexpr engine::Color kTimerColor{0.80f, 0.90f, 1.0f, 1};
// Slot centres from the left edge: level, energy, coins, gems.
constexpr float kLevelX = 135, kEnergyX = 400, kCoinsX = 665, kGemsX = 930;

std::shared_ptr<const engine::AnimatorController> CounterAnimation() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "TopBarCounter";
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    engine::AnimatorState play;
    play.name = "Play";
    play.length = 0.35f;
    play.events.push_back({1.f, "Invoke", "finish"});
    play.curves.push_back({"scale", engine::AnimationCurve::Linear({{0, 1}, {0.4f, 1.22f}, {1, 1}})});
    c->states = {idle, play};
    c->defaultState = "Idle";
    return c;
}

// The particles of one counter: a burst that the target pulls to the icon.
ParticlesTarget* MakeParticles(engine::GameObject* parent, const std::string& sprite) {
    auto* rect = ScreenBuild::Box("FlyParticles", parent, {0.5f, 0.5f}, {0, 0}, {10, 10});
    engine::GameObject* go = rect->gameObject();
    auto* emitter = go->AddComponent<engine::ParticleEmitter>();
    emitter->looping = false;
    emitter->playOnAwake = false;
    emitter->duration = 0.6f;
    emitter->startLifetime = engine::ParticleRange(0.9f, 1.1f);
    emitter->startSpeed = engine::ParticleRange(180, 420);
    emitter->startSize = engine::ParticleRange(34, 44);
    emitter->rateOverTime = 0;
    emitter->bursts = {{0, 1, 1, 0.008f}};  // 50 particles leave within 0.4 s
    emitter->simulationSpace = engine::ParticleSimulationSpace::World;
    emitter->sprite = sprite;
    go->AddComponent<engine::UIParticles>();
    auto* target = go->AddComponent<ParticlesTarget>();
    target->particleSystem = emitter;
    go->SetActive(false);
    return target;
}

template <class W>
W* MakeCounter(const std::string& name, engine::GameObject* bar, float x, const std::string& icon,
               const std::string& particle, bool plus) {
    auto* slot = ScreenBuild::Picture(name, bar, {0, 1}, {x, kSlotY}, kSlotSize, "topbar_slot");
    slot->raycastTarget = true;  // the whole slot is the counter's button
    engine::GameObject* go = slot->gameObject();
    auto* iconImage = ScreenBuild::Picture("Icon", go, {0, 0.5f}, {kIconX, 0}, {kIcon, kIcon}, icon);
    auto* value = ScreenBuild::Box("Value", go, {0.5f, 0.5f}, {plus ? 6.f : 30.f, 0}, {120, 80});
    auto* valueText = ScreenBuild::Label(value->gameObject(), "0", kValueSize, kValueColor);
    auto* button = go->AddComponent<engine::Button>();
    if (plus) ScreenBuild::Picture("Plus", go, {1, 0.5f}, {kPlusX, 0}, {52, 52}, "button_plus");
    auto* add = ScreenBuild::Box("AddCount", go, {0.5f, 0.5f}, {0, -180}, {200, 70});
    auto* addText = ScreenBuild::Label(add->gameObject(), "", 44, {1, 1, 1, 1});
    add->gameObject()->SetActive(false);

    auto* animatorGo = iconImage->gameObject();
    auto* animator = animatorGo->AddComponent<engine::Animator>();
    animator->SetController(CounterAnimation());
    engine::Ref<engine::Transform> iconRef(iconImage->transform());
    animator->BindProperty("scale", [iconRef](float s) {
        if (iconRef) iconRef->set_localScale({s, s, 1});
    });
    animator->set_enabled(false);
    auto* receiver = animatorGo->AddComponent<AnimatorEventReceiver>();

    auto* fly = go->AddComponent<FlyingParticlesController>();
    fly->_particlesTarget = MakeParticles(go, particle);
    fly->_flyTarget = iconImage->transform();

    auto* widget = go->AddComponent<W>();
    widget->_valueText = valueText;
    widget->_sourceFlyParticles = fly;
    widget->_openShopButton = button;
    widget->_animator = animator;
    widget->_animatorEventReceiver = receiver;
    widget->_addCoinsText = addText;
    return widget;
}

}  // namespace

engine::GameObject* UITopBarManager::BuildTemplate(engine::GameObject* parent) {
    auto* root = ScreenBuild::Stretch("UITopBarManager", parent)->gameObject();
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = RESOURCE.sortOrder;
    canvas->overrideSorting = true;

    auto* safe = ScreenBuild::Stretch("SafeArea", root);
    safe->gameObject()->AddComponent<engine::SafeArea>();
    auto* bar = ScreenBuild::Box("Bar", safe->gameObject(), {0.5f, 1}, {0, -kBarHeight / 2}, {1080, kBarHeight});
    bar->SetLayout({0, 1}, {1, 1}, {0, -kBarHeight / 2}, {0, kBarHeight});
    auto* back = bar->gameObject()->AddComponent<engine::Image>();
    back->sprite = "topbar";
    back->raycastTarget = false;

    auto* coins = MakeCounter<UITopBarCoins>("Coins", bar->gameObject(), kCoinsX, "icon_coin", "coin", true);
    auto* gems = MakeCounter<UITopBarGems>("Gems", bar->gameObject(), kGemsX, "icon_gem", "gem", true);
    auto* energy = MakeCounter<UITopBarEnergy>("Energy", bar->gameObject(), kEnergyX, "icon_energy", "energy", true);
    auto* timer = ScreenBuild::Box("Timer", energy->gameObject(), {0.5f, 0}, {6, -24}, {170, 44});
    energy->_timerText = ScreenBuild::Label(timer->gameObject(), "", 34, kTimerColor);

    auto* exp = MakeCounter<UITopBarExp>("Exp", bar->gameObject(), kLevelX, "icon_exp", "exp", false);
    engine::GameObject* expGo = exp->gameObject();
    // The level number sits on the star; the bar to its right fills toward the next level.
    exp->_valueText->gameObject()->SetActive(false);
    exp->_levelText = ScreenBuild::Label(expGo->transform()->Find("Icon")->gameObject(), "1", 40, {0.35f, 0.2f, 0.02f, 1});
    auto* barBack = ScreenBuild::Picture("ExpBar", expGo, {0.5f, 0.5f}, {12, 0}, {110, 28}, "bar_bg");
    auto* fill = ScreenBuild::Picture("Fill", barBack->gameObject(), {0.5f, 0.5f}, {0, 0}, {110, 28}, "bar_fill_gold");
    fill->type = engine::ImageFill::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    exp->_fillImage = fill;
    auto* giftAnchor = ScreenBuild::Box("GiftAnchor", expGo, {1, 0.5f}, {-30, 0}, {64, 64});
    auto* gift = ScreenBuild::Picture("Gift", giftAnchor->gameObject(), {0.5f, 0.5f}, {0, 0}, {64, 64}, "gift");
    exp->_giftTransform = gift->rectTransform();
    auto* glow = ScreenBuild::Picture("GiftGlow", gift->gameObject(), {0.5f, 0.5f}, {0, 0}, {100, 100}, "circle",
                                      {1, 0.9f, 0.4f, 0.35f});
    glow->gameObject()->SetActive(false);
    exp->_expAnim = glow->gameObject();

    // The goals button waits off screen below the bar.
    TopBarAchievementButtonUI::Build(safe->gameObject(), kBarHeight);

    auto* screen = root->AddComponent<UITopBarManager>();
    screen->_mainSceneObject = root;
    screen->_topBarCanvas = canvas;
    screen->_coins = coins;
    screen->_gems = gems;
    screen->_energy = energy;
    screen->_exp = exp;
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
        for (const engine::Transform* t = canvas->gameObject()->transform(); t; t = t->parent())
            if (t->gameObject() == own) return true;
        return false;
    };
    engine::CanvasPicture::Draw(
        *texture,
        [camera, ownCanvas](const engine::Canvas* canvas) {
            return (camera && canvas->EffectiveCamera() == camera) || ownCanvas(canvas);
        },
        nullptr);
    return texture;
}

void UITopBarManager::OnCreated() {
    IResourcesScreen::OnCreated();
    if (!CrossSceneController::ShowImmediateLocation()) IResourcesScreen::Show(true, false);
}

void UITopBarManager::Start() {
    if (IsResourcesWrapper()) return;
    if (auto* coins = _coins.get()) coins->onClick.Add(this, [this] { OpenShop(EInventoryItem::COINS); });
    if (auto* gems = _gems.get()) gems->onClick.Add(this, [this] { OpenShop(EInventoryItem::GEM); });
}

void UITopBarManager::OpenShop(EInventoryItem currency) {
    if (!TutorialController::CanOpenShop()) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light);
    AnalyticsController::TrackButtonClick(EScreenId::Gameplay, EButtonId::Shop, AnalyticsController::Flags::AppMetrica);
    UIShopScreen::Show(currency, EShopReason::tap, EShopReason::normal, true, false);
}

void UITopBarManager::Show(bool /*showSettings*/, bool /*moveShow*/) {
    if (IsResourcesWrapper()) {
        IResourcesScreen::Show(true, false);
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
    if (!wallet || _subscribed) return;
    _subscribed = true;
    auto bind = [](engine::Event<int, bool>& e, IUITopBarValue* w) {
        if (w) e.Add(w, [w](int value, bool update) { w->OnChangeValue(value, update); });
    };
    bind(wallet->onChangeCoins, _coins.get());
    bind(wallet->onChangeEnergy, _energy.get());
    bind(wallet->onChangeGems, _gems.get());
    bind(wallet->onChangeExp, _exp.get());
}

void UITopBarManager::UnsubscribeEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    if (!wallet) return;
    for (engine::Event<int, bool>* e :
         {&wallet->onChangeCoins, &wallet->onChangeEnergy, &wallet->onChangeGems, &wallet->onChangeExp}) {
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
        widget->EmitFlyingEffect(position, count, nullptr);
        return;
    }
    // A screen point: the bar's overlay canvas maps screen to world directly.
    const engine::Vector2 world =
        engine::ScreenSpace::ScreenToWorld({position.x, position.y}, static_cast<float>(ScreenTool::height()));
    widget->EmitFlyingEffect({world.x, world.y, position.z}, count, nullptr);
}

void UITopBarManager::UpdateCoinsCount(float delay) {
    if (auto* coins = _coins.get()) coins->UpdateValueCount(delay);
}

void UITopBarManager::EmitFlyingCoins(engine::Vector3 position, int count) {
    if (auto* coins = _coins.get()) coins->EmitFlyingEffect(position, count, nullptr);
}

}  // namespace game
