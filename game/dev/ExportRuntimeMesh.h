#pragma once
// Test component: Export() would read the object's mesh; the engine draws sprites only, so there is
// no mesh to read and it does nothing. Developer builds only.
#if BRINDLEMOOR_DEV_TOOLS
#include "engine/core/Component.h"

namespace game {

class ExportRuntimeMesh : public engine::Component {
public:
    void Export();
};

}  // namespace game
#endif
