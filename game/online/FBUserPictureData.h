#pragma once
// The picture of a social user record: its address and size.
#include <string>

#include "engine/json/JsonField.h"

namespace game {

struct FBUserPictureData {
    std::string Url;
    int Height = 0;
    int Width = 0;
    bool is_silhouette = false;

    static auto JsonFields() {
        return std::make_tuple(engine::JsonField("url", &FBUserPictureData::Url),
                               engine::JsonField("height", &FBUserPictureData::Height),
                               engine::JsonField("width", &FBUserPictureData::Width),
                               engine::JsonField("is_silhouette", &FBUserPictureData::is_silhouette));
    }
};

}  // namespace game
