/*
 * Turns compiler type information into readable names through the C++ ABI demangler, falling back
 * to the raw name when that fails.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = DemangledName(type);
    // Drop template arguments, then namespaces.
    int depth = 0;
    std::string outer;
    // For "game::Box<a::B>" this keeps "game::Box"; the '>' is dropped too, as depth falls only
    // after the test.
    for (char c : full) {
        if (c == '<') ++depth;
        if (depth == 0) outer += c;
        if (c == '>') --depth;
    }
    auto pos = outer.rfind("::");
    return pos == std::string::npos ? outer : outer.substr(pos + 2);
}

}  // namespace engine
