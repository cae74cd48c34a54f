#pragma once
// Plays every effect and music track. Effects are short clips on pooled sources, each group
// limited to a number of sources (the oldest is taken over); music plays as endless playlists, one
// player per music group, and the mixer's snapshots decide which group is heard.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/StaticValue.h"
#include "game/core/ESound.h"
#include "game/core/MusicSource.h"
#include "game/core/SceneComponentSingleton.h"
#include "game/core/SoundsConfigs.h"
#include "game/shop/EAdsType.h"


namespace game {

class SoundManager : public SceneComponentSingleton<SoundManager> {
public:
    using Action = std::function<void()>;

    ~SoundManager() override;

    static bool EnableLogs() { return _enableLogs.Get(); }
    static void SetEnableLogs(bool v) { _enableLogs = v; }

    // Set by the scene that places the manager.
    engine::Ref<engine::AudioSource> _baseAudioSource;
    bool _audioListener = true;
    std::unique_ptr<SoundsConfigs> _soundsConfigs;

    engine::Event<bool> onSoundChangeState;
    engine::Event<bool> onMusicChangeState;

    bool SoundOn() const { return _soundOn; }
    void SetSoundOn(bool value);
    bool MusicOn() const { return _musicOn; }
    void SetMusicOn(bool value);

    void PlaySound(ESound sound, float volume = -1, float delay = -1, bool canVariant = true, Action callback = {});
    virtual void PlaySound(const std::shared_ptr<SoundItem>& soundItem, float volume, Action callback);
    void PlayMusic(ESoundGroup group, ESound mainSound, bool reset);
    void PlayMusic(ESoundGroup soundGroup, std::deque<std::shared_ptr<SoundItem>> soundItems, bool reset);
    static void CheckCurrentMusic(bool reset);
    virtual void CheckCurrentMusicState(bool reset);
    virtual bool HasSound(ESound sound, bool canVariant);

    virtual engine::AudioSource* GetAudioSource(const SoundItem& item);
    virtual engine::AudioSource* CreateAudioSource();
    virtual void PutAudioSource(const SoundItem& item, engine::AudioSource* source);
    MusicSource* GetMusicAudioSource(ESoundGroup group);

    // Inspection for tests and the developer tools.
    size_t FreeSourceCount() const { return _createdAudioSources.size(); }
    size_t UsedSourceCount(ESoundGroup group) const;
    // Some music player is switched on and sounding.
    bool IsMusicPlaying() const;

    void OnWake() override;
    void Start() override { OnStarted(); }
    virtual void OnStarted();
    void OnApplicationPause(bool paused) override;

private:
    void OnAdOpening(EAdsType type);
    void OnAdClosed(EAdsType type);
    void SetListenerPause(bool paused);
    uint64_t Tag(engine::AudioSource* source);

    std::deque<engine::Ref<engine::AudioSource>> _createdAudioSources;
    std::map<ESoundGroup, std::vector<engine::Ref<engine::AudioSource>>> _usedAudioSources;
    std::map<ESoundGroup, std::unique_ptr<MusicSource>> _musicsAudioSources;
    std::map<const engine::AudioSource*, uint64_t> _playTags;  // a source goes back only from its latest play
    uint64_t _nextTag = 1;
    bool _soundOn = true;
    bool _musicOn = true;
    static inline engine::StaticValue<bool> _enableLogs{false};
};

}  // namespace game
