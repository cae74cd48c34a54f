#pragma once
// A fresh runtime for one fuzz input, the way the executable starts one: in-memory prefs (per-user
// keys for the user "en"), a data folder of its own (emptied for every input), the shipped assets,
// a hand-set clock and the log off the console but still formatted (a hook counts the lines), so
// no input leaks state into the next and every crash replays alone.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace fuzz {

class FuzzWorld {
public:
    struct Options {
        // Serve the assets from a private copy, so SetAsset can put an input in place of a file.
        bool ownAssets = false;
    };

    FuzzWorld() : FuzzWorld(Options{}) {}
    explicit FuzzWorld(Options options);
    ~FuzzWorld();
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

    engine::Runtime& Runtime() { return *_runtime; }
    engine::TestClock& Clock() { return *_clock; }
    const std::string& DataDir() const;
    const std::string& AssetsDir() const;

    // Frames of `dt` seconds, the wall clock moving with game time.
    void Frames(int count, float dt = 1.f / 60.f);
    // A file of the data folder (network.json, remote_config.json...).
    void WriteDataFile(const std::string& name, std::string_view bytes);
    // Puts `bytes` in place of an asset ("Configs/SoundsConfigs.json") until the world ends.
    // Needs Options::ownAssets.
    void SetAsset(const std::string& path, std::string_view bytes);
    // Lines logged at error level (errors and exceptions) since the world began.
    int Errors() const;

private:
    std::unique_ptr<engine::Runtime> _runtime;
    engine::TestClock* _clock = nullptr;
    bool _ownAssets = false;
    int _errorsAtStart = 0;
    std::map<std::string, std::optional<std::string>> _replaced;  // asset path -> its shipped bytes, if any
};

// The bytes of a file, empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

}  // namespace fuzz
