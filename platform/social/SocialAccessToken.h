#pragma once
// The social network's access token as its client library hands it out.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct SocialAccessToken {
    std::string token;
    std::string userId;
    std::vector<std::string> permissions;
    int64_t expiresUnix = 0;  // UTC seconds
};

}  // namespace platform
