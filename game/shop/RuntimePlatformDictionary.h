#pragma once
// A product's store id per platform. The local store stands in for the Android store, so the
// current platform is Android.
#include <map>
#include <optional>
#include <string>

#include "game/shop/ERuntimePlatform.h"

namespace game {

class RuntimePlatformDictionary : public std::map<ERuntimePlatform, std::optional<std::string>> {
public:
    static ERuntimePlatform CurrentPlatform() { return ERuntimePlatform::Android; }
};

}  // namespace game
