/*
 * Emits particles, moves them and turns them into draw commands. Advance runs one frame: it ages
 * the living particles, emits new ones while the state is Playing, and closes the run once nothing
 * is left. Play moves the state to Playing; Stop, or the end of a cycle that does not loop, moves
 * it to Finishing, and Advance makes it Stopped when the last particle is gone. Births are placed
 * at their exact time within the frame, so emission does not clump at frame ends.
 */
#include "engine/anim/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
constexpr double kMinInterval = 1e-4;
constexpr int kMaxCyclesPerFrame = 1000;
}  // namespace

// Copies settings only: live particles, playback state and onStopped are not taken over. A new
// setting must be added to this list, or clones fall back to its default.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& o)
    : ClonableComponent<ParticleEmitter>(o),
      duration(o.duration),
      looping(o.looping),
      startDelay(o.startDelay),
      playOnAwake(o.playOnAwake),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      gravity(o.gravity),
      maxParticles(o.maxParticles),
      simulationSpace(o.simulationSpace),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      shapeRadius(o.shapeRadius),
      emitAngle(o.emitAngle),
      spreadAngle(o.spreadAngle),
      sprite(o.sprite),
      stopAction(o.stopAction) {}

// Disabling leaves state and particles alone, so an emitter disabled in mid-run resumes where it
// was instead of restarting.
void ParticleEmitter::OnEnable() {
    AnimationSystem::Instance().Add(this);
    if (playOnAwake && _state == State::Stopped) Play();
}

void ParticleEmitter::OnDisable() {
    if (auto* system = AnimationSystem::Find()) system->Remove(this);
}

// Does nothing while already Playing. From Finishing it starts a new run and keeps the particles
// still alive.
void ParticleEmitter::Play() {
    if (_state == State::Playing) return;
    _state = State::Playing;
    _stopCalled = false;
    _time = 0;
    _delayLeft = std::max(0.f, startDelay);
    _rateCarry = 0;
    _cycleFresh = true;
    _particles.reserve(static_cast<size_t>(std::max(0, maxParticles)));
}

// Clearing works in any state. Otherwise the emitter only enters Finishing, and a later Advance
// completes the stop, so the callback is not raised from here.
void ParticleEmitter::Stop(ParticleStopBehavior behavior) {
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) _particles.clear();
    if (_state == State::Stopped) return;
    _state = State::Finishing;
    _stopCalled = true;
}

void ParticleEmitter::Clear() { _particles.clear(); }

// A run that ended by itself still counts as playing until its last particle dies; one ended by
// Stop does not.
bool ParticleEmitter::isPlaying() const {
    return _state == State::Playing || (_state == State::Finishing && !_stopCalled);
}

void ParticleEmitter::Emit(int count) { EmitParticles(count, 0, 0); }

