/*
 * Rotates a playlist through one audio source: a routine moves the front item to the back, plays
 * it and waits until the source stops. Play either leaves a running routine alone or replaces it,
 * while Stop, disabling and destruction end it. The routine works on this object's members, so it
 * must not outlive the object.
 */
#include "game/core/MusicSource.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "game/core/RoutineExecutor.h"

namespace game {

MusicSource::MusicSource(SoundsConfigs* configs, engine::AudioSource* source) : _soundsConfigs(configs), _audioSource(source) {}

MusicSource::~MusicSource() {
    if (_loop) RoutineExecutor::Stop(_loop);
}

bool MusicSource::Enabled() const { return _audioSource && _audioSource->enabled(); }

// Disabling ends the routine; enabling again does not bring it back, so Play must follow.
void MusicSource::SetEnabled(bool value) {
    if (!_audioSource) return;
    _audioSource->set_enabled(value);
    if (!value && _loop) {
        RoutineExecutor::Stop(_loop);
        _loop = {};
    }
}

void MusicSource::Play(std::deque<std::shared_ptr<SoundItem>> soundItems, bool reset) {
    if (soundItems.empty()) return;
    const auto& first = soundItems.front();
    // A list already holding the requested first item plays on undisturbed. Items match by
    // pointer, so an equal copy counts as new music.
    bool restart = reset || (!_soundItems.empty() && std::find(_soundItems.begin(), _soundItems.end(), first) == _soundItems.end());
    if (_soundsConfigs && first) _soundsConfigs->ActivateSnapshot(*first);
    bool running = _loop.IsRunning();
    if (running && !restart) return;
    if (running) Stop();
    _soundItems = std::move(soundItems);
    _loop = RoutineExecutor::GlobalExecute(LoopMusic());
}

void MusicSource::Stop() {
    if (_loop) RoutineExecutor::Stop(_loop);
    _loop = {};
    if (_audioSource) _audioSource->Stop();
}

engine::Routine MusicSource::LoopMusic() {
    // Tested before each item, so a disabled source or a list without playable clips ends the
    // loop.
    while (!_soundItems.empty() && Enabled()) {
        auto item = _soundItems.front();
        _soundItems.pop_front();
        if (!item || !item->HasClip()) continue;  // leaves the playlist for good
        _soundItems.push_back(item);
        CurrentSound = item;
        auto* src = _audioSource.get();
        if (!src) break;
        if (_soundsConfigs) src->set_outputAudioMixerGroup(_soundsConfigs->GetAudioMixerGroup(*item));
        src->set_clip(item->_audioClip);
        src->set_volume(_soundsConfigs ? _soundsConfigs->GetVolume(*item) : 1.f);
        src->set_loop(false);
        src->Play();
        // The wait tests this reference before each use, as the source may go away while the
        // routine sleeps.
        engine::Ref<engine::AudioSource> ref(src);
        // Built before the co_await: g++ 12 can destroy temporaries of a co_await expression twice.
        auto playing = engine::WaitWhile([ref] { return ref && ref->isPlaying(); });
        co_await playing;
    }
    _loop = {};
}

}  // namespace game
