/*
 * Answers whether the network can be used: an override stored in the current runtime wins,
 * otherwise the system's interface list decides. Without a runtime an override is neither read nor
 * stored.
 */
#include "platform/net/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/core/Runtime.h"

namespace platform {

namespace {
struct ReachabilityOverride {
    std::optional<bool> value;
};
}  // namespace

bool NetworkReachability::InterfacesUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // Stops at the first match. An interface that is switched on but has no link lacks IFF_RUNNING
    // and does not count.
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        const unsigned flags = it->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

bool NetworkReachability::IsReachable() {
    if (engine::Runtime::HasCurrent()) {
        auto& o = engine::Runtime::Current().Singletons().Get<ReachabilityOverride>();
        if (o.value) return *o.value;
    }
    return InterfacesUp();
}

void NetworkReachability::SetOverride(std::optional<bool> value) {
    if (!engine::Runtime::HasCurrent()) return;
    engine::Runtime::Current().Singletons().Get<ReachabilityOverride>().value = value;
}

}  // namespace platform
