#include "engine/core/FrameHost.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<IFrameHost> CreateWindowHost(const HostOptions&) {
    Log::Error("WindowHost -> CreateWindowHost -> no window back-end in this build");
    return nullptr;
}

}  // namespace engine
