/*
 * Assembles counters in code rather than from a prefab. Build calls MakeCounter once per widget
 * type; that lays out the slot, hangs an animator on the icon, attaches the particle rig from
 * MakeParticles and finally adds the widget and hands it the pieces. Build then adds what energy
 * and experience have beyond the common parts. Animator, gain label and particles start switched
 * off, so a fresh bar is still until something turns them on. The returned pointers refer to
 * components living under the bar's object.
 */
#include "game/screens/TopBarCounterBuild.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "game/core/AnimatorEventReceiver.h"
#include "game/screens/FlyingParticlesController.h"
#include "game/screens/ParticlesTarget.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UITopBarCoins.h"
#include "game/screens/UITopBarEnergy.h"
#include "game/screens/UITopBarExp.h"
#include "game/screens/UITopBarGems.h"

namespace game {

// Two states with no transition between them: the animator rests in Idle, and Play has to be
// started by name. Each call makes a new controller, so the counters don't share one.
std::shared_ptr<const engine::AnimatorController> TopBarCounterBuild::CounterAnimation() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "TopBarCounter";
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    engine::AnimatorState play;
    play.name = "Play";
    play.length = 0.35f;
    // The event sits at the same point, 1, as the last scale key, so "finish" is raised when the
    // icon is back at its normal size.
    play.events.push_back({1.f, "Invoke", "finish"});
    // Starts and ends at 1 with a peak of 1.22 at 0.4, a quick swell and slower return that leaves
    // no leftover scale.
    play.curves.push_back({"scale", engine::AnimationCurve::Linear({{0, 1}, {0.4f, 1.22f}, {1, 1}})});
    c->states = {idle, play};
    c->defaultState = "Idle";
    return c;
}

// Builds the emitter on a small box at the centre of the counter. Looping and play-on-awake are
// off and the steady rate is 0, so the burst is the one source of particles and activating the
// object doesn't start it by itself.
ParticlesTarget* TopBarCounterBuild::MakeParticles(engine::GameObject* parent, const std::string& sprite) {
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
    // In world space, particles already in flight don't follow the emitter's object when it moves.
    emitter->simulationSpace = engine::ParticleSimulationSpace::World;
    emitter->sprite = sprite;
    go->AddComponent<engine::UIParticles>();
    auto* target = go->AddComponent<ParticlesTarget>();
    target->particleSystem = emitter;
    go->SetActive(false);
    return target;
}

// W must have the six fields assigned at the end. The template is defined in this source file,
// which works because its only uses are in Build below.
template <class W>
W* TopBarCounterBuild::MakeCounter(const std::string& name, engine::GameObject* bar, float x, const std::string& icon,
               const std::string& particle, bool plus) {
    auto* slot = ScreenBuild::Picture(name, bar, {0, 1}, {x, SlotY}, SlotSize, "topbar_slot");
    slot->raycastTarget = true;  // the whole slot is the counter's button
    engine::GameObject* go = slot->gameObject();
    auto* iconImage = ScreenBuild::Picture("Icon", go, {0, 0.5f}, {IconX, 0}, {Icon, Icon}, icon);
    // Without a plus button the value moves right, its centre 30 instead of 6 units from the
    // slot's middle, into the room the button would take.
    auto* value = ScreenBuild::Box("Value", go, {0.5f, 0.5f}, {plus ? 6.f : 30.f, 0}, {120, 80});
    auto* valueText = ScreenBuild::Label(value->gameObject(), "0", ValueSize, ValueColor);
    auto* button = go->AddComponent<engine::Button>();
    if (plus) ScreenBuild::Picture("Plus", go, {1, 0.5f}, {PlusX, 0}, {52, 52}, "button_plus");
    // The gain label hangs 180 units below the slot's centre and stays hidden while there is no
    // gain to show.
    auto* add = ScreenBuild::Box("AddCount", go, {0.5f, 0.5f}, {0, -180}, {200, 70});
    auto* addText = ScreenBuild::Label(add->gameObject(), "", 44, {1, 1, 1, 1});
    add->gameObject()->SetActive(false);

    auto* animatorGo = iconImage->gameObject();
    auto* animator = animatorGo->AddComponent<engine::Animator>();
    animator->SetController(CounterAnimation());
    // The closure holds a checked handle, not a raw pointer, so a scale update after the icon is
    // destroyed does nothing.
    engine::Ref<engine::Transform> iconRef(iconImage->transform());
    animator->BindProperty("scale", [iconRef](float s) {
        if (iconRef) iconRef->set_localScale({s, s, 1});
    });
    // Whoever plays the pulse has to enable the animator first.
    animator->set_enabled(false);
    auto* receiver = animatorGo->AddComponent<AnimatorEventReceiver>();

    auto* fly = go->AddComponent<FlyingParticlesController>();
    fly->_particlesTarget = MakeParticles(go, particle);
    fly->_flyTarget = iconImage->transform();

    // The widget is added before its fields are filled, so nothing it does while being added can
    // rely on them.
    auto* widget = go->AddComponent<W>();
    widget->_valueText = valueText;
    widget->_sourceFlyParticles = fly;
    widget->_openShopButton = button;
    widget->_animator = animator;
    widget->_animatorEventReceiver = receiver;
    widget->_addCoinsText = addText;
    return widget;
}

