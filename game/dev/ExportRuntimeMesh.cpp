/*
 * Gives the test component's export method its empty body.
 */
#include "game/dev/ExportRuntimeMesh.h"

#if BRINDLEMOOR_DEV_TOOLS
namespace game {

void ExportRuntimeMesh::Export() {}

}  // namespace game
#endif
