#pragma once
// Test component without behaviour: its start and its per-frame update do nothing. Developer builds only.
#if BRINDLEMOOR_DEV_TOOLS
#include "engine/core/Component.h"

namespace game {

class TestCompression : public engine::Component {
public:
    void Start() override;
    void Update() override;
};

}  // namespace game
#endif
