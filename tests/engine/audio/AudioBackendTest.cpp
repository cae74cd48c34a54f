/*
 * Checks which sound back-end the audio system starts and how the SDL one handles clips and
 * voices. The SDL_AUDIODRIVER variable picks the case: an unknown driver forces the fallback to
 * the null back-end, and SDL's dummy driver gives a device without sound hardware. It must be set
 * before the device is opened and is put back afterwards. Tests that need the dummy driver skip
 * themselves where it cannot be opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"
#include "BuildPaths.h"

using engine::AudioSystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_old.empty()) unsetenv(_name);
        else setenv(_name, _old.c_str(), 1);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* _name;
    std::string _old;
};

std::string AssetSound(const char* name) { return std::string(BRINDLEMOOR_SOURCE_ASSETS) + "/Sounds/" + name + ".wav"; }

// Options that make the audio system try a real device, with the source assets so that clips can
// be loaded by name.
engine::RuntimeOptions Windowed() {
    engine::RuntimeOptions o;
    o.headless = false;
    o.assetsDir = BRINDLEMOOR_SOURCE_ASSETS;
    return o;
}

TEST(AudioSystemStart, AHeadlessRunPlaysOnTheNullBackEndWithoutWarning) {
    testing_support::TestRuntime rt;
    AudioSystem::Instance().Start();
    EXPECT_EQ(AudioSystem::Instance().Backend().Name(), "null");
    EXPECT_EQ(rt.logs().CountLevel(engine::LogLevel::Warning), 0);
}

TEST(AudioSystemStart, ADeviceThatCannotOpenWarnsOnceAndTheGameStillHearsNothingTheSameWay) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    engine::Log::SetConsoleEnabled(false);
    // Declared outside the block, so that it also catches what is logged while the runtime is torn
    // down.
    engine::LogCapture logs;
    {
        engine::Runtime rt(Windowed());
        auto& audio = AudioSystem::Instance();
        audio.Start();
        // The second Start must neither try the device again with a new warning nor change the
        // back-end.
        audio.Start();
        EXPECT_EQ(audio.Backend().Name(), "null");
        EXPECT_EQ(logs.CountLevel(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "using the null back-end"));

        auto* s = engine::GameObject::Create("S")->AddComponent<engine::AudioSource>();
        s->set_clip(engine::AudioClip::Load("button_click"));
        ASSERT_NE(s->clip(), nullptr);
        s->Play();
        // The null back-end still keeps time: the click is playing after 0.01 s and over after
        // 0.51 s, as it would be with a device.
        rt.Frame(0.01f);
        EXPECT_TRUE(s->isPlaying());
        rt.Frame(0.5f);
        EXPECT_FALSE(s->isPlaying());
    }
    EXPECT_EQ(logs.CountLevel(engine::LogLevel::Warning), 1);
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        std::string error;
        if (!backend.Open(error)) GTEST_SKIP() << "no dummy sound driver here: " << error;
    }
    // Members are built in this order and destroyed in reverse, so the variable is set during the
    // whole life of the back-end.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    engine::SdlAudioBackend backend;
};

TEST_F(SdlAudioBackendTest, PlaysClipsOnChannelsThatGrowWhenAllAreBusy) {
    std::string error;
    auto clip = backend.LoadClip("menu_music", AssetSound("menu_music"), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_NE(clip->backendData(), nullptr);
    EXPECT_NEAR(clip->length(), 8.0, 1e-6);

    std::vector<int> voices;
    // The first number is the start position in seconds and the second the speed. The last case
    // has 0.01 s of the 8 s clip left, which at double speed lasts about 0.005 s and must still
    // get a voice.
    const engine::VoiceStart starts[] = {
        {0, 1, true, 1, false},     // a music loop
        {2.5, 1, false, 0.5, false},  // the tail of the clip
        {1.0, 1.5, false, 1, false},  // faster, from a second in
        {0, 0.5, false, 1, true},     // slower, held
        {7.99, 2, false, 1, false},   // a few frames from the end, resampled
    };
    for (const auto& s : starts) {
        voices.push_back(backend.StartVoice(*clip, s));
        EXPECT_GT(voices.back(), 0);
    }
    // StartVoice returns a positive number for a voice and 0 when there is nothing to play.
    EXPECT_EQ(backend.StartVoice(*clip, engine::VoiceStart{8.0, 1, false, 1, false}), 0);  // nothing left
    // The loop below goes on until first + 5 voices have been started. The surplus matters because
    // the very short voice may already have ended and given its channel back.
    const int first = backend.ChannelCount();
    while (static_cast<int>(voices.size()) <= first + 4) voices.push_back(backend.StartVoice(*clip, engine::VoiceStart{}));
    EXPECT_GT(voices.back(), 0);
    EXPECT_GT(backend.ChannelCount(), first);
    backend.SetVoiceVolume(voices[0], 0.25f);
    backend.SetVoicePaused(voices[0], true);
    backend.SetVoicePaused(voices[0], false);
    // Some of these voices may have finished by themselves; stopping one that is no longer known
    // does nothing.
    for (int v : voices) backend.StopVoice(v);
    EXPECT_EQ(backend.ActiveVoices(), 0);
    backend.StopVoice(12345);  // unknown: nothing happens

    // A silent clip made by code has nothing for the device.
    EXPECT_EQ(backend.StartVoice(*engine::AudioClip::Create("silent", 100, 1, 44100), engine::VoiceStart{}), 0);
}

TEST_F(SdlAudioBackendTest, AFileTheDeviceCannotDecodeSaysWhy) {
    std::string error;
    EXPECT_EQ(backend.LoadClip("x", "/nonexistent/x.wav", error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(SdlAudioRuntime, SourcesBehaveAsInTheNullBackEndAndClipsMayOutliveTheRuntime) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::Log::SetConsoleEnabled(false);
    // Declared outside the block so that the clip is still held when the runtime and its audio
    // system are gone.
    std::shared_ptr<engine::AudioClip> kept;
    {
        engine::Runtime rt(Windowed());
        auto& audio = AudioSystem::Instance();
        audio.Start();
        // A device that fails to open shows up as a different back-end and not as an error, so the
        // name decides whether to skip.
        if (audio.Backend().Name() != "sdl_mixer") GTEST_SKIP() << "no dummy sound driver here";
        auto* s = engine::GameObject::Create("S")->AddComponent<engine::AudioSource>();
        kept = engine::AudioClip::Load("chest_open");
        ASSERT_NE(kept, nullptr);
        s->set_clip(kept);
        s->set_pitch(1.25f);
        s->Play();
        s->PlayOneShot(engine::AudioClip::Load("button_click"));
        rt.Frame(0.25f);
        EXPECT_TRUE(s->isPlaying());
        // The position is counted in clip seconds, frame time times pitch: 0.25 * 1.25 = 0.3125.
        // The narrow tolerance holds because it follows the frame times and not the device.
        EXPECT_NEAR(s->time(), 0.3125, 1e-6);
        rt.Frame(0.25f);
        rt.Frame(0.25f);
        // Three frames put the position at 0.75 * 1.25 = 0.9375 s, past the end of the clip.
        EXPECT_FALSE(s->isPlaying());
        s->set_loop(true);
        s->Play();  // still playing when the runtime goes
    }
    EXPECT_NE(kept->backendData(), nullptr);
    kept.reset();  // frees its samples after the device's last user is gone
}

}  // namespace
