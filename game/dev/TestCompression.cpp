/*
 * Provides empty start and update handlers, so the component changes nothing.
 */
#include "game/dev/TestCompression.h"

#if BRINDLEMOOR_DEV_TOOLS
namespace game {

void TestCompression::Start() {}
void TestCompression::Update() {}

}  // namespace game
#endif
