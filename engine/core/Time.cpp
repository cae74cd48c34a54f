/*
 * Gives static access to the frame times in the current runtime's TimeState. Nothing is cached
 * here, so each call follows whichever runtime is current, and one must exist.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

float Time::deltaTime() { return Runtime::Current().TimeData().deltaTime; }
float Time::unscaledDeltaTime() { return Runtime::Current().TimeData().unscaledDeltaTime; }
double Time::time() { return Runtime::Current().TimeData().time; }
double Time::unscaledTime() { return Runtime::Current().TimeData().unscaledTime; }
double Time::realtimeSinceStartup() { return Runtime::Current().TimeData().unscaledTime; }
float Time::timeScale() { return Runtime::Current().TimeData().timeScale; }
// Negative scales become 0, so scaled time can stop but not be set to run backwards.
void Time::set_timeScale(float scale) { Runtime::Current().TimeData().timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::frameCount() { return Runtime::Current().TimeData().frameCount; }

}  // namespace engine
