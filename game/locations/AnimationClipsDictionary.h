#pragma once
// Clip lengths of an upgrade object's animator: state-name hash -> seconds.
#include <map>

namespace game {

using AnimationClipsDictionary = std::map<int, float>;

}  // namespace game
