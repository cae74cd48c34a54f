#pragma once
// Configuration assets: JSON documents under assets/ read into typed objects.
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/ScriptableObject.h"

namespace game {

// Root of every configuration asset.
class BaseProjectConfigs : public engine::ScriptableObject {
public:
    ~BaseProjectConfigs() override = default;
    // Fills this asset from its document; false with `error` set when the document does not fit.
    virtual bool FromJson(const nlohmann::json& document, std::string& error) = 0;
};

// A configuration asset without a global accessor (held in a component's field).
template <class T>
class BaseProjectConfigs_ : public BaseProjectConfigs {};

}  // namespace game
