#include "game/screens/UIChainsAlbumScreen.h"

#include "engine/core/Log.h"

namespace game {

void UIChainsAlbumScreen::Show(bool animated, bool force) {
    engine::Log::Info("UIChainsAlbumScreen -> Show -> animated = '{0}' force = '{1}'", animated, force);
    Statics().OnShowRequested.Invoke(animated, force);
}

}  // namespace game
