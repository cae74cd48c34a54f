/*
 * Declares the player's state: a playlist, the handle of the routine that walks it, and the source
 * it sounds through.
 */
#pragma once
// One looping music player: plays its playlist for ever, one item after another.
#include <deque>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/SoundsConfigs.h"


namespace game {

class MusicSource {
public:
    MusicSource(SoundsConfigs* configs, engine::AudioSource* source);
    ~MusicSource();

    // The item started last; stopping does not clear it.
    std::shared_ptr<SoundItem> CurrentSound;

    bool Enabled() const;
    void SetEnabled(bool value);
    void Play(std::deque<std::shared_ptr<SoundItem>> soundItems, bool reset);
    void Stop();
    bool IsLooping() const { return _loop.IsRunning(); }
    engine::AudioSource* Source() const { return _audioSource.get(); }
    const std::deque<std::shared_ptr<SoundItem>>& Playlist() const { return _soundItems; }

private:
    engine::Routine LoopMusic();

    // Not deleted here, and may be null: items then play at volume 1 with no mixer group set.
    SoundsConfigs* _soundsConfigs;
    engine::Ref<engine::AudioSource> _audioSource;
    // The front plays next; the item now playing sits at the back.
    std::deque<std::shared_ptr<SoundItem>> _soundItems;
    engine::RoutineHandle _loop;
};

}  // namespace game