// Slot centres are 265 units apart and slots 240 wide, leaving gaps of 25; the last one ends at
// 930 + 120 = 1050 of the 1080 reference width.
TopBarCounterBuild::Counters TopBarCounterBuild::Build(engine::GameObject* bar) {
    Counters c;
    c.coins = MakeCounter<UITopBarCoins>("Coins", bar, CoinsX, "icon_coin", "coin", true);
    c.gems = MakeCounter<UITopBarGems>("Gems", bar, GemsX, "icon_gem", "gem", true);
    c.energy = MakeCounter<UITopBarEnergy>("Energy", bar, EnergyX, "icon_energy", "energy", true);
    // Centred 24 units under the slot's lower edge, so the countdown sits beneath the energy
    // value.
    auto* timer = ScreenBuild::Box("Timer", c.energy->gameObject(), {0.5f, 0}, {6, -24}, {170, 44});
    c.energy->_timerText = ScreenBuild::Label(timer->gameObject(), "", 34, TimerColor);

    c.exp = MakeCounter<UITopBarExp>("Exp", bar, LevelX, "icon_exp", "exp", false);
    engine::GameObject* expGo = c.exp->gameObject();
    // The level number sits on the star; the bar to its right fills toward the next level.
    c.exp->_valueText->gameObject()->SetActive(false);
    // Found by the name MakeCounter gives the icon; renaming it there would make this lookup fail.
    // As a child of the icon, the number swells with it during the pulse.
    c.exp->_levelText = ScreenBuild::Label(expGo->transform()->Find("Icon")->gameObject(), "1", 40, {0.35f, 0.2f, 0.02f, 1});
    auto* barBack = ScreenBuild::Picture("ExpBar", expGo, {0.5f, 0.5f}, {12, 0}, {110, 28}, "bar_bg");
    auto* fill = ScreenBuild::Picture("Fill", barBack->gameObject(), {0.5f, 0.5f}, {0, 0}, {110, 28}, "bar_fill_gold");
    // A filled image is cropped, not resized: the sprite keeps the full 110x28 of its background
    // while the fill amount changes how much is drawn.
    fill->type = engine::ImageFill::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    c.exp->_fillImage = fill;
    // The gift rests at 0,0 inside its own anchor, so the resting place is kept by the anchor even
    // while the gift's transform is animated.
    auto* giftAnchor = ScreenBuild::Box("GiftAnchor", expGo, {1, 0.5f}, {-30, 0}, {64, 64});
    auto* gift = ScreenBuild::Picture("Gift", giftAnchor->gameObject(), {0.5f, 0.5f}, {0, 0}, {64, 64}, "gift");
    c.exp->_giftTransform = gift->rectTransform();
    // A child of the gift, so the glow travels and scales with it.
    auto* glow = ScreenBuild::Picture("GiftGlow", gift->gameObject(), {0.5f, 0.5f}, {0, 0}, {100, 100}, "circle",
                                      {1, 0.9f, 0.4f, 0.35f});
    glow->gameObject()->SetActive(false);
    c.exp->_expAnim = glow->gameObject();
    return c;
}

}  // namespace game
