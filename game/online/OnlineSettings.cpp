/*
 * Decides which backend the game talks to and passes that choice to the runtime's BackendClient.
 * Client is the usual way in: it runs Configure when the client has no settings yet, so settings
 * given earlier stay in force. Configure starts from the game's own backend and lets the settings
 * file replace it only with a valid loopback address.
 */
#include "game/online/OnlineSettings.h"

#include "engine/json/JsonReader.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BuildPaths.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/InternetConectionController.h"

namespace game {

namespace fs = std::filesystem;

platform::BackendClient& OnlineSettings::Client() {
    auto& client = engine::Runtime::Current().Service<platform::BackendClient>();
    if (!client.configured()) Configure(engine::Application::persistentDataPath());
    return client;
}

std::string OnlineSettings::BackendBinary() {
    std::error_code ec;
    // On Linux this link names the running executable; if it cannot be read or the program does
    // not lie beside it, the path fixed at build time is used.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = self.parent_path() / BackendProgram;
        if (fs::is_regular_file(beside, ec)) return beside.string();
    }
    return BRINDLEMOOR_BACKEND_BINARY;
}

void OnlineSettings::Configure(const std::string& dataDir) {
    platform::BackendClientSettings s;
    s.dataDir = (fs::path(dataDir) / BackendFolder).string();
    s.binary = BackendBinary();
#ifdef BRINDLEMOOR_DEV_TOOLS
    s.admin = true;  // the developer build's scripts move the backend's clock
#endif
    auto path = fs::path(dataDir) / InternetConectionController::SettingsFileName;
    std::error_code ec;
    // An empty `dataDir` would make the path relative to the working directory, so no file is read
    // then; one of 65536 bytes or more is ignored as well.
    if (!dataDir.empty() && fs::is_regular_file(path, ec) && fs::file_size(path, ec) < 64 * 1024) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json doc;
        std::string parseError;
        engine::JsonReader::TryParse(text.str(), doc, parseError);
        // The parse result is not looked at: anything but an object simply counts as having no
        // `backendUrl`.
        auto url = doc.is_object() ? doc.find("backendUrl") : doc.end();
        if (doc.is_object() && url != doc.end()) {
            if (!url->is_string()) {
                engine::Log::Warning("OnlineSettings -> Configure -> 'backendUrl' is not a text; the game's own backend is used");
            } else if (!url->get<std::string>().empty()) {
                if (platform::BackendClient::ParseLoopbackUrl(url->get<std::string>(), nullptr, nullptr)) {
                    s.url = url->get<std::string>();
                } else {
                    engine::Log::Warning(
                        "OnlineSettings -> Configure -> backendUrl '{0}' is not http://127.x.x.x:PORT; the game's own "
                        "backend is used",
                        url->get<std::string>());
                }
            }
        }
    }
    engine::Runtime::Current().Service<platform::BackendClient>().Configure(s);
}

}  // namespace game
