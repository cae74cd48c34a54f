/*
 * Gathers the game state from registered functions into one JSON object and writes it to a file.
 * Build runs the contributors in order, gives each an empty object, and merges the result only
 * when the function returned normally and left an object. WriteFile turns that into text, and the
 * scene list the constructor registers goes through the same path as the others.
 */
#include "engine/app/StateDump.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

StateDump::StateDump() {
    Register("scenes", [](Runtime& runtime, nlohmann::json& dump) { dump["scenes"] = LoadedSceneNames(runtime); });
}

StateDump& StateDump::Of(Runtime& runtime) { return runtime.Service<StateDump>(); }

void StateDump::Register(const std::string& name, Contributor contributor) {
    for (auto& e : _entries)
        if (e.name == name) {
            // Replacing in place keeps the entry's turn in the order, which decides whose members
            // win.
            e.fill = std::move(contributor);
            return;
        }
    _entries.push_back(Entry{name, std::move(contributor)});
}

void StateDump::Unregister(const std::string& name) {
    std::erase_if(_entries, [&](const Entry& e) { return e.name == name; });
}

std::vector<std::string> StateDump::Names() const {
    std::vector<std::string> out;
    for (auto& e : _entries) out.push_back(e.name);
    return out;
}

nlohmann::json StateDump::Build(Runtime& runtime) const {
    nlohmann::json dump = nlohmann::json::object();
    // A contributor must not register or unregister others, since that changes the vector this
    // loop walks.
    for (auto& e : _entries) {
        if (!e.fill) continue;
        // Each contributor writes into its own copy, so one that fails halfway leaves nothing behind.
        nlohmann::json part = nlohmann::json::object();
        try {
            e.fill(runtime, part);
        } catch (const std::exception& ex) {
            Log::Error("StateDump -> Build -> contributor = '{0}' failed: {1}", e.name, ex.what());
            continue;
        } catch (...) {
            Log::Error("StateDump -> Build -> contributor = '{0}' failed", e.name);
            continue;
        }
        if (!part.is_object()) {
            Log::Error("StateDump -> Build -> contributor = '{0}' did not fill an object", e.name);
            continue;
        }
        // A member two contributors fill (an object) takes the later one's members over its own.
        for (auto& [key, value] : part.items()) {
            // The update is shallow: {"location":{"id":1}} followed by {"location":{"view":2}}
            // gives both members, while a value that is not an object on both sides is replaced
            // whole.
            auto at = dump.find(key);
            if (at != dump.end() && at->is_object() && value.is_object())
                at->update(value);
            else
                dump[key] = std::move(value);
        }
    }
    return dump;
}

bool StateDump::WriteFile(Runtime& runtime, const std::string& path, std::string& error) const {
    // Text from contributors may hold broken UTF-8; replace it rather than fail the whole dump.
    std::string text = Build(runtime).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    out << text;
    // Flushing now lets the check below see a failed write that would otherwise surface in the
    // destructor, unreported.
    out.flush();
    if (!out) {
        error = "write failed";
        return false;
    }
    return true;
}

std::vector<std::string> StateDump::LoadedSceneNames(Runtime& runtime) {
    auto& scenes = runtime.Scenes();
    std::vector<std::string> names;
    Scene* active = scenes.GetActiveScene();
    if (active && active->isLoaded()) names.push_back(active->name());
    for (Scene* s : scenes.LoadedScenes())
        if (s != active && s->isLoaded()) names.push_back(s->name());
    return names;
}

}  // namespace engine
