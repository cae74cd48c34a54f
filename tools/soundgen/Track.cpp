/*
 * Collects sound as doubles, then levels it and writes it out. Voices mix by calling Add in any
 * order, and sums may exceed full scale meanwhile. Master should follow the last Add, since its
 * gain comes from the loudest sample of the whole mix; WriteWav then converts the result.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace soundgen {

Track::Track(double seconds, bool loop)
    : _samples(static_cast<size_t>(std::llround(seconds * kRate)), 0.0), _loop(loop) {}

// Negative indexes are dropped even in a loop. In a 2.4 s loop of 105840 samples, index 105850
// lands on 10.
void Track::Add(int64_t index, double value) {
    const int64_t n = size();
    if (index < 0 || n == 0) return;
    if (index >= n) {
        if (!_loop) return;
        index %= n;
    }
    _samples[static_cast<size_t>(index)] += value;
}

void Track::Master(double peak) {
    double mean = 0;
    for (double s : _samples) mean += s;
    if (!_samples.empty()) mean /= static_cast<double>(_samples.size());
    double top = 0;
    for (double& s : _samples) {
        s -= mean;
        top = std::max(top, std::fabs(s));
    }
    if (top <= 0) return;
    // Soft knee above 80% of the peak: a tanh curve that meets the straight line smoothly.
    const double knee = 0.8 * peak;
    // The loudest sample is driven to 1.08 * peak, and the curve brings it back to about 0.98 *
    // peak. `peak` must be above zero.
    const double gain = peak / top * 1.08;
    for (double& s : _samples) {
        double v = s * gain;
        const double a = std::fabs(v);
        if (a > knee) v = std::copysign(knee + (peak - knee) * std::tanh((a - knee) / (peak - knee)), v);
        s = v;
    }
    // Loops skip this fade, which would leave a gap at the seam.
    if (!_loop) {
        // An effect always ends on silence, whatever rang until its last sample.
        const size_t fade = std::min(_samples.size(), static_cast<size_t>(kRate / 200));
        for (size_t i = 0; i < fade; ++i) _samples[_samples.size() - 1 - i] *= static_cast<double>(i) / fade;
    }
}

bool Track::WriteWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    // Bytes are split by hand, low one first, so the host's byte order doesn't matter.
    auto put16 = [&](uint16_t v) {
        const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
        out.write(b, 2);
    };
    auto put32 = [&](uint32_t v) {
        put16(static_cast<uint16_t>(v & 0xFFFF));
        put16(static_cast<uint16_t>(v >> 16));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(_samples.size() * 2);
    out.write("RIFF", 4);
    put32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(dataBytes);
    for (double s : _samples) {
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        put16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return static_cast<bool>(out);
}

}  // namespace soundgen
