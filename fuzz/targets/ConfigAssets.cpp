// The small configuration assets, each put in place of the shipped file and read by its singleton,
// then used the way the game uses it: the goals' balance ("Configs/BalanceConfigs"), the sounds
// ("Configs/SoundsConfigs"), the sprite atlases ("Configs/SpriteDataConfigs") and the animation
// timings ("Configs/TweenVariablesConfig").
#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/config/BalanceConfigs.h"
#include "game/config/EAchievementType.h"
#include "game/config/TweenVariablesConfig.h"
#include "game/core/ELanguage.h"
#include "game/core/ESound.h"
#include "game/core/SoundsConfigs.h"
#include "game/rewards/EAchievementTaskItem.h"
#include "game/screens/SpriteDataConfigs.h"

namespace {

// Runs arbitrary text through four asset readers, one function for each asset. The bytes are put
// in place first and the configuration asked for after that, since a text set later would miss the
// read. A null configuration ends the run quietly, because refusing a text is an accepted outcome.
// No result is compared with an expected one: the point is that the calls return whatever values
// the text held.
void Balance(std::string_view bytes) {
    fuzz::FuzzWorld world({.ownAssets = true});
    world.SetAsset("Configs/BalanceConfigs.json", bytes);
    auto* config = game::BalanceConfigs::Instance();
    if (!config) return;
    for (auto& type : engine::EnumEntries<game::EAchievementType>()) {
        for (bool active : {false, true}) {
            // The ids and tasks handed to the lookups come from the configuration's own list, so
            // they are as odd as the text made them.
            for (auto& task : config->GetTasks(type.value, active)) {
                config->GetReward(*task, active);
                config->GetAchievementTaskLevel(task->AchievementId(), task->UID());
                config->GetAchievement(task->UID(), true, active);
            }
            // Three are asked for whatever the list's length, so a type with no task, or only one
            // or two, is asked for more than it has.
            config->GetRandomTasks(3, type.value, active);
            for (auto& item : engine::EnumEntries<game::EAchievementTaskItem>()) config->GetTasks(item.value, type.value, active);
        }
    }
}

void Sounds(std::string_view bytes) {
    fuzz::FuzzWorld world({.ownAssets = true});
    world.SetAsset("Configs/SoundsConfigs.json", bytes);
    auto config = game::SoundsConfigs::Load();
    if (!config) return;
    // Comes before the lookups so that they run on an initialised configuration.
    config->Initialize();
    for (auto& e : engine::EnumEntries<game::ESound>()) {
        for (bool variant : {false, true})
            if (auto item = config->GetSoundItem(e.value, variant)) {
                config->GetVolume(*item);
                config->GetAudioMixerGroup(*item);
                config->GetAudioMixerSnapshot(*item);
                config->ActivateSnapshot(*item);
                config->GetSoundGroup(*item);
                item->Length();
            }
        config->GetVariantSoundItems(e.value);
        config->GetSoundGroup(e.value);
    }
    // Runs after the snapshots were activated, so that work left to a later frame happens while
    // config still exists; being declared after world, it is also destroyed before it.
    world.Frames(2);
}

void Sprites(std::string_view bytes) {
    fuzz::FuzzWorld world({.ownAssets = true});
    world.SetAsset("Configs/SpriteDataConfigs.json", bytes);
    auto* config = game::SpriteDataConfigs::Instance();
    if (!config) return;
    for (auto& e : engine::EnumEntries<game::ELanguage>()) config->GetLanguageIcon(e.value);
    // The text decides which keys exist, so any of these may be unknown; the empty key is tried as
    // well.
    for (const char* key : {"wood01", "toolbox01", "", "missing"}) {
        config->GetObjectSprite(key);
        config->GetSideQuestIcon(key);
    }
    // Twelve pairs, with a negative number on either side and a location far past a usual list,
    // such as (1000, 4).
    for (int location : {-1, 0, 1, 1000})
        for (int upgrade : {-1, 0, 4}) config->GetUpgradeIcon(location, upgrade);
}

void Tweens(std::string_view bytes) {
    fuzz::FuzzWorld world({.ownAssets = true});
    world.SetAsset("Configs/TweenVariablesConfig.json", bytes);
    auto* c = game::TweenVariablesConfig::Instance();
    if (!c) return;
    c->RewardMaxFlyTime();
    c->RewardMaxFlyInQueueTimeAndDelay();
    // The idle hint's punch and the merge's scale, as the field plays them.
    auto* object = engine::GameObject::Create("target");
    // The numbers go from the configuration into the tween with no clamping here. The punch has
    // equal x and y and a z of 0.
    engine::Tweens::PunchScale(object->transform(), {c->PassiveHintScaleValue, c->PassiveHintScaleValue, 0},
                               c->PassiveHintDuration, c->PassiveHintVibrato, c->PassiveHintElastic);
    engine::Tweens::Scale(object->transform(), c->MergeToBigValue, c->MergeToBigTime).SetEase(c->MergeToBigEase);
    // Three steps of 0.25 make 0.75, so a tween given a longer time is still unfinished when the
    // function returns.
    world.Frames(3, 0.25f);
}

// Nothing calls Balance directly: building this object during static initialisation hands the
// function over under its target name. GameConfigAssets.cpp has a kBalance too, and the unnamed
// namespaces keep the two apart.
const fuzz::FuzzTarget kBalance("asset_BalanceConfigs", Balance, {"assets/Configs/BalanceConfigs.json"});
const fuzz::FuzzTarget kSounds("asset_SoundsConfigs", Sounds, {"assets/Configs/SoundsConfigs.json"});
const fuzz::FuzzTarget kSprites("asset_SpriteDataConfigs", Sprites, {"assets/Configs/SpriteDataConfigs.json"});
const fuzz::FuzzTarget kTweens("asset_TweenVariablesConfig", Tweens, {"assets/Configs/TweenVariablesConfig.json"});

}  // namespace
