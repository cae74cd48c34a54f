/*
 * Turns note parameters into samples and mixes them into a Track, so voices can overlap in
 * whatever order they are called. Most voices round their start and length to sample numbers with
 * ToIndex, then compute one sample at a time from t, the seconds since the note began. Tone and
 * Drone draw their waveform from Osc, and Pad is built from Tone calls. The noisy voices own a
 * Noise made from the caller's seed, so no state is kept between calls and the output is
 * repeatable.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// Rounds to the nearest sample rather than down, so 0.1 s gives 4410 even if the product lands
// just under it.
int64_t ToIndex(double t) { return static_cast<int64_t>(std::llround(t * kRate)); }

// One cycle of a band-limited wave at `phase` (cycles), with harmonics kept below 12 kHz.
double Osc(Wave wave, double phase, double freq) {
    // The harmonic limit stays well under half the sample rate (22050 Hz), above which partials
    // would fold back as false tones. A 987.77 Hz square stops at its 11th harmonic, as the 13th
    // would be 12841 Hz. Apart from the sine, a wave at 12 kHz or more sums nothing and is silent.
    const double x = kTwoPi * phase;
    switch (wave) {
        case Wave::Sine:
            return std::sin(x);
        case Wave::Triangle: {
            double s = 0;
            for (int k = 1, sign = 1; k <= 9 && k * freq < 12000; k += 2, sign = -sign) s += sign * std::sin(k * x) / (k * k);
            return s * 8 / (kPi * kPi);
        }
        case Wave::Square: {
            double s = 0;
            for (int k = 1; k <= 15 && k * freq < 12000; k += 2) s += std::sin(k * x) / k;
            return s * 4 / kPi * 0.8;
        }
        case Wave::Warm: {
            double s = 0;
            for (int k = 1; k <= 10 && k * freq < 12000; ++k) s += std::sin(k * x) / k * std::exp(-(k - 1) * 0.45);
            return s * 0.8;
        }
        case Wave::Saw: {
            double s = 0;
            for (int k = 1; k <= 16 && k * freq < 12000; ++k) s += std::sin(k * x) / k * (k % 2 ? 1 : -1);
            return s * 2 / kPi * 0.6;
        }
    }
    return 0;
}

}  // namespace

// Twelve notes double the frequency, so 81 gives 880 Hz; fractional notes work too.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A 32-bit xorshift step. Zero would stay zero for good, which is why the constructor replaces a
// zero seed; from another state it is never reached. Dividing by 2^31 maps the state to between -1
// and 1.
double Noise::Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<double>(_state) / 2147483648.0 - 1.0;
}

double Env::At(double t, double gate) const {
    if (t < 0) return 0;
    auto held = [&](double u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0;
        u -= attack;
        if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
        return sustain;
    };
    if (t < gate) return held(t);
    const double level = held(gate);
    const double r = t - gate;
    if (release <= 0 || r >= release) return 0;
    // A smooth fall that reaches zero exactly at the end of the release.
    const double k = 1.0 - r / release;
    return level * k * k;
}

// The note sounds for the gate plus the release. Phase is summed sample by sample because the
// pitch may change; computing it as f * t would bend the pitch wrongly during a glide.
void Tone(Track& track, double t0, double gate, double freq, double amp, Wave wave, const Env& env, double glideTo,
          double vibrato) {
    const double length = gate + env.release;
    const int64_t start = ToIndex(t0), n = ToIndex(length);
    double phase = 0;
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double f = freq;
        // Equal times give equal pitch ratios: 420 to 880 Hz passes about 608 Hz halfway. The
        // target is held through the release, and the 1 ms floor avoids dividing by a zero gate.
        if (glideTo > 0) f = freq * std::pow(glideTo / freq, std::min(1.0, t / std::max(gate, 1e-3)));
        // Vibrato runs at 5.5 Hz and reaches full depth after 0.25 s, so the start of the note
        // stays steady.
        if (vibrato > 0) f *= std::pow(2.0, vibrato / 1200.0 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t * 4));
        phase += f / kRate;
        track.Add(start + i, amp * env.At(t, gate) * Osc(wave, phase, f));
    }
}

void Pluck(Track& track, double t0, double freq, double length, double amp, double brightness) {
    const int64_t start = ToIndex(t0), n = ToIndex(length);
    // Keeps the partials under about 10 kHz: 440 Hz gets all ten, 1760 Hz gets five. At least one
    // remains for high notes.
    const int harmonics = std::max(1, std::min(10, static_cast<int>(10000 / freq)));
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double s = 0;
        for (int k = 1; k <= harmonics; ++k) {
            // At brightness 1 the first harmonic decays at 4.3 per second and the tenth at 20.5;
            // more brightness slows the upper ones. The rates don't depend on `length`, which only
            // cuts the string off.
            const double decay = std::exp(-t * (2.5 + 1.8 * k / brightness));
            s += std::sin(kTwoPi * k * freq * t) * decay / std::pow(k, 1.4);
        }
        const double attack = std::min(1.0, t / 0.003);
        const double tail = std::min(1.0, (length - t) / 0.03);  // ends at zero
        track.Add(start + i, amp * s * attack * tail);
    }
}

void Bell(Track& track, double t0, double freq, double length, double amp, double ratio, double index) {
    const int64_t start = ToIndex(t0), n = ToIndex(length);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The loudness scales with the length and is down to e^-4, about 2%, at the end. The
        // modulation below fades at a fixed rate, so a long bell turns into a nearly pure sine.
        const double fade = std::exp(-t * 4.0 / length);
        const double mod = index * std::exp(-t * 6.0) * std::sin(kTwoPi * freq * ratio * t);
        const double attack = std::min(1.0, t / 0.002);
        const double tail = std::min(1.0, (length - t) / 0.05);
        track.Add(start + i, amp * attack * tail * fade * std::sin(kTwoPi * freq * t + mod));
    }
}

// The length is fixed; callers can't shorten it except by ending the track.
void Marimba(Track& track, double t0, double freq, double amp) {
    const double length = 0.6;
    const int64_t start = ToIndex(t0), n = ToIndex(length);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double body = std::sin(kTwoPi * freq * t) * std::exp(-t * 7.0);
        const double partial = 0.35 * std::sin(kTwoPi * freq * 3.93 * t) * std::exp(-t * 30.0);
        const double attack = std::min(1.0, t / 0.002);
        const double tail = std::min(1.0, (length - t) / 0.05);
        track.Add(start + i, amp * attack * tail * (body + partial));
    }
}

void Whoosh(Track& track, double t0, double length, double fromHz, double toHz, double amp, const Env& env,
            uint32_t seed, double resonance) {
    Noise noise(seed);
    const int64_t start = ToIndex(t0), n = ToIndex(length);
    double low = 0, band = 0;
    const double damp = std::clamp(1.0 - resonance, 0.05, 1.5);
    // The release is taken out of the length, so it must be shorter than `length`: a gate of 0
    // with a non-zero attack gives silence.
    const double gate = std::max(0.0, length - env.release);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = length > 0 ? t / length : 0;
        // Moves by equal ratios, so both frequencies must be above zero. 600 to 2600 Hz passes
        // about 1249 Hz halfway.
        const double fc = fromHz * std::pow(toHz / fromHz, u);
        // The cap holds this coefficient to about 1.08; the filter's feedback would run away if it
        // grew too large.
        const double f = 2.0 * std::sin(kPi * std::min(fc, 8000.0) / kRate);
        // State-variable filter: the band-pass output is the whoosh.
        const double high = noise.Next() - low - damp * band;
        band += f * high;
        low += f * band;
        track.Add(start + i, amp * env.At(t, gate) * band);
    }
}

void Kick(Track& track, double t0, double amp) {
    const double length = 0.35;
    const int64_t start = ToIndex(t0), n = ToIndex(length);
    double phase = 0;
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch drops from 158 Hz towards 48 Hz and is near 53.5 Hz after 0.1 s, which makes
        // the thump. It changes all the time, so the phase is accumulated.
        const double f = 48 + 110 * std::exp(-t * 30);
        phase += f / kRate;
        const double tail = std::min(1.0, (length - t) / 0.05);
        track.Add(start + i, amp * tail * std::exp(-t * 9) * std::sin(kTwoPi * phase) * std::min(1.0, t / 0.001));
    }
}

void Hat(Track& track, double t0, double amp, uint32_t seed) {
    Noise noise(seed);
    const double length = 0.06;
    const int64_t start = ToIndex(t0), n = ToIndex(length);
    double prev = 0;
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = noise.Next();
        const double high = x - prev;  // a first difference keeps the top end only
        prev = x;
        const double tail = std::min(1.0, (length - t) / 0.01);
        const double attack = std::min(1.0, t / 0.0003);
        // The 0.5 makes up for the difference of two noise values reaching up to 2 either way.
        track.Add(start + i, amp * 0.5 * high * std::exp(-t * 70) * tail * attack);
    }
}

void Knock(Track& track, double t0, double freq, double amp, uint32_t seed) {
    Noise noise(seed);
    const double length = 0.18;
    const int64_t start = ToIndex(t0), n = ToIndex(length);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double tone = std::sin(kTwoPi * freq * t) * std::exp(-t * 35) + 0.5 * std::sin(kTwoPi * freq * 2.7 * t) * std::exp(-t * 60);
        // The noise is down to 2% after 10 ms, so it only marks the hit; the two sines carry the
        // pitch.
        const double click = noise.Next() * std::exp(-t * 400) * 0.6;
        const double tail = std::min(1.0, (length - t) / 0.02);
        track.Add(start + i, amp * tail * (tone + click) * std::min(1.0, t / 0.0005));
    }
}

void Pad(Track& track, double t0, double gate, const std::vector<int>& notes, double amp, const Env& env) {
    // The slight mistuning makes the three copies beat slowly against each other. Each gets a
    // third of `amp`, so the level is per note and a bigger chord is louder.
    const double detune[3] = {-7, 0, 6};  // cents
    for (int note : notes)
        for (double cents : detune)
            Tone(track, t0, gate, Midi(note) * std::pow(2.0, cents / 1200.0), amp / 3.0, Wave::Warm, env);
}

void Drone(Track& track, double freq, double amp, Wave wave, int swells, double swellDepth) {
    const int64_t n = track.size();
    if (n == 0) return;
    // In a 2.4 s track, 130.81 Hz would make 313.95 cycles; it becomes 314, or 130.83 Hz. The
    // minimum of one keeps a very low pitch from rounding to no wave at all.
    const double cycles = std::max(1.0, std::round(freq * track.seconds()));
    const double f = cycles / track.seconds();
    for (int64_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(n);
        // Starts at full level, dips to 1 - swellDepth and returns, a whole number of times.
        const double swell = 1.0 - swellDepth * 0.5 * (1 - std::cos(kTwoPi * swells * u));
        track.Add(i, amp * swell * Osc(wave, cycles * u, f));
    }
}

}  // namespace soundgen
