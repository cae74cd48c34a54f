#pragma once
// A mono sample buffer at 44.1 kHz. A looping track wraps whatever rings past its end back to its
// start, so the loop joins without a seam.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;

class Track {
public:
    Track(double seconds, bool loop);

    double seconds() const { return static_cast<double>(_samples.size()) / kRate; }
    int64_t size() const { return static_cast<int64_t>(_samples.size()); }
    bool loops() const { return _loop; }
    // Adds to sample `index`; past the end it wraps (loop) or is dropped.
    void Add(int64_t index, double value);
    double At(int64_t index) const { return _samples[static_cast<size_t>(index)]; }

    // Scales to `peak` (of full scale) and rounds off the loudest tips softly.
    void Master(double peak);
    // 16-bit PCM, mono, 44.1 kHz. False when the file cannot be written.
    bool WriteWav(const std::string& path) const;

private:
    std::vector<double> _samples;
    bool _loop;
};

}  // namespace soundgen
