#pragma once

namespace engine {

struct JsonOptions {
    // A record member that cannot be read or written is skipped (it keeps its value when reading,
    // it is left out when writing) instead of failing the whole document. Text that is not JSON
    // at all still fails.
    bool ignoreErrors = false;
};

}  // namespace engine
