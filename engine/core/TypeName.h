#pragma once
// Short, unqualified type names ("TimeController" for game::TimeController) for object names and logs.
#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& ShortTypeName() {
    static const std::string name = ShortTypeName(typeid(T));  // immutable, so safe to keep across runtimes
    return name;
}

}  // namespace engine
