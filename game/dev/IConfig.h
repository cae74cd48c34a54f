#pragma once
// A configuration asset read lazily from its resource folder and name, held once loaded. A missing
// or unreadable asset answers null and is looked up again on the next read.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticValue.h"

namespace game {

template <class T>
class IConfig {
public:
    virtual ~IConfig() = default;

    // The loaded asset, or null when it is missing, unreadable, or no game runs.
    static T* Instance() {
        auto& held = Held().Get();
        if (held) return held.get();
        if (!engine::Runtime::HasCurrent()) return nullptr;
        held = GetByPath(T::FILE_PATH + T::TEMPLATE_NAME);
        return held.get();
    }
    // Loads the asset at a resource path under the root; null when it cannot.
    static std::shared_ptr<T> GetByPath(const std::string& path) {
        engine::Resources resources(Root());
        if (!resources.Exists(path)) return nullptr;
        const nlohmann::json* doc = resources.LoadJson(path);
        if (!doc || !doc->is_object()) {
            engine::Log::Warning("{0} -> GetByPath -> '{1}' is not a settings document", T::TEMPLATE_NAME, path);
            return nullptr;
        }
        auto asset = std::make_shared<T>();
        if (!asset->Read(*doc)) {
            engine::Log::Warning("{0} -> GetByPath -> '{1}' could not be read", T::TEMPLATE_NAME, path);
            return nullptr;
        }
        return asset;
    }
    // The folder the resource paths start from; tests point it elsewhere.
    static std::string Root() { return RootValue().Get(); }
    static void SetRoot(std::string root) {
        RootValue() = std::move(root);
        Held() = nullptr;
    }

private:
    static engine::StaticValue<std::shared_ptr<T>>& Held() {
        static engine::StaticValue<std::shared_ptr<T>> held;
        return held;
    }
    static engine::StaticValue<std::string>& RootValue() {
        static engine::StaticValue<std::string> root{T::DefaultRoot()};
        return root;
    }
};

}  // namespace game
