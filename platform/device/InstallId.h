#pragma once
// The device's id for the backend: a random id made at the first start and kept in the data
// folder (readable by the user only), so it names this install, not the machine.
#include <string>

namespace platform {

class InstallId {
public:
    static constexpr const char* FileName = "install_id";
    // The id of the install in `dataDir` (32 hex digits); a missing or garbled file gets a new one.
    static std::string Get(const std::string& dataDir);
};

}  // namespace platform
