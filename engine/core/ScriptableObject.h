#pragma once
// A data asset: an object that lives outside scenes (configuration assets).
#include <string>

#include "engine/core/Object.h"

namespace engine {

class ScriptableObject : public Object {
public:
    const std::string& name() const { return _name; }
    void set_name(std::string n) { _name = std::move(n); }

private:
    std::string _name;
};

}  // namespace engine
