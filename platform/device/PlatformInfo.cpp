/*
 * Gives the one fixed platform name the game is told.
 */
#include "platform/device/PlatformInfo.h"

namespace platform {
std::string PlatformName() { return "desktop"; }
}
