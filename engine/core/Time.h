#pragma once
#include <cstdint>

namespace engine {

// Frame time of the current runtime: scaled and unscaled.
struct TimeState {
    double time = 0;           // scaled seconds since start
    double unscaledTime = 0;   // unscaled seconds since start
    float deltaTime = 0;       // scaled seconds of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;
    float maximumDeltaTime = 1.f / 3.f;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float timeScale();
    static void set_timeScale(float scale);
    static uint64_t frameCount();
};

}  // namespace engine
