#pragma once
// A configuration asset loaded once, lazily, from its resource path ("Configs/" and the type name
// unless the type names another path in a static `TemplatePath()`).
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "game/core/BaseProjectConfigs.h"

namespace game {

template <class T>
class BaseSingletonProjectConfigs : public BaseProjectConfigs_<T> {
public:
    static std::string TEMPLATE_PATH() {
        if constexpr (requires { T::TemplatePath(); }) return T::TemplatePath();
        else return "Configs/" + engine::ShortTypeName<T>();
    }

    // Empty when the asset is missing; the next access tries (and logs) again.
    static T* Instance() {
        if (!engine::Runtime::HasCurrent()) return nullptr;
        auto& slot = engine::Runtime::Current().Singletons().Get<Slot>();
        if (!slot.asset) {
            std::string path = TEMPLATE_PATH();
            slot.asset = GetByPath(path);
            if (!slot.asset) engine::Log::Error("Not found asset on {0}", path);
        }
        return slot.asset.get();
    }

    // The asset of type T at `path`; empty when absent or unreadable.
    static std::unique_ptr<T> GetByPath(const std::string& path) {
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
            engine::Log::Error("{0} -> GetByPath -> path = '{1}' -> {2}", engine::ShortTypeName<T>(), path, error);
            return nullptr;
        }
        asset->set_name(engine::ShortTypeName<T>());
        return asset;
    }

private:
    struct Slot {
        std::unique_ptr<T> asset;
    };
};

}  // namespace game
