/*
 * Checks mixer groups, the snapshots that store a volume for each group, and the timed moves
 * between them. The fixture builds one mixer with two music groups and two opposite snapshots,
 * then steps frames of fixed length so that each expected volume can be worked out by hand. A
 * transition starts from the current volumes and moves as frames pass, so a test calls
 * TransitionTo, then Step, then reads the groups. The last test needs no mixer object and covers
 * the decibel conversions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Time.h"
#include "support/TestRuntime.h"

using engine::AudioMixer;

namespace {

// An eighth of a second is exact in binary, so eight frames add up to 1 s with no rounding.
constexpr float kDt = 0.125f;

class AudioMixerTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        mixer = AudioMixer::Create("Main");
        menu = mixer->AddGroup("MusicMenu");
        game = mixer->AddGroup("MusicGame", nullptr, 0.f);
        // Both snapshots take the groups' volumes as they are now, menu 1 and game 0. That is
        // already what menuSnap needs, so only gameSnap is changed below.
        menuSnap = mixer->AddSnapshot("Menu");
        gameSnap = mixer->AddSnapshot("Game");
        gameSnap->SetVolume(menu, 0.f);
        gameSnap->SetVolume(game, 1.f);
    }
    void Step(int frames) { rt->Frames(frames, kDt); }

    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<engine::AudioMixerGroup> menu, game;
    std::shared_ptr<engine::AudioMixerSnapshot> menuSnap, gameSnap;
};

TEST_F(AudioMixerTest, SnapshotTransitionMovesGroupVolumesOverTheGivenFrameTime) {
    gameSnap->TransitionTo(1.f);
    EXPECT_TRUE(mixer->IsTransitioning());
    // The target counts as active from the call on, not from the end of the move.
    EXPECT_EQ(mixer->activeSnapshot(), gameSnap);
    EXPECT_FLOAT_EQ(menu->volume(), 1.f);  // nothing moves before a frame passes
    // 2 frames are 0.25 s of 1 s, so a quarter of the way: menu 1 to 0.75, game 0 to 0.25.
    Step(2);
    EXPECT_FLOAT_EQ(menu->volume(), 0.75f);
    EXPECT_FLOAT_EQ(game->volume(), 0.25f);
    Step(4);
    EXPECT_FLOAT_EQ(menu->volume(), 0.25f);
    EXPECT_FLOAT_EQ(game->volume(), 0.75f);
    Step(2);
    EXPECT_FLOAT_EQ(menu->volume(), 0.f);
    EXPECT_FLOAT_EQ(game->volume(), 1.f);
    EXPECT_FALSE(mixer->IsTransitioning());
    // Frames after the end must not carry the volume past its target.
    Step(4);
    EXPECT_FLOAT_EQ(game->volume(), 1.f);
}

TEST_F(AudioMixerTest, TransitionsIgnoreTheTimeScale) {
    // A stopped game clock must not freeze a music fade, for example behind a pause menu. Two
    // frames still cover 0.25 s of the 0.5 s.
    engine::Time::set_timeScale(0.f);
    gameSnap->TransitionTo(0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(menu->volume(), 0.5f);
}

TEST_F(AudioMixerTest, ANewTransitionStartsFromWhereTheGroupsAre) {
    gameSnap->TransitionTo(1.f);
    Step(4);  // halfway: 0.5 / 0.5
    // Starts from 0.5 / 0.5 and takes 4 frames, so 2 frames later each group is halfway to its
    // target: 0.75 and 0.25. Starting from the old snapshot's values would make the volumes jump.
    menuSnap->TransitionTo(0.5f);
    EXPECT_EQ(mixer->activeSnapshot(), menuSnap);
    Step(2);
    EXPECT_FLOAT_EQ(menu->volume(), 0.75f);
    EXPECT_FLOAT_EQ(game->volume(), 0.25f);
    Step(2);
    EXPECT_FLOAT_EQ(menu->volume(), 1.f);
    EXPECT_FLOAT_EQ(game->volume(), 0.f);

    // No time, a negative time or not a number: at once.
    for (float t : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        gameSnap->TransitionTo(t);
        EXPECT_FLOAT_EQ(menu->volume(), 0.f);
        EXPECT_FALSE(mixer->IsTransitioning());
        // Puts menu back to 1, so the next value of t has a change to show.
        menuSnap->TransitionTo(0.f);
        EXPECT_FLOAT_EQ(menu->volume(), 1.f);
    }
}

TEST_F(AudioMixerTest, AVolumeSetByHandLeavesTheRunningTransition) {
    gameSnap->TransitionTo(1.f);
    Step(2);
    // From here the transition leaves this group alone; otherwise the next frame would overwrite
    // 0.1. The other group carries on and reaches 0.5 after 4 frames in all.
    game->set_volume(0.1f);
    Step(2);
    EXPECT_FLOAT_EQ(game->volume(), 0.1f);
    EXPECT_FLOAT_EQ(menu->volume(), 0.5f);
}

TEST_F(AudioMixerTest, GroupsScaleByEveryParentAndJoinEverySnapshot) {
    auto music = mixer->AddGroup("Music", nullptr, 0.5f);
    auto ambience = mixer->AddGroup("Ambience", music, 0.5f);
    mixer->master()->set_volume(0.5f);
    // Own volume, parent and master multiply: 0.5 * 0.5 * 0.5. Music was added with a null parent,
    // yet the master still scales it.
    EXPECT_FLOAT_EQ(ambience->EffectiveVolume(), 0.125f);
    EXPECT_EQ(ambience->parent(), music);
    EXPECT_EQ(ambience->audioMixer(), mixer);
    EXPECT_EQ(mixer->FindGroup("Ambience"), ambience);
    EXPECT_EQ(mixer->FindGroup("Nope"), nullptr);
    EXPECT_EQ(mixer->FindSnapshot("Game"), gameSnap);

    // Added after the snapshots: each holds it at the volume it was made with.
    EXPECT_FLOAT_EQ(gameSnap->GetVolume(ambience), 0.5f);
    // Setting the group does not touch the 0.5 stored in the snapshot, so the transition brings it
    // back.
    ambience->set_volume(1.f);
    gameSnap->TransitionTo(0.f);
    EXPECT_FLOAT_EQ(ambience->volume(), 0.5f);
}

TEST_F(AudioMixerTest, GroupsOfAnotherMixerAreRefused) {
    auto other = AudioMixer::Create("Other");
    auto foreign = other->AddGroup("Foreign");
    gameSnap->SetVolume(foreign, 0.f);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "group 'Foreign' is not in mixer 'Main'"));
    // A group the snapshot does not hold reads as full volume.
    EXPECT_FLOAT_EQ(gameSnap->GetVolume(foreign), 1.f);
    EXPECT_EQ(mixer->AddGroup("Child", foreign), nullptr);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "parent 'Foreign' of group 'Child' is not in mixer 'Main'"));
    gameSnap->TransitionTo(0.f);
    EXPECT_FLOAT_EQ(foreign->volume(), 1.f);
}

TEST_F(AudioMixerTest, ASnapshotOutlivingItsMixerWarnsOnTransition) {
    auto orphan = gameSnap;
    // The fixture still holds both groups and orphan holds a snapshot, yet the mixer goes away:
    // neither kind of object keeps its mixer alive.
    mixer.reset();
    menuSnap.reset();
    gameSnap.reset();
    orphan->TransitionTo(1.f);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "the mixer of snapshot 'Game' is gone"));
    Step(2);  // the audio system drops the mixer it stepped
}

TEST(AudioMixerDecibels, ConvertBothWaysWithinTheirRange) {
    struct Case {
        float db;
        float linear;
    };
    // Linear is 10^(dB / 20), so -20 dB gives 0.1. The bottom of the range, -80 dB, stands for
    // true silence and maps to 0 rather than 0.0001.
    const Case both[] = {{0.f, 1.f}, {-6.0206f, 0.5f}, {-20.f, 0.1f}, {20.f, 10.f}, {-80.f, 0.f}};
    for (const auto& c : both) {
        EXPECT_NEAR(AudioMixer::DecibelsToLinear(c.db), c.linear, 1e-4) << c.db;
        EXPECT_NEAR(AudioMixer::LinearToDecibels(c.linear), c.db, 1e-3) << c.linear;
    }
    // Values outside the range stop at its ends: 60 dB would be 1000 but gives 10. Not a number
    // fails every ordered comparison, so a plain clamp could let it through; here it must come out
    // as silence.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(AudioMixer::DecibelsToLinear(-200.f), 0.f);
    EXPECT_EQ(AudioMixer::DecibelsToLinear(nan), 0.f);
    EXPECT_NEAR(AudioMixer::DecibelsToLinear(60.f), 10.f, 1e-4);
    EXPECT_EQ(AudioMixer::LinearToDecibels(-1.f), -80.f);
    EXPECT_EQ(AudioMixer::LinearToDecibels(nan), -80.f);
    EXPECT_EQ(AudioMixer::LinearToDecibels(1000.f), 20.f);
    EXPECT_EQ(AudioMixer::ClampLinear(nan), 0.f);
    EXPECT_NEAR(AudioMixer::ClampLinear(50.f), 10.f, 1e-4);
}

}  // namespace
