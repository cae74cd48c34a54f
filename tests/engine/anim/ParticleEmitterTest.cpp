/*
 * Drives a ParticleEmitter through simulated frames and checks emission, lifetimes, stopping,
 * motion, drawing and copying. Apart from the play-on-awake test, each test gets its emitter from
 * Burst, which hands it over stopped and wired to the fixture's stopped counter, and then adjusts
 * fields before calling Play or SetParticles. Time moves only when Quarters runs frames, so the
 * expected numbers follow from counting quarter seconds since Play.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

class ParticleEmitterTest : public testing_support::RuntimeTest {
protected:
    // A quarter second is exact in binary floating point, so sums of frame times hit limits such
    // as 0.5 s or 1 s without rounding error.
    void Quarters(int n) { rt->Frames(n, 0.25f); }

    // A one-shot burst as the reward fly-ins use: no rate, one burst at the start.
    ParticleEmitter* Burst(int count, float lifetime = 1) {
        GameObject* go = GameObject::Create("Fx");
        auto* e = go->AddComponent<ParticleEmitter>();
        // A new emitter is already playing, as the first test shows, so it is stopped and emptied
        // before its settings change. The stop action is set further down, after this stop.
        e->Stop(ParticleStopBehavior::StopEmittingAndClear);
        e->looping = false;
        e->duration = 0.5f;
        e->rateOverTime = 0;
        e->startLifetime = lifetime;
        // One burst at time 0 with a single cycle. The 0.01 s repeat interval matters only once a
        // test raises cycleCount.
        e->bursts = {{0, count, 1, 0.01f}};
        e->stopAction = ParticleStopAction::Callback;
        e->onStopped.Add(this, [this] { ++stopped; });
        return e;
    }
    int stopped = 0;
};

TEST_F(ParticleEmitterTest, PlaysOnAwakeAtItsRate) {
    GameObject* go = GameObject::Create("Sparkles");
    auto* e = go->AddComponent<ParticleEmitter>();
    // Ten seconds outlasts the one second simulated, so no particle dies before the count is
    // taken.
    e->startLifetime = 10;
    EXPECT_TRUE(e->isPlaying());
    Quarters(4);
    EXPECT_EQ(e->particleCount(), 10);  // 10 a second
    EXPECT_TRUE(e->isEmitting());
}

TEST_F(ParticleEmitterTest, BurstCyclesAndTheParticleCap) {
    struct Case {
        int count, cycles, max;
        int expected;
    };
    // Three cycles 0.1 s apart fall at 0, 0.1 and 0.2 s, all inside the one 0.25 s frame, which
    // gives 3. A burst of 80 is cut to the cap of 50, and zero cycles emit nothing.
    const Case cases[] = {{5, 1, 1000, 5}, {1, 3, 1000, 3}, {80, 1, 50, 50}, {1, 0, 1000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " x " + std::to_string(c.cycles));
        ParticleEmitter* e = Burst(c.count);
        e->bursts[0].cycleCount = c.cycles;
        e->bursts[0].repeatInterval = 0.1f;
        e->maxParticles = c.max;
        e->Play();
        Quarters(1);
        EXPECT_EQ(e->particleCount(), c.expected);
        GameObject::Destroy(e->gameObject());
    }
}

// The end of emission and the end of playing are separate moments: emission ends with the 0.5 s
// cycle, while the callback waits for the last particle.
TEST_F(ParticleEmitterTest, EndedCycleStopsWhenTheLastParticleDies) {
    ParticleEmitter* e = Burst(4, 1);
    e->Play();
    Quarters(3);  // the 0.5 s cycle is over, the particles live on
    EXPECT_FALSE(e->isEmitting());
    EXPECT_TRUE(e->isPlaying());
    EXPECT_EQ(e->particleCount(), 4);
    EXPECT_EQ(stopped, 0);
    // The fourth frame reaches 1 s, the full lifetime of particles born at time 0. They die and
    // the callback is raised within that same frame.
    Quarters(1);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(e->isStopped());
    Quarters(4);
    EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleEmitterTest, StopLetsParticlesPlayOutAndThenCallsBackOnce) {
    ParticleEmitter* e = Burst(3, 1);
    // With looping on, a second burst would be due at 0.5 s, so a count that stays at 3 proves
    // that Stop ended the emission.
    e->looping = true;
    e->Play();
    Quarters(1);
    e->Stop();
    // Between Stop and the death of the last particle the emitter is neither playing nor stopped.
    EXPECT_FALSE(e->isPlaying());
    EXPECT_FALSE(e->isStopped());
    Quarters(2);
    EXPECT_EQ(e->particleCount(), 3);  // no new ones, the old ones live on
    EXPECT_EQ(stopped, 0);
    Quarters(2);
    EXPECT_EQ(stopped, 1);

    // Clearing stops at the next frame; without the callback action nothing is raised.
    e->Play();
    Quarters(1);
    e->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(e->particleCount(), 0);
    Quarters(1);
    EXPECT_EQ(stopped, 2);
    e->stopAction = ParticleStopAction::None;
    e->Play();
    Quarters(1);
    e->Stop(ParticleStopBehavior::StopEmittingAndClear);
    Quarters(2);
    EXPECT_EQ(stopped, 2);
    EXPECT_TRUE(e->isStopped());
}

TEST_F(ParticleEmitterTest, MotionAndLiveParticlesCanBeReadAndWritten) {
    ParticleEmitter* e = Burst(2, 2);
    e->startSpeed = 4;
    // At 90 degrees with no spread the particles leave straight up, so the start velocity is (0,
    // 4).
    e->emitAngle = 90;
    e->spreadAngle = 0;
    e->gravity = {0, -8, 0};
    e->Play();
    Quarters(1);
    // Born at the start of the frame, so a quarter second old at its end: gravity took 8 x 0.25.
    std::array<Particle, 8> buffer;
    ASSERT_EQ(e->GetParticles(buffer), 2);
    EXPECT_NEAR(buffer[0].velocity.x, 0, 1e-5f);
    EXPECT_FLOAT_EQ(buffer[0].velocity.y, 2);
    EXPECT_FLOAT_EQ(buffer[0].remainingLifetime, 1.75f);
    Quarters(1);
    ASSERT_EQ(e->GetParticles(buffer), 2);
    EXPECT_FLOAT_EQ(buffer[0].velocity.y, 0);
    EXPECT_GT(buffer[0].position.y, 0);
    EXPECT_FLOAT_EQ(buffer[0].remainingLifetime, 1.5f);

    // Pull one particle somewhere else and kill the other.
    buffer[0].position = {100, 0, 0};
    buffer[0].velocity = {};
    buffer[1].remainingLifetime = 0;
    // The buffer holds eight entries but only two were filled, so the span passes just those two.
    e->SetParticles(std::span<const Particle>(buffer.data(), 2));
    Quarters(1);
    ASSERT_EQ(e->particleCount(), 1);
    EXPECT_FLOAT_EQ(e->particles()[0].position.x, 100);
    // Velocity is updated before position: gravity brings it from 0 to -2, and -2 x 0.25 moves the
    // particle to -0.5.
    EXPECT_FLOAT_EQ(e->particles()[0].position.y, -0.5f);
}

TEST_F(ParticleEmitterTest, StartDelayAndLoopingCycles) {
    ParticleEmitter* e = Burst(1, 10);
    e->looping = true;
    e->startDelay = 0.5f;
    e->Play();
    Quarters(2);
    EXPECT_EQ(e->particleCount(), 1);  // the delay ran out at the end of the second frame
    // Six frames make 1.5 s, so cycles have begun at 0.5, 1.0 and 1.5 s. The 10 s lifetime keeps
    // the earlier particles in the count.
    Quarters(4);
    EXPECT_EQ(e->particleCount(), 3);  // a burst at the start of every 0.5 s cycle
}

TEST_F(ParticleEmitterTest, DrawsOneCommandPerParticle) {
    ParticleEmitter* e = Burst(0);
    e->simulationSpace = ParticleSimulationSpace::World;
    Particle a;
    a.position = {1, 2, 0};
    a.startSize = 0.5f;
    a.startColor = Color{1, 0, 0, 1};
    Particle b = a;
    b.position = {-1, 0, 0};
    std::vector<Particle> live{a, b};
    e->SetParticles(live);
    DrawList list;
    auto toScreen = [](Vector3 w) { return Vector2{100 + w.x * 10, 200 - w.y * 10}; };
    e->AppendDrawCommands(list, toScreen, 10);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].kind, DrawKind::Rect);
    // World point (1, 2) maps to pixel (110, 180). A size of 0.5 at 10 pixels per unit is 5,
    // centred there, and a radius of half that rounds the rect into a disc.
    EXPECT_EQ(list.commands[0].rect, (Rect{107.5f, 177.5f, 5, 5}));
    EXPECT_FLOAT_EQ(list.commands[0].radius, 2.5f);
    EXPECT_EQ(list.commands[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(list.commands[1].rect.center(), (Vector2{90, 200}));

    // Local space follows the emitter's transform; a sprite draws as that sprite.
    e->simulationSpace = ParticleSimulationSpace::Local;
    e->sprite = "star";
    e->transform()->set_localPosition({10, 0, 0});
    e->transform()->set_localScale({2, 2, 2});
    // Commands are appended to the list, so the two from the first call have to go before counting
    // again.
    list.Clear();
    e->AppendDrawCommands(list, toScreen, 10);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].kind, DrawKind::Sprite);
    EXPECT_EQ(list.commands[0].sprite, "star");
    // Scale 2 and offset 10 take (1, 2) to (12, 4), which is pixel (220, 160). The scale also
    // doubles the drawn size to 10.
    EXPECT_EQ(list.commands[0].rect, (Rect{215, 155, 10, 10}));
}

TEST_F(ParticleEmitterTest, InactiveEmitterDoesNotRunAndCopiesTakeOnlySettings) {
    ParticleEmitter* e = Burst(5, 10);
    e->Play();
    Quarters(1);
    e->gameObject()->SetActive(false);
    Quarters(4);
    // Only the one frame before deactivation aged the particle: 10 - 0.25. The four inactive
    // frames left it untouched.
    EXPECT_EQ(e->particles()[0].remainingLifetime, 9.75f);
    e->gameObject()->SetActive(true);

    GameObject* copy = GameObject::Instantiate(*e->gameObject());
    auto* ce = copy->GetComponent<ParticleEmitter>();
    ASSERT_NE(ce, nullptr);
    // The source has five live particles and one listener at this point. The copy receives the
    // burst settings but neither of those.
    EXPECT_EQ(ce->particleCount(), 0);
    EXPECT_EQ(ce->bursts.size(), 1u);
    EXPECT_EQ(ce->onStopped.Count(), 0);
}

}  // namespace
