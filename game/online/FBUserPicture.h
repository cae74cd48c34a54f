/*
 * Mirrors the extra "data" level that the JSON puts around a picture.
 */
#pragma once
#include "game/online/FBUserPictureData.h"

namespace game {

struct FBUserPicture {
    FBUserPictureData Data;

    static auto JsonFields() { return std::make_tuple(engine::JsonField("data", &FBUserPicture::Data)); }
};

}  // namespace game
