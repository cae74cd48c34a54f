#pragma once
// The voices the game's sounds are made of. Each adds one note or event to a track at a time in
// seconds; amplitudes are relative (tracks are mastered to a peak afterwards).
#include <cstdint>
#include <vector>

#include "Track.h"

namespace soundgen {

// Frequency of a MIDI note number (69 is A4, 440 Hz).
double Midi(double note);

// Deterministic noise: the same seed gives the same sound on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    double Next();  // -1..1

private:
    uint32_t _state;
};

struct Env {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
    // Level at `t` seconds after the note starts, for a note held `gate` seconds.
    double At(double t, double gate) const;
};

enum class Wave { Sine, Triangle, Square, Saw, Warm };

// A held note; `glideTo` > 0 slides the pitch there exponentially over the note, `vibrato` in cents.
void Tone(Track& track, double t0, double gate, double freq, double amp, Wave wave, const Env& env,
          double glideTo = 0, double vibrato = 0);
// A plucked string: harmonics that die away, the upper ones faster.
void Pluck(Track& track, double t0, double freq, double length, double amp, double brightness = 1.0);
// A struck bell or music box: two-operator FM with a fading index.
void Bell(Track& track, double t0, double freq, double length, double amp, double ratio = 3.5, double index = 2.0);
// A wooden bar: a sine with a quickly fading fourth partial.
void Marimba(Track& track, double t0, double freq, double amp);
// Filtered noise whose band moves from `fromHz` to `toHz` over its length (whooshes, wind, air).
void Whoosh(Track& track, double t0, double length, double fromHz, double toHz, double amp, const Env& env,
            uint32_t seed, double resonance = 0.5);
// A soft kick drum, a closed hi-hat, and a knock on wood.
void Kick(Track& track, double t0, double amp);
void Hat(Track& track, double t0, double amp, uint32_t seed);
void Knock(Track& track, double t0, double freq, double amp, uint32_t seed);
// A held tone over the whole of a looping track: its pitch snaps to a whole number of cycles per
// loop and it swells `swells` times a loop, so the loop joins without a seam.
void Drone(Track& track, double freq, double amp, Wave wave, int swells, double swellDepth);
// A warm chord: three detuned band-limited saws a note, softened.
void Pad(Track& track, double t0, double gate, const std::vector<int>& notes, double amp, const Env& env);

}  // namespace soundgen
