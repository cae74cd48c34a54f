#pragma once
// One planned local notification.
#include <cstdint>
#include <string>

namespace platform {

struct LocalNotification {
    int id = 0;
    int type = 0;
    std::string group;  // the channel id
    std::string title;
    std::string body;
    std::string smallIcon;
    std::string largeIcon;
    int64_t deliveryUnixMs = 0;  // UTC
};

}  // namespace platform
