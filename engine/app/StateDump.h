#pragma once
// The game state as one JSON object, built from contributors: each subsystem registers a function
// that fills its own members ("wallet", "field", ...). A subsystem that is not there adds nothing,
// so its members are simply absent. A later contributor may add members to an object an earlier one
// wrote (the location view's to "location"). Held in the runtime: StateDump::Of(runtime).
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Runtime;

class StateDump {
public:
    using Contributor = std::function<void(Runtime& runtime, nlohmann::json& dump)>;

    // Comes with the engine's own member, "scenes" (loaded scene names, active first).
    StateDump();
    static StateDump& Of(Runtime& runtime);

    // Registering a name again replaces the earlier contributor.
    void Register(const std::string& name, Contributor contributor);
    void Unregister(const std::string& name);
    std::vector<std::string> Names() const;

    // Contributors run in registration order; one that throws is logged and its members dropped.
    nlohmann::json Build(Runtime& runtime) const;
    // Writes Build() to `path`; false with `error` set when the file cannot be written.
    bool WriteFile(Runtime& runtime, const std::string& path, std::string& error) const;

    static std::vector<std::string> LoadedSceneNames(Runtime& runtime);

private:
    struct Entry {
        std::string name;
        Contributor fill;
    };
    std::vector<Entry> _entries;
};

}  // namespace engine
