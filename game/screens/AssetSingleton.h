#pragma once
// A configuration asset with one shared instance, loaded from the path given on the first request
// and kept for the rest of the runtime.
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "game/core/BaseProjectConfigs.h"

namespace game {

template <class T>
class AssetSingleton : public BaseProjectConfigs {
public:
    static T* Instance() { return GetInstance(); }

    // A failed load keeps nothing, so a later request with a usable path still loads.
    static T* GetInstance(const std::string& path = {}) {
        if (!engine::Runtime::HasCurrent()) return nullptr;
        auto& slot = engine::Runtime::Current().Singletons().Get<Slot>();
        if (slot.instance) return slot.instance.get();
        if (path.empty()) {
            engine::Log::Error("AssetSingleton -> GetInstance -> {0} -> no path given", engine::ShortTypeName<T>());
            return nullptr;
        }
        const nlohmann::json* doc = engine::Runtime::Current().Assets().LoadJson(path);
        if (!doc) return nullptr;
        auto asset = std::make_unique<T>();
        std::string error;
        bool ok = false;
        try {
            ok = asset->FromJson(*doc, error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!ok) {
            engine::Log::Error("AssetSingleton -> GetInstance -> {0} -> path = '{1}' -> {2}",
                               engine::ShortTypeName<T>(), path, error);
            return nullptr;
        }
        asset->set_name(engine::ShortTypeName<T>());
        slot.instance = std::move(asset);
        return slot.instance.get();
    }

private:
    struct Slot {
        std::unique_ptr<T> instance;
    };
};

}  // namespace game
