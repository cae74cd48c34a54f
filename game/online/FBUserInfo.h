/*
 * Holds a user's profile as read from JSON, where JsonFields ties each key to its member.
 */
#pragma once
// A social user's graph record.
#include <string>

#include "game/online/FBUserPicture.h"

namespace game {

struct FBUserInfo {
    std::string Id;
    std::string Name;
    std::string FirstName;
    std::string LastName;
    std::string Email;
    FBUserPicture Picture;

    // These keys match the field list that FacebookController::GetUserInfo requests, so a new
    // member needs a change in both places. The picture is nested: its address sits under picture,
    // data, url.
    static auto JsonFields() {
        return std::make_tuple(engine::JsonField("id", &FBUserInfo::Id), engine::JsonField("name", &FBUserInfo::Name),
                               engine::JsonField("first_name", &FBUserInfo::FirstName),
                               engine::JsonField("last_name", &FBUserInfo::LastName),
                               engine::JsonField("email", &FBUserInfo::Email),
                               engine::JsonField("picture", &FBUserInfo::Picture));
    }
};

}  // namespace game
