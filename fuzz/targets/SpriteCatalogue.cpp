// The sprite catalogue files ("Sprites/SpriteCatalog.json" and the files merged into it), read as
// the renderer reads them, every sprite asked for.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "engine/render/SpriteCatalog.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

namespace {

void Run(std::string_view bytes) {
    fuzz::FuzzWorld world;
    world.WriteDataFile("catalogue.json", bytes);
    const std::string file = (std::filesystem::path(world.DataDir()) / "catalogue.json").string();
    engine::SpriteCatalog catalogue;
    catalogue.LoadFile(file);
    catalogue.MergeFile(world.AssetsDir() + "/Sprites/SpriteCatalog.json");
    engine::SpriteCatalog merged;
    merged.LoadFile(world.AssetsDir() + "/Sprites/SpriteCatalog.json");
    merged.MergeFile(file);
    // The names the file holds, asked by name.
    auto doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_object())
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            catalogue.Get(it.key());
            merged.NativeSize(it.key());
        }
    catalogue.Get("missing");
}

const fuzz::FuzzTarget kTarget("asset_SpriteCatalog", Run, {"assets/Sprites"});

}  // namespace