int ParticleEmitter::GetParticles(std::span<Particle> out) const {
    size_t n = std::min(out.size(), _particles.size());
    std::copy_n(_particles.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleEmitter::SetParticles(std::span<const Particle> particles) {
    size_t n = std::min(particles.size(), static_cast<size_t>(std::max(0, maxParticles)));
    _particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

// Without a runtime there is no random source, so the midpoint is used. An empty or reversed range
// gives its minimum.
float ParticleEmitter::Pick(const ParticleRange& r) {
    if (r.max <= r.min) return r.min;
    if (!Runtime::HasCurrent()) return (r.min + r.max) / 2;
    return Runtime::Current().Rand().Range(r.min, r.max);
}

// The i-th new particle was born `firstAge - i * spacing` seconds before the end of the frame and
// has lived that long already.
void ParticleEmitter::EmitParticles(int count, double firstAge, double spacing) {
    if (count <= 0) return;
    const size_t cap = static_cast<size_t>(std::max(0, maxParticles));
    // World particles start at the emitter's present position and then stay independent of it;
    // local ones start around zero and get the transform when drawn.
    Vector3 origin = simulationSpace == ParticleSimulationSpace::World && transform() ? transform()->position()
                                                                                       : Vector3::zero();
    // Particles beyond the cap are dropped, not postponed.
    for (int i = 0; i < count && _particles.size() < cap; ++i) {
        Particle p;
        float angle = (emitAngle + Pick({-spreadAngle / 2, spreadAngle / 2})) * Mathf::PI / 180.f;
        Vector3 dir{std::cos(angle), std::sin(angle), 0};
        Vector3 offset{};
        if (shapeRadius > 0) {
            // The square root spreads points evenly over the disc; a plain random radius would
            // crowd them at the centre.
            float r = shapeRadius * std::sqrt(Pick({0, 1}));
            float a = Pick({0, 2 * Mathf::PI});
            offset = {r * std::cos(a), r * std::sin(a), 0};
        }
        p.position = origin + offset;
        p.velocity = dir * Pick(startSpeed);
        p.startLifetime = std::max(0.f, Pick(startLifetime));
        p.remainingLifetime = p.startLifetime;
        p.startSize = Pick(startSize);
        p.startColor = startColor;
        double age = std::max(0.0, firstAge - spacing * i);
        // Catches up on the part of the frame already lived. A particle whose life ended within it
        // is never added and takes no slot.
        if (age > 0) {
            p.remainingLifetime -= static_cast<float>(age);
            if (!(p.remainingLifetime > 0)) continue;
            p.velocity += gravity * static_cast<float>(age);
            p.position += p.velocity * static_cast<float>(age);
        }
        _particles.push_back(p);
    }
}

void ParticleEmitter::Simulate(double dt) {
    if (dt <= 0) return;
    const float step = static_cast<float>(dt);
    size_t kept = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.remainingLifetime -= step;
        if (!(p.remainingLifetime > 0)) continue;
        p.velocity += gravity * step;
        p.position += p.velocity * step;
        // Survivors are packed to the front in their old order; kept never exceeds i, so no unread
        // particle is overwritten.
        _particles[kept++] = p;
    }
    _particles.resize(kept);
}

void ParticleEmitter::EmitFor(double dt) {
    if (_delayLeft > 0) {
        _delayLeft -= dt;
        if (_delayLeft > 0) return;
        // Time left after the delay goes to emission: 0.1 s of delay in a 0.25 s frame leaves 0.15
        // s.
        dt = -_delayLeft;
        _delayLeft = 0;
    }
    const double cycle = std::max(0.f, duration);
    // Each pass covers one cycle's share of the frame. The bound keeps a tiny duration from
    // stalling it; time left over after that is dropped.
    for (int guard = 0; guard < kMaxCyclesPerFrame; ++guard) {
        const double t0 = _time;
        const double t1 = _time + dt;
        const double end = std::min(t1, cycle);
        if (rateOverTime > 0 && end > t0) {
            // The fraction carried over sets the first birth. At rate 10 with carry 0.5, a 0.2 s
            // step makes 2 particles, born 0.05 s and 0.15 s into it, and carries 0.5 again.
            double carry = _rateCarry;
            _rateCarry += (end - t0) * rateOverTime;
            int n = static_cast<int>(std::floor(_rateCarry));
            _rateCarry -= n;
            double spacing = 1.0 / rateOverTime;
            EmitParticles(n, t1 - (t0 + (1 - carry) * spacing), spacing);
        }
        for (auto& b : bursts) {
            double interval = std::max(static_cast<double>(b.repeatInterval), kMinInterval);
            for (int c = 0; c < b.cycleCount; ++c) {
                double at = b.time + c * interval;
                if (at > cycle) break;
                // A burst exactly at t0 already fired at the end of the previous step, so the
                // start counts only in a fresh cycle.
                if ((_cycleFresh ? at >= t0 : at > t0) && at <= end) EmitParticles(b.count, t1 - at, 0);
            }
        }
        _cycleFresh = false;
        if (t1 < cycle) {
            _time = t1;
            return;
        }
        if (!looping) {
            _time = cycle;
            _state = State::Finishing;
            return;
        }
        // The next cycle starts now; its bursts at 0 are due in this frame too.
        dt = t1 - cycle;
        _time = 0;
        _cycleFresh = true;
        if (cycle <= 0) return;  // a cycle of no length runs once a frame
    }
}

void ParticleEmitter::Advance(float deltaTime) {
    if (_state == State::Stopped && _particles.empty()) return;
    if (!isActiveAndEnabled()) return;
    // Negative and non-finite steps become 0; emission still runs then, so a burst at time 0 can
    // fire.
    double dt = std::isfinite(deltaTime) ? std::max(0.f, deltaTime) : 0.0;
    // Must come before EmitFor, whose particles are already aged to the end of the frame and would
    // otherwise move twice.
    Simulate(dt);
    if (_state == State::Playing) EmitFor(dt);
    if (_state == State::Finishing && _particles.empty()) {
        // Set before the callback, so a handler may call Play without having its new state
        // overwritten.
        _state = State::Stopped;
        if (stopAction == ParticleStopAction::Callback) onStopped.Invoke();
    }
}

void ParticleEmitter::AppendDrawCommands(DrawList& list, const std::function<Vector2(Vector3)>& worldToScreen,
                                         float worldToPixels) const {
    if (!worldToScreen || _particles.empty()) return;
    Transform* t = transform();
    const bool local = simulationSpace == ParticleSimulationSpace::Local && t;
    // Size follows the x scale alone, so particles stay square under uneven scaling.
    const float scale = local ? std::fabs(t->lossyScale().x) : 1.f;
    list.commands.reserve(list.commands.size() + _particles.size());
    for (const Particle& p : _particles) {
        Vector2 at = worldToScreen(local ? t->TransformPoint(p.position) : p.position);
        float px = std::fabs(p.startSize * scale * worldToPixels);
        DrawCommand cmd;
        cmd.kind = sprite.empty() ? DrawKind::Rect : DrawKind::Sprite;
        // Centres the square on the point: 20 pixels at (100, 50) start at (90, 40).
        cmd.rect = Rect{at.x - px / 2, at.y - px / 2, px, px};
        cmd.color = p.startColor;
        cmd.radius = sprite.empty() ? px / 2 : 0;
        cmd.rotation = p.rotation;
        cmd.sprite = sprite;
        list.commands.push_back(std::move(cmd));
    }
}

}  // namespace engine
