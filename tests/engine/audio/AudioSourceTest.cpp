/*
 * Checks playback as game code sees it (isPlaying, time, the number of voices) and as a sound
 * device would be told it. Time moves only by stepped frames, so a clip's end can be predicted to
 * the frame. Tests about device orders call Record first, which swaps in a back-end that writes
 * each order into the fixture's record. A source has one main clip, started by Play, and any
 * number of overlapping one-shots. Pause, pitch, loop and gain are followed from the setter to the
 * voice on the device.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "support/TestRuntime.h"
#include "AudioTestSupport.h"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;

namespace {

// Frames of 1/8 s and clips at 8 samples a second keep every length and position exact.
constexpr float kDt = 0.125f;

class AudioSourceTest : public testing_support::RuntimeTest {
protected:
    AudioSource* MakeSource(const char* name = "Source", GameObject* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<AudioSource>();
    }
    // The sample count is seconds * 8, so 0.5 s is 4 samples and lasts 4 frames. Use lengths that
    // are multiples of 1/8 s, or rounding changes the clip.
    static std::shared_ptr<AudioClip> Clip(double seconds, const char* name = "clip") {
        return AudioClip::Create(name, std::llround(seconds * 8), 1, 8);
    }
    void Step(int frames) { rt->Frames(frames, kDt); }
    AudioSystem& Audio() { return AudioSystem::Instance(); }
    // Puts a recording back-end in place, so the test sees what a device would be told.
    audio_test::RecordingBackend::Record& Record() {
        Audio().UseBackend(std::make_unique<audio_test::RecordingBackend>(_record));
        return _record;
    }

private:
    audio_test::RecordingBackend::Record _record;
};

// Plays its source in its first Update, as game code does during a frame.
class PlaysOnFirstUpdate : public engine::Component {
public:
    void Update() override {
        // Without this guard each frame would start the clip again and it would never end.
        if (_done) return;
        _done = true;
        GetComponent<AudioSource>()->Play();
    }

private:
    bool _done = false;
};

TEST_F(AudioSourceTest, PlaysForExactlyTheClipLengthAndRestartsFromTheTop) {
    auto* s = MakeSource();
    s->set_clip(Clip(0.5));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Step(3);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0.375);
    // The fourth frame reaches 0.5 s exactly, and the clip must end there and not a frame later.
    // Ending rewinds the time to 0 and gives the voice back.
    Step(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0.0);
    EXPECT_EQ(Audio().VoiceCount(), 0u);

    s->Play();
    Step(2);
    s->Play();  // again while playing: from the start
    EXPECT_DOUBLE_EQ(s->time(), 0.0);
    // 3 frames after the second Play the clip still runs. Had that Play been ignored, it would
    // have ended after 2.
    Step(3);
    EXPECT_TRUE(s->isPlaying());
    Step(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayDuringAFrameCountsFromTheNextFrame) {
    auto* go = GameObject::Create("Player");
    auto* s = go->AddComponent<AudioSource>();
    s->set_clip(Clip(0.5));
    go->AddComponent<PlaysOnFirstUpdate>();
    Step(1);  // Start runs, then Update plays
    ASSERT_TRUE(s->isPlaying());
    // The frame in which Play was called is not charged to the clip. Without this rule, sounds
    // started from Update would end a frame early.
    EXPECT_DOUBLE_EQ(s->time(), 0.0);
    Step(3);
    EXPECT_TRUE(s->isPlaying());
    Step(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndEveryOneShot) {
    auto* s = MakeSource();
    s->set_clip(Clip(2));
    s->Play();
    s->PlayOneShot(Clip(2, "shot"));
    s->PlayOneShot(Clip(2, "shot"));
    // One voice for the main clip and one for each shot; the same sound may overlap itself.
    EXPECT_EQ(Audio().VoiceCount(), 3u);
    Step(2);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0.0);
    EXPECT_EQ(Audio().VoiceCount(), 0u);
    // Later frames must not bring a stopped source back.
    Step(2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsUntilLoopIsClearedThenEndsAtTheClipEnd) {
    auto* s = MakeSource();
    s->set_clip(Clip(0.5));
    s->set_loop(true);
    s->Play();
    // 1.25 s is two whole passes of 0.5 s and 0.25 s into the third.
    Step(10);  // 1.25 s: the third pass
    EXPECT_TRUE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0.25);
    // Clearing the flag lets the current pass finish: 0.25 s are left, so 2 more frames.
    s->set_loop(false);
    Step(1);
    EXPECT_TRUE(s->isPlaying());
    Step(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip) {
    auto* s = MakeSource();
    s->set_clip(Clip(1));
    s->Play();
    Step(2);
    s->PlayOneShot(Clip(0.5, "shot"), 0.5f);
    s->PlayOneShot(Clip(0.5, "shot"), 0.5f);
    EXPECT_EQ(Audio().VoiceCount(), 3u);
    EXPECT_DOUBLE_EQ(s->time(), 0.25);  // time is the main clip's
    // The shots last 4 frames and end here, while the main clip stands at 0.75 of 1 s.
    Step(4);
    EXPECT_EQ(Audio().VoiceCount(), 1u);  // the one-shots ended, the main clip plays on
    EXPECT_TRUE(s->isPlaying());

    // A one-shot alone keeps the source playing; Play does not cut it short.
    Step(2);
    ASSERT_EQ(Audio().VoiceCount(), 0u);
    s->PlayOneShot(Clip(0.5, "shot"));
    s->set_clip(Clip(0.25, "other"));
    s->Play();
    EXPECT_EQ(Audio().VoiceCount(), 2u);
    Step(2);
    EXPECT_TRUE(s->isPlaying());  // main clip ended at 0.25, the one-shot still plays
    Step(2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheSourceAndPlayingUnpausesIt) {
    auto& rec = Record();
    auto* s = MakeSource();
    s->set_clip(Clip(1));
    s->Play();
    Step(2);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(rec.Last()->paused);
    // 2.5 s pass, longer than the clip, so a position that still moved would show.
    Step(20);
    EXPECT_DOUBLE_EQ(s->time(), 0.25);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(rec.Last()->paused);
    // 0.75 s were left at the pause, which is 6 frames.
    Step(6);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    s->Pause();
    s->PlayOneShot(Clip(0.5, "shot"));  // playing anything resumes the held clip too
    EXPECT_TRUE(s->isPlaying());
    Step(2);
    EXPECT_DOUBLE_EQ(s->time(), 0.25);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEveryPlayingSourceWhichStaysPlaying) {
    auto& rec = Record();
    auto* a = MakeSource("A");
    auto* b = MakeSource("B");
    a->set_clip(Clip(1));
    a->Play();
    b->PlayOneShot(Clip(1, "shot"));
    Step(2);

    // Unlike Pause on a source, this holds the sound but leaves isPlaying true, so code waiting
    // for a sound to end keeps waiting.
    AudioListener::set_pause(true);
    EXPECT_TRUE(AudioListener::pause());
    for (auto& [id, v] : rec.voices) EXPECT_TRUE(v.paused || v.stopped) << v.clip;
    auto* late = MakeSource("Late");
    late->set_clip(Clip(0.5));
    late->Play();  // waits for the listener like the others
    // The voice is started already paused, so not even a moment of it can be heard before a
    // separate pause order.
    EXPECT_TRUE(rec.Last()->start.paused);
    // 5 s, longer than every clip here, so nothing may run out while the listener is paused.
    Step(40);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_TRUE(late->isPlaying());
    EXPECT_DOUBLE_EQ(a->time(), 0.25);
    EXPECT_DOUBLE_EQ(late->time(), 0.0);

    AudioListener::set_pause(false);
    for (auto& [id, v] : rec.voices) EXPECT_FALSE(v.paused) << v.clip;
    // late has its full 0.5 s to play and ends now. The other two had played 0.25 s of 1 s and
    // need 6 frames.
    Step(4);
    EXPECT_FALSE(late->isPlaying());
    EXPECT_TRUE(a->isPlaying());
    Step(2);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioSourceTest, CopyOfATemplateKeepsItsSettingsAndStartsSilent) {
    auto mixer = engine::AudioMixer::Create("Mixer");
    auto group = mixer->AddGroup("Effects");
    auto* holder = GameObject::Create("Holder");
    auto* templ = MakeSource("Template", holder);
    auto clip = Clip(1);
    templ->set_clip(clip);
    templ->set_volume(0.3f);
    templ->set_pitch(1.5f);
    templ->set_loop(true);
    templ->set_mute(true);
    templ->set_outputAudioMixerGroup(group);
    // The template is playing when it is copied, to show that playback is not copied along with
    // the settings.
    templ->Play();

    auto* copyObj = GameObject::Instantiate(*templ->gameObject(), holder);
    auto* copy = copyObj->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, templ);
    EXPECT_EQ(copy->clip(), clip);
    EXPECT_FLOAT_EQ(copy->volume(), 0.3f);
    EXPECT_FLOAT_EQ(copy->pitch(), 1.5f);
    EXPECT_TRUE(copy->loop());
    EXPECT_TRUE(copy->mute());
    EXPECT_EQ(copy->outputAudioMixerGroup(), group);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_TRUE(templ->isPlaying());

    copy->Play();
    templ->Stop();
    Step(2);
    EXPECT_TRUE(copy->isPlaying());
    // 2 frames * 0.125 s * pitch 1.5 = 0.375. Stopping the template has no effect on the copy.
    EXPECT_DOUBLE_EQ(copy->time(), 0.375);  // at its own pitch
    EXPECT_FALSE(templ->isPlaying());
}

TEST_F(AudioSourceTest, DisabledInactiveOrDestroyedSourcesAreSilent) {
    auto* s = MakeSource();
    s->set_clip(Clip(1));
    s->set_enabled(false);
    s->Play();
    s->PlayOneShot(Clip(1, "shot"));
    EXPECT_FALSE(s->isPlaying());
    // Play and PlayOneShot each log their refusal.
    EXPECT_EQ(rt->logs().Count("is not active and enabled"), 2);

    s->set_enabled(true);
    s->Play();
    s->set_enabled(false);  // disabling stops it
    EXPECT_FALSE(s->isPlaying());
    // Enabling again does not resume what disabling stopped; the game has to call Play.
    s->set_enabled(true);
    EXPECT_FALSE(s->isPlaying());

    auto* parent = GameObject::Create("Parent");
    auto* child = MakeSource("Child", parent);
    child->set_clip(Clip(1));
    child->Play();
    // Being inactive through a parent counts the same as being disabled: it stops the child and
    // refuses its next Play.
    parent->SetActive(false);
    EXPECT_FALSE(child->isPlaying());
    child->Play();
    EXPECT_FALSE(child->isPlaying());

    s->Play();
    s->PlayOneShot(Clip(1, "shot"));
    GameObject::Destroy(s->gameObject());
    // After one more frame the destroyed source must have given back the voices of both its clip
    // and its shot.
    Step(1);
    EXPECT_EQ(Audio().VoiceCount(), 0u);

    auto* bare = MakeSource("Bare");
    bare->Play();  // no clip
    EXPECT_FALSE(bare->isPlaying());
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "source 'Bare' has no clip"));
    bare->PlayOneShot(nullptr);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "source 'Bare' was given no clip"));
}

TEST_F(AudioSourceTest, PitchSetsTheSpeedAndTimeSeeks) {
    auto& rec = Record();
    auto* s = MakeSource();
    s->set_clip(Clip(1));
    s->set_pitch(2.f);
    s->Play();
    // 3 frames * 0.125 s * pitch 2 = 0.75 s into the clip.
    Step(3);
    EXPECT_DOUBLE_EQ(s->time(), 0.75);
    // Pitch 0 stops the position but not the source, so isPlaying stays true for as long as it
    // lasts.
    s->set_pitch(0.f);  // held where it is
    Step(8);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0.75);
    s->set_pitch(1.f);
    // The device voice made for the old pitch is replaced by one from the same place.
    ASSERT_NE(rec.Last(), nullptr);
    EXPECT_DOUBLE_EQ(rec.Last()->start.offset, 0.75);
    EXPECT_FLOAT_EQ(rec.Last()->start.pitch, 1.f);
    // The old voice must be stopped when the new one starts, or the clip would be heard twice.
    EXPECT_EQ(rec.Live(), 1);
    Step(2);
    EXPECT_FALSE(s->isPlaying());

    s->set_time(0.5);  // while stopped: where the next Play starts
    EXPECT_DOUBLE_EQ(s->time(), 0.5);
    s->Play();
    EXPECT_DOUBLE_EQ(rec.Last()->start.offset, 0.5);
    Step(1);
    // Moves back from 0.625 while playing, leaving 0.875 s, which is 7 frames.
    s->set_time(0.125);
    EXPECT_DOUBLE_EQ(s->time(), 0.125);
    Step(7);
    EXPECT_FALSE(s->isPlaying());

    // Values out of range are clamped, not refused: pitch stops at 3 and a negative time becomes
    // 0.
    s->set_pitch(9.f);
    EXPECT_FLOAT_EQ(s->pitch(), 3.f);
    s->set_time(-4);
    EXPECT_DOUBLE_EQ(s->time(), 0.0);
}

TEST_F(AudioSourceTest, ALoopStartedPartWayLoopsOnTheDeviceFromTheTopAfterTheFirstPass) {
    auto& rec = Record();
    auto* s = MakeSource();
    s->set_clip(Clip(0.5));
    s->set_loop(true);
    // The loop starts halfway, so the first pass is only the last 0.25 s. A device voice looping
    // from there could repeat just the tail, so the source plays it once and then starts a looping
    // voice from 0.
    s->set_time(0.25);
    s->Play();
    ASSERT_EQ(rec.voices.size(), 1u);
    EXPECT_FALSE(rec.Last()->start.loop);  // the tail plays once
    Step(2);
    ASSERT_EQ(rec.voices.size(), 2u);
    // Ids rise with each start, so the first entry of the map is the tail's voice.
    EXPECT_TRUE(rec.voices.begin()->second.stopped);
    EXPECT_TRUE(rec.Last()->start.loop);
    EXPECT_DOUBLE_EQ(rec.Last()->start.offset, 0.0);
    // Two more whole passes add no third voice: the source no longer has to restart anything.
    Step(8);
    EXPECT_EQ(rec.voices.size(), 2u);  // looping by itself from now on
    EXPECT_TRUE(s->isPlaying());
}

struct GainCase {
    const char* what;
    float volume;
    float scale;  // < 0: Play, else PlayOneShot with this scale
    bool mute;
    float groupDb;
    float parentDb;
    float listener;
    float expected;
};

// Each case multiplies source volume, one-shot scale, group, parent and listener, then limits the
// result to 1. For the listener case, 0.5 * 0.5 (-6.0206 dB) * 0.5 = 0.125. The cap is on the
// product, not on the scale: 0.8 * 3 = 2.4 is heard as 1, whereas a scale cut to 1 would give 0.8.
TEST_F(AudioSourceTest, TheDeviceHearsVolumeTimesGroupsTimesListener) {
    const GainCase cases[] = {
        {"plain", 1.f, -1, false, 0, 0, 1, 1.f},
        {"source volume", 0.5f, -1, false, 0, 0, 1, 0.5f},
        {"one-shot scale", 0.8f, 0.5f, false, 0, 0, 1, 0.4f},
        {"scale above one is capped", 0.8f, 3.f, false, 0, 0, 1, 1.f},
        {"muted", 1.f, -1, true, 0, 0, 1, 0.f},
        {"group and parent", 1.f, -1, false, -6.0206f, -6.0206f, 1, 0.25f},
        {"group boost is capped", 0.5f, -1, false, 20.f, 0, 1, 1.f},
        {"silent group", 1.f, -1, false, -80.f, 0, 1, 0.f},
        {"listener volume", 0.5f, -1, false, 0, -6.0206f, 0.5f, 0.125f},
    };
    auto& rec = Record();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto mixer = engine::AudioMixer::Create("Mixer");
        auto parent = mixer->AddGroup("Parent");
        auto group = mixer->AddGroup("Group", parent);
        parent->set_volumeDb(c.parentDb);
        group->set_volumeDb(c.groupDb);
        // The listener's volume is shared by all sources, so every case sets it, or the last one
        // would carry over.
        AudioListener::set_volume(c.listener);
        auto* s = MakeSource();
        s->set_volume(c.volume);
        s->set_mute(c.mute);
        s->set_outputAudioMixerGroup(group);
        if (c.scale < 0) {
            s->set_clip(Clip(1));
            s->Play();
        } else {
            s->PlayOneShot(Clip(1), c.scale);
        }
        ASSERT_NE(rec.Last(), nullptr);
        EXPECT_NEAR(rec.Last()->volume, c.expected, 1e-4);
        // The source object outlives its case, so it is stopped before the next one starts.
        s->Stop();
    }
}

TEST_F(AudioSourceTest, GainChangesWhilePlayingReachTheDevice) {
    auto& rec = Record();
    auto mixer = engine::AudioMixer::Create("Mixer");
    auto music = mixer->AddGroup("Music");
    auto quiet = mixer->AddSnapshot("Quiet");
    quiet->SetVolume(music, 0.f);
    auto* s = MakeSource();
    // Long enough that the clip cannot end during the 8 frames below.
    s->set_clip(Clip(10));
    s->set_outputAudioMixerGroup(music);
    s->Play();
    s->set_volume(0.5f);
    // No frame has passed: a setter on the source reaches the device at once.
    EXPECT_NEAR(rec.Last()->volume, 0.5f, 1e-4);
    quiet->TransitionTo(1.f);
    Step(4);
    // Halfway through the fade the group is at 0.5, times the source's 0.5. The source was not
    // touched, so the change came with the frame steps.
    EXPECT_NEAR(rec.Last()->volume, 0.25f, 1e-4);
    s->set_mute(true);
    EXPECT_NEAR(rec.Last()->volume, 0.f, 1e-4);
    s->set_mute(false);
    Step(4);
    EXPECT_NEAR(rec.Last()->volume, 0.f, 1e-4);
    // All of this went to one voice. Restarting it for a change of gain would be heard as a break
    // in the music.
    EXPECT_EQ(rec.voices.size(), 1u);
}

}  // namespace
