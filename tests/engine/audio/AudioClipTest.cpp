/*
 * Checks how clips are loaded by name and how their length is read from the file headers. The
 * fixture points a runtime at a temporary assets folder; a test writes byte images into its Sounds
 * folder with Put, then loads them by bare name. Results are judged by the returned clip, which is
 * null on failure, and by the log the runtime captures. The later plain tests do without the
 * fixture: one loads sounds through a runtime with default options, the other calls the header
 * reader directly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "support/TestRuntime.h"
#include "AudioTestSupport.h"

using audio_test::MakeOggPage;
using audio_test::MakeWav;
using audio_test::VorbisId;
using audio_test::WavSpec;
using audio_test::WriteFile;
using engine::AudioClip;

namespace {

// A runtime whose assets folder is a fresh temporary folder with a Sounds/ folder in it.
class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets = testing_support::MakeTempDir("brindlemoor-audio");
        std::filesystem::create_directories(sounds());
        testing_support::TestRuntimeOptions o;
        o.assetsDir = assets;
        rt = std::make_unique<testing_support::TestRuntime>(o);
    }
    void TearDown() override {
        // The runtime goes before the folder it was given, so it never runs on assets that have
        // been deleted.
        rt.reset();
        testing_support::RemoveDir(assets);
    }
    std::string sounds() const { return assets + "/Sounds"; }
    void Put(const std::string& file, const std::string& bytes) { WriteFile(sounds() + "/" + file, bytes); }

    std::string assets;
    std::unique_ptr<testing_support::TestRuntime> rt;
};

TEST_F(AudioClipTest, AMissingClipLogsOnceAndPlaysNothing) {
    auto clip = AudioClip::Load("no_such_sound");
    EXPECT_EQ(clip, nullptr);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "AudioClip -> Load -> no sound 'no_such_sound'"));
    // The second miss must also answer null but add no line: a sound asked for on every click
    // would otherwise flood the log.
    EXPECT_EQ(AudioClip::Load("no_such_sound"), nullptr);
    EXPECT_EQ(rt->logs().Count("no sound 'no_such_sound'"), 1);

    auto* s = engine::GameObject::Create("S")->AddComponent<engine::AudioSource>();
    s->set_clip(clip);
    s->Play();
    s->PlayOneShot(clip);
    rt->Frames(3);
    EXPECT_FALSE(s->isPlaying());

    // Names with path parts or a backslash are refused as names, with their own message, before
    // they could lead out of the Sounds folder.
    for (const char* bad : {"", "../Configs/GameConfig", "/etc/passwd", "a\\b"}) {
        EXPECT_EQ(AudioClip::Load(bad), nullptr) << bad;
        EXPECT_TRUE(rt->logs().Contains(std::string("name = '") + bad + "' is not a sound name")) << bad;
    }
}

TEST_F(AudioClipTest, ReadsTheLengthOfWavAndOggFiles) {
    struct Case {
        const char* file;
        std::string bytes;
        int channels;
        int frequency;
        int64_t frames;
    };
    WavSpec stereo8;
    stereo8.channels = 2;
    stereo8.bits = 8;
    stereo8.rate = 22050;
    stereo8.frames = 11025;
    WavSpec floats;
    floats.formatTag = 3;
    floats.bits = 32;
    floats.frames = 100;
    WavSpec padded;
    // Puts a 3-byte chunk and its pad byte ahead of "fmt ". A reader that skips 3 bytes instead of
    // 4 lands one byte off and finds no format.
    padded.junkBefore = true;
    WavSpec streamed;
    // The header says 0 data bytes although 600 follow (300 frames of 2 bytes), so the length has
    // to come from what is left of the file.
    streamed.openDataSize = true;
    streamed.frames = 300;
    // Ogg length is the last valid granule position: 96000 / 48000 = 2 s. The closing page carries
    // all ones, which in Ogg means that no packet ends there, so the reader has to fall back to
    // the page before it.
    const std::string ogg = MakeOggPage(0, 7, VorbisId(2, 48000), 2) + MakeOggPage(0, 7, std::string(40, 'x')) +
                            MakeOggPage(96000, 7, std::string(30, 'y')) + MakeOggPage(~0ull, 7, "z", 4);
    const Case cases[] = {
        {"mono16.wav", MakeWav(WavSpec{}), 1, 44100, 4410},
        {"stereo8.wav", MakeWav(stereo8), 2, 22050, 11025},
        {"float.wav", MakeWav(floats), 1, 44100, 100},
        {"padded.wav", MakeWav(padded), 1, 44100, 4410},
        {"streamed.wav", MakeWav(streamed), 1, 44100, 300},
        {"music.ogg", ogg, 2, 48000, 96000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Put(c.file, c.bytes);
        // Load takes the name without its extension.
        auto name = std::filesystem::path(c.file).stem().string();
        auto clip = AudioClip::Load(name);
        // Must be an ASSERT, as the lines below dereference the clip.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_EQ(clip->samples(), c.frames);
        EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(c.frames) / c.frequency);
        EXPECT_EQ(AudioClip::Load(name), clip);  // cached
    }
}

TEST_F(AudioClipTest, ABrokenFileLogsWhyAndAnswersNull) {
    const std::string wav = MakeWav(WavSpec{});
    WavSpec zeroRate;
    zeroRate.rate = 0;
    WavSpec nine;
    nine.channels = 9;
    WavSpec adpcm;
    adpcm.formatTag = 2;
    WavSpec oddBits;
    oddBits.bits = 12;
    // 12 bytes of RIFF header plus 24 of "fmt " chunk make 36, so this keeps the format and drops
    // the "data" chunk. The next string does the reverse.
    std::string noData = wav.substr(0, 36);
    std::string noFmt = "RIFF" + std::string(4, '\0') + "WAVE" + wav.substr(36);
    // Each image breaks one step of reading. For example, 24 bytes end inside the "fmt " fields,
    // right after the channel count, and the 40-byte Ogg file has 28 bytes of page header and 12
    // of payload, ending just before the sample rate.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"short", "RIFF"},
        {"noise", std::string(64, '\x5a')},
        {"notwave", "RIFF" + std::string(4, '\0') + "AVI " + std::string(32, '\0')},
        {"truncatedfmt", wav.substr(0, 24)},
        {"nodata", noData},
        {"nofmt", noFmt},
        {"zerorate", MakeWav(zeroRate)},
        {"ninechannels", MakeWav(nine)},
        {"adpcmwithoutfact", MakeWav(adpcm)},
        {"oddbits", MakeWav(oddBits)},
        {"opus", MakeOggPage(0, 1, "OpusHead" + std::string(11, '\0'), 2)},
        {"nolastpage", MakeOggPage(0, 1, VorbisId(1, 44100), 2).substr(0, 40)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // The two Ogg images need the .ogg extension; the rest are written as .wav.
        Put(std::string(name) + (std::string(name) == "opus" || std::string(name) == "nolastpage" ? ".ogg" : ".wav"), bytes);
        EXPECT_EQ(AudioClip::Load(name), nullptr);
        EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, std::string("AudioClip -> Load -> cannot read '")));
        EXPECT_TRUE(rt->logs().Contains(std::string(name) + ".")) << "the line names the file";
    }
    // A bad file is an expected failure, reported as an error and not through an exception.
    EXPECT_EQ(rt->logs().CountLevel(engine::LogLevel::Exception), 0);
}

TEST_F(AudioClipTest, WavIsPreferredOverOggOfTheSameName) {
    // These bytes are no Ogg stream, so a loader that tried this file first would not come back
    // with a 44100 Hz clip.
    Put("both.ogg", "not read");
    Put("both.wav", MakeWav(WavSpec{}));
    auto clip = AudioClip::Load("both");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency(), 44100);
}

TEST(AudioClipAssets, TheGameSoundsAreMono44kClipsOfSensibleLength) {
    // Default options here, not the temporary folder, so the names below must exist in the assets
    // the runtime uses by itself.
    testing_support::TestRuntime rt;
    for (const char* name : {"button_click", "chest_open", "menu_music", "location_ambience"}) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::Load(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_GT(clip->length(), 0.02);
        EXPECT_LT(clip->length(), 25.0);
    }
}

// A false result comes with its reason in the string passed in; Load puts such failures in the log
// instead.
TEST(AudioFileInfoRead, AFileThatIsNotThereSaysSo) {
    std::string error;
    EXPECT_FALSE(engine::AudioFileInfo::Read("/nonexistent/x.wav", error));
    EXPECT_EQ(error, "cannot open the file");
}

}  // namespace
