/*
 * Turns sound ids into playing audio. An effect goes from id to SoundItem, takes a source from the
 * pool, plays as a one-shot and gives the source back through a timed routine once the clip's
 * length has passed. Sources move between one free queue and a used list per group, and numbered
 * play tags decide which routine may return a source. Music has a separate path, with one lasting
 * player per group. OnWake must load and initialize the configs before it applies the music
 * setting, because switching music on starts a playlist at once.
 */
#include "game/core/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/GameStateController.h"
#include "game/core/PrefsManager.h"
#include "game/core/RoutineExecutor.h"
#include "game/shop/AdsController.h"

namespace game {

// The ad events hold handlers bound to this object, so they must go before it does. With no
// current runtime the events are not touched.
SoundManager::~SoundManager() {
    if (!engine::Runtime::HasCurrent()) return;
    AdsController::onAdOpening().RemoveAllOf(this);
    AdsController::onAdClosed().RemoveAllOf(this);
}

// The flag only gates later id-based PlaySound calls; an effect already sounding plays on to its
// end.
void SoundManager::SetSoundOn(bool value) {
    _soundOn = value;
    PrefsManager::SetBool(EPrefsKey::settings_sound, value, false, true);
    onSoundChangeState.Invoke(value);
}

// The flag is set first because CheckCurrentMusicState returns early while it is false. Players
// are enabled before the playlist is chosen, and listeners hear of the change last, when the music
// already matches the new value.
void SoundManager::SetMusicOn(bool value) {
    _musicOn = value;
    PrefsManager::SetBool(EPrefsKey::settings_music, value, false, true);
    for (auto& [group, player] : _musicsAudioSources)
        if (player) player->SetEnabled(value);
    if (value) CheckCurrentMusic(true);
    onMusicChangeState.Invoke(value);
}

bool SoundManager::IsMusicPlaying() const {
    for (auto& [group, player] : _musicsAudioSources)
        if (player && player->Enabled() && player->Source() && player->Source()->isPlaying()) return true;
    return false;
}

// A copy that is not the singleton's instance stops here, so it neither loads configs nor
// subscribes to ads.
void SoundManager::OnWake() {
    SceneComponentSingleton::OnWake();
    if (!IsInstance()) return;
    SetDontDestroy();
    // Configs assigned beforehand are kept. Initialize fills the variant queues, and it has to run
    // before SetMusicOn below, or the first playlist would hold just the main track.
    if (!_soundsConfigs) _soundsConfigs = SoundsConfigs::Load();
    if (_soundsConfigs) _soundsConfigs->Initialize();
    SetSoundOn(PrefsManager::GetBool(EPrefsKey::settings_sound, true, false));
    SetMusicOn(PrefsManager::GetBool(EPrefsKey::settings_music, true, false));
    // Removing before adding keeps one subscription for each event even if OnWake runs again.
    AdsController::onAdOpening().Remove(this, &SoundManager::OnAdOpening);
    AdsController::onAdOpening().Add(this, &SoundManager::OnAdOpening);
    AdsController::onAdClosed().Remove(this, &SoundManager::OnAdClosed);
    AdsController::onAdClosed().Add(this, &SoundManager::OnAdClosed);
}

void SoundManager::OnStarted() {
    if (!_soundsConfigs) return;
    // The free pool is filled up front with as many sources as group NONE may use; further ones
    // are made on demand.
    int count = _soundsConfigs->GetLimitSources(ESoundGroup::NONE);
    for (int i = 0; i < count; ++i)
        if (auto* s = CreateAudioSource()) {
            s->set_volume(_soundsConfigs->_globalSoundsVolume);
            _createdAudioSources.emplace_back(s);
        }
}

// Clones the base source's object under this one. The volume is left to the caller, since effects
// and music use different global volumes. Gives null when no base source is set.
engine::AudioSource* SoundManager::CreateAudioSource() {
    auto* base = _baseAudioSource.get();
    if (!base || !transform()) return nullptr;
    auto* copy = engine::GameObject::Instantiate(*base->gameObject(), gameObject());
    copy->set_name("AudioSource_" + std::to_string(gameObject()->childCount()));
    copy->SetActive(true);
    return copy->GetComponent<engine::AudioSource>();
}

// Picks a source in three steps: take over the group's oldest if the group is full, else reuse a
// free one, else create one. The used list stays in order of play, oldest first. With a limit of 3
// and [A, B, C] in use, A is taken and the list becomes [B, C, A].
engine::AudioSource* SoundManager::GetAudioSource(const SoundItem& item) {
    engine::AudioSource* source = nullptr;
    auto& used = _usedAudioSources[item._soundGroup];
    // Destroyed sources are dropped first, so they don't count toward the limit.
    std::erase_if(used, [](const engine::Ref<engine::AudioSource>& r) { return !r; });
    // The check for an empty list means a limit of 0 or less still gives one source, which is then
    // taken over each time.
    if (_soundsConfigs && static_cast<int>(used.size()) >= _soundsConfigs->GetLimitSources(item._soundGroup) && !used.empty()) {
        source = used.front().get();
        used.erase(used.begin());
    }
    // Loops because a queued source may have been destroyed since; such entries are thrown away.
    while (!source && !_createdAudioSources.empty()) {
        source = _createdAudioSources.front().get();
        _createdAudioSources.pop_front();
    }
    if (!source) {
        source = CreateAudioSource();
        if (source && _soundsConfigs) source->set_volume(_soundsConfigs->_globalSoundsVolume);
    }
    if (!source) return nullptr;
    source->Stop();
    used.emplace_back(source);
    return source;
}

void SoundManager::PutAudioSource(const SoundItem& item, engine::AudioSource* source) {
    if (!source) return;
    // A source queued twice could be handed to two effects at once, so it is added only if absent.
    bool queued = std::any_of(_createdAudioSources.begin(), _createdAudioSources.end(),
                              [source](const engine::Ref<engine::AudioSource>& r) { return r.get() == source; });
    if (!queued) _createdAudioSources.emplace_back(source);
    auto it = _usedAudioSources.find(item._soundGroup);
    if (it != _usedAudioSources.end())
        std::erase_if(it->second, [source](const engine::Ref<engine::AudioSource>& r) { return r.get() == source; });
}

// Looks up with find, so asking about an unused group adds no entry. Destroyed sources are counted
// until the next GetAudioSource for that group.
size_t SoundManager::UsedSourceCount(ESoundGroup group) const {
    auto it = _usedAudioSources.find(group);
    return it == _usedAudioSources.end() ? 0 : it->second.size();
}

// Each play gets a new number that replaces the source's former one, which makes older return
// routines stale.
uint64_t SoundManager::Tag(engine::AudioSource* source) { return _playTags[source] = _nextTag++; }

bool SoundManager::HasSound(ESound sound, bool canVariant) {
    if (!_soundsConfigs) return false;
    auto item = _soundsConfigs->GetSoundItem(sound, canVariant);
    return item && item->HasClip();
}

void SoundManager::PlaySound(ESound sound, float volume, float delay, bool canVariant, Action callback) {
    if (!_soundOn) return;
    if (EnableLogs()) engine::Log::Info("SoundManager -> PlaySound -> sound = '{0}'", engine::EnumToString(sound));
    if (!_soundsConfigs) return;
    auto item = _soundsConfigs->GetSoundItem(sound, canVariant);
    if (!item || !item->HasClip()) return;
    // A negative delay means the item's own. With delay -1 and _delay 0.5 the sound waits 0.5,
    // while an explicit 0 plays at once.
    if (delay < 0) delay = item->_delay;
    if (delay > 0) {
        if (EnableLogs())
            engine::Log::Info("SoundManager -> DelayPlaySound -> SoundId = {0} volume = {1} delay = {2}",
                              engine::EnumToString(sound), volume, delay);
        // The item is already chosen, so the variant stays the one whose turn it was at the call.
        // The Ref lets the routine do nothing if the manager is gone by then.
        engine::Ref<SoundManager> self(this);
        RoutineExecutor::Perform([self, item, volume, callback] {
            if (self) self->PlaySound(item, volume, callback);
        }, delay, nullptr);
        return;
    }
    PlaySound(item, volume, std::move(callback));
}

void SoundManager::PlaySound(const std::shared_ptr<SoundItem>& soundItem, float volume, Action callback) {
    if (!soundItem || !_soundsConfigs) return;
    auto* source = GetAudioSource(*soundItem);
    if (!source) return;
    // A volume of 0 or less asks for the configured one.
    float scale = volume > 0 ? volume : _soundsConfigs->GetVolume(*soundItem);
    source->Stop();
    if (EnableLogs())
        engine::Log::Info("SoundManager -> PlaySound -> soundItem.SoundId = '{0}' volume = '{1}'",
                          engine::EnumToString(soundItem->_soundId), volume);
    source->set_outputAudioMixerGroup(_soundsConfigs->GetAudioMixerGroup(*soundItem));
    _soundsConfigs->ActivateSnapshot(*soundItem);
    source->PlayOneShot(soundItem->_audioClip, scale);
    uint64_t tag = Tag(source);
    engine::Ref<SoundManager> self(this);
    engine::Ref<engine::AudioSource> src(source);
    RoutineExecutor::Perform([self, src, soundItem, tag, callback] {
        // The callback runs even if the manager is gone. It comes before the tag check, so if it
        // starts an effect that takes over this source, the check sees the new tag. Example: a
        // play tagged 5 is overtaken by one tagged 8; routine 5 finds 8 and leaves, and routine 8
        // returns the source.
        if (callback) callback();
        if (!self || !src) return;
        // A source taken over by a newer effect goes back when that one ends, not now.
        auto it = self->_playTags.find(src.get());
        if (it != self->_playTags.end() && it->second != tag) return;
        self->PutAudioSource(*soundItem, src.get());
    }, static_cast<float>(soundItem->Length()), nullptr);
}

// Players are made on first use and kept. Their sources never enter the effects pool, so no effect
// can take them over. The map owns the player; callers only borrow the pointer.
MusicSource* SoundManager::GetMusicAudioSource(ESoundGroup group) {
    auto it = _musicsAudioSources.find(group);
    if (it != _musicsAudioSources.end()) return it->second.get();
    auto* source = CreateAudioSource();
    if (!source) return nullptr;
    if (_soundsConfigs) source->set_volume(_soundsConfigs->_globalMusicsVolume);
    source->gameObject()->set_name("AudioSource_" + engine::EnumToString(group));
    auto player = std::make_unique<MusicSource>(_soundsConfigs.get(), source);
    player->SetEnabled(_musicOn);
    auto* raw = player.get();
    _musicsAudioSources[group] = std::move(player);
    return raw;
}

void SoundManager::PlayMusic(ESoundGroup group, ESound mainSound, bool reset) {
    if (!_soundsConfigs) return;
    PlayMusic(group, _soundsConfigs->GetVariantSoundItems(mainSound), reset);
}

void SoundManager::PlayMusic(ESoundGroup soundGroup, std::deque<std::shared_ptr<SoundItem>> soundItems, bool reset) {
    // Fetched before the music check, so the group's player exists, disabled, even while music is
    // off.
    auto* player = GetMusicAudioSource(soundGroup);
    if (!_musicOn || !player) return;
    player->Play(std::move(soundItems), reset);
}

void SoundManager::CheckCurrentMusic(bool reset) {
    if (auto* sm = Instance()) sm->CheckCurrentMusicState(reset);
}

void SoundManager::CheckCurrentMusicState(bool reset) {
    if (!_musicOn) return;
    if (GameStateController::Instance()->InGamePlay.IsActive()) PlayMusic(ESoundGroup::MUSIC_GAME, ESound::game_music, reset);
    else PlayMusic(ESoundGroup::MUSIC_MENU, ESound::menu_music, reset);
}

// The pause acts on the listener and so on everything heard through it. With _audioListener false,
// app pauses and ads leave it alone.
void SoundManager::SetListenerPause(bool paused) {
    if (_audioListener) engine::AudioListener::set_pause(paused);
}

void SoundManager::OnApplicationPause(bool paused) { SetListenerPause(paused); }
void SoundManager::OnAdOpening(EAdsType) { SetListenerPause(true); }
void SoundManager::OnAdClosed(EAdsType) { SetListenerPause(false); }

}  // namespace game
