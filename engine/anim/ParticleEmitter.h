#pragma once
// A simple particle system drawn by the UI. Play starts a cycle of `duration` seconds (after
// `startDelay`): particles come at `rateOverTime` a second and in bursts, leave the emitter at the
// start speed in a spread of directions, fall with `gravity` and die at the end of their lifetime.
// A looping system starts the next cycle at once; any other ends after one. Stop ends the
// emission and the live particles play out. When the last particle of a stopped or ended system
// dies, the system is stopped and, with stopAction Callback, raises onStopped.
//
// Simulation runs in the Animation phase on scaled frame time while the component is active and
// enabled. Particles are drawn through AppendDrawCommands.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/Particle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/DrawList.h"

namespace engine {

// A constant (min == max) or a uniform pick between two constants.
struct ParticleRange {
    float min = 0;
    float max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float v) : min(v), max(v) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

// `count` particles at `time` seconds into the cycle, `cycleCount` times `repeatInterval` apart.
struct ParticleBurst {
    float time = 0;
    int count = 1;
    int cycleCount = 1;
    float repeatInterval = 0.01f;
};

enum class ParticleSimulationSpace { Local = 0, World = 1 };
enum class ParticleStopAction { None = 0, Callback = 1 };
enum class ParticleStopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

class ParticleEmitter : public ClonableComponent<ParticleEmitter> {
public:
    ParticleEmitter() = default;
    // A copy takes the settings, not the live particles or the listeners.
    ParticleEmitter(const ParticleEmitter& o);

    // Main settings.
    float duration = 5;
    bool looping = true;
    float startDelay = 0;
    bool playOnAwake = true;
    ParticleRange startLifetime{5};
    ParticleRange startSpeed{5};
    ParticleRange startSize{1};
    Color startColor = Color::white();
    Vector3 gravity{};  // units per second squared
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    // Emission.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Shape: within `shapeRadius` of the emitter, heading `emitAngle` degrees (0 is +x, 90 is +y)
    // give or take half of `spreadAngle`.
    float shapeRadius = 0;
    float emitAngle = 90;
    float spreadAngle = 360;
    // Drawing: a catalogue sprite tinted by the particle's colour, or a round dot when empty.
    std::string sprite;
    ParticleStopAction stopAction = ParticleStopAction::None;
    Event<> onStopped;

    // Playing while already playing does nothing; after Stop it starts a new cycle.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear();
    // `count` particles at once, whatever the state.
    void Emit(int count);

    // From Play until Stop, or until the last particle of an ended cycle dies.
    bool isPlaying() const;
    bool isEmitting() const { return _state == State::Playing; }
    bool isStopped() const { return _state == State::Stopped && _particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(_time); }

    // Copies up to out.size() live particles; answers how many.
    int GetParticles(std::span<Particle> out) const;
    const std::vector<Particle>& particles() const { return _particles; }
    // The live particles become exactly these (at most maxParticles).
    void SetParticles(std::span<const Particle> particles);

    // One command per live particle: `worldToScreen` maps a world point to screen pixels and
    // `worldToPixels` a world length to pixels.
    void AppendDrawCommands(DrawList& list, const std::function<Vector2(Vector3)>& worldToScreen,
                            float worldToPixels) const;

    // One frame of `deltaTime` seconds (the AnimationSystem calls this).
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Finishing };
    void Simulate(double dt);
    void EmitFor(double dt);
    void EmitParticles(int count, double firstAge, double spacing);
    float Pick(const ParticleRange& r);

    std::vector<Particle> _particles;
    State _state = State::Stopped;
    bool _stopCalled = false;
    double _time = 0;
    double _delayLeft = 0;
    double _rateCarry = 0;
    bool _cycleFresh = true;
};

}  // namespace engine
