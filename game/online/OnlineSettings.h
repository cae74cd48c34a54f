#pragma once
// Where the game's backend is: `backendUrl` in network.json of the data folder (a loopback
// address only), else the game starts its own backend program as a child on a free port, with
// its data in backend/ of the data folder. The client is configured on first use.
#include <string>

#include "platform/backend/BackendClient.h"

namespace game {

class OnlineSettings {
public:
    static constexpr const char* BackendFolder = "backend";
    static constexpr const char* BackendProgram = "brindlemoor-backend";
    // The game's title on the backend (a setting of the backend's client).
    static constexpr const char* TitleId = "brindlemoor";

    // The runtime's backend client, configured from the data folder on first use.
    static platform::BackendClient& Client();
    // Reads network.json in `dataDir` and configures the client (tests call it with their folder).
    static void Configure(const std::string& dataDir);
    // The backend program: beside the running executable, else the build's.
    static std::string BackendBinary();
};

}  // namespace game
