#pragma once
// Whether the machine has a way out: some network interface other than loopback is up and running.
// Read live on every call. Tests set an override in the current runtime to play airplane mode.
#include <optional>

namespace platform {

class NetworkReachability {
public:
    static bool IsReachable();
    // From the interfaces alone, ignoring the override.
    static bool InterfacesUp();
    // Set: IsReachable answers this value in the current runtime; empty: the interfaces again.
    static void SetOverride(std::optional<bool> value);
};

}  // namespace platform
