#include "game/rewards/ChestRewardsItem.h"

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UIParticles.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

// The bursts, in reference units: chips fly up out of the chest and fall back.
struct Chip {
    EInventoryItem kind;
    const char* sprite;
    ChestChipsRewardItem::Limits limits;
};
constexpr Chip kChips[] = {
    {EInventoryItem::COINS, "coin", {4, 14, 500}},
    {EInventoryItem::GEM, "gem", {3, 10, 25}},
    {EInventoryItem::ENERGY, "energy", {3, 10, 60}},
    {EInventoryItem::EXP, "exp", {3, 10, 60}},
};
constexpr float kEffectSeconds = 1.6f;

engine::ParticleEmitter* Emitter(engine::GameObject* go) {
    auto* emitter = go->AddComponent<engine::ParticleEmitter>();
    emitter->playOnAwake = false;
    emitter->looping = false;
    emitter->duration = kEffectSeconds;
    emitter->rateOverTime = 0;
    return emitter;
}

}  // namespace

void ChestRewardsItem::Stop(bool chips, bool comics, bool casper) {
    if (chips)
        if (auto* c = _chipsRewardItem.get()) c->Stop();
    if (comics)
        if (auto* c = _comicsRewardItem.get()) c->Stop();
    if (casper)
        if (auto* c = _casperRewardItem.get()) c->Stop();
}

void ChestRewardsItem::SetRewards(const std::map<EInventoryItem, int>& rewards) {
    if (auto* c = _chipsRewardItem.get()) c->Set(rewards);
}

void ChestRewardsItem::Play(Action invoke, Action finish) {
    if (auto* c = _chipsRewardItem.get()) {
        c->Play(std::move(invoke), std::move(finish));
        return;
    }
    // No chips to wait for: the steps run now.
    if (invoke) invoke();
    if (finish) finish();
}

void ChestRewardsItem::PlayComicsEffect(engine::Transform* target, Action invoke, Action finish) {
    if (auto* c = _comicsRewardItem.get()) c->Play(target, std::move(invoke), std::move(finish));
}

void ChestRewardsItem::PlayCasperEffect(Action finish) {
    if (auto* c = _casperRewardItem.get()) c->Play(std::move(finish));
}

engine::GameObject* ChestRewardsItem::BuildTemplate(engine::GameObject* parent) {
    auto* root = ScreenBuild::Stretch("ChestRewardsItem", parent)->gameObject();
    root->SetActive(false);
    auto* chipsObject = ScreenBuild::Stretch("Chips", root)->gameObject();
    auto* chips = chipsObject->AddComponent<ChestChipsRewardItem>();
    auto* mainObject = ScreenBuild::Box("Main", chipsObject, {0.5f, 0.5f}, {0, 0}, {10, 10})->gameObject();
    auto* main = Emitter(mainObject);
    auto* receiver = mainObject->AddComponent<ParticleSystemEventReceiver>();
    chips->_mainParticleSystem = main;
    chips->_mainParticleSystemEventReceiver = receiver;
    for (const Chip& chip : kChips) {
        auto* go = ScreenBuild::Box(engine::EnumToString(chip.kind), mainObject, {0.5f, 0.5f}, {0, 0}, {10, 10})
                       ->gameObject();
        auto* emitter = Emitter(go);
        emitter->startLifetime = {0.8f, 1.3f};
        emitter->startSpeed = {420, 900};
        emitter->startSize = {56, 84};
        emitter->gravity = {0, -1500, 0};
        emitter->emitAngle = 90;
        emitter->spreadAngle = 110;
        emitter->shapeRadius = 40;
        emitter->maxParticles = 40;
        emitter->sprite = chip.sprite;
        go->AddComponent<engine::UIParticles>();
        chips->_particleSystems[chip.kind] = emitter;
        chips->_limits[chip.kind] = chip.limits;
    }
    auto* item = root->AddComponent<ChestRewardsItem>();
    item->_chipsRewardItem = chips;
    root->SetActive(true);
    return root;
}

void ChestRewardsItem::RegisterTemplate() {
    auto& assets = engine::Runtime::Current().Assets();
    if (!assets.HasPrefab(TemplatePath)) assets.RegisterPrefab(TemplatePath, &ChestRewardsItem::BuildTemplate);
}

}  // namespace game
