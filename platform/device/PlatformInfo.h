#pragma once
#include <string>

namespace platform {
// Name of the platform the stand-ins report to the game ("desktop").
std::string PlatformName();
}
