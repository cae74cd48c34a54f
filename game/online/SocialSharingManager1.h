#pragma once
// The entry point for sharing; it always uses the device's share sheet. Nothing in the game calls it.
#include <memory>
#include <string>
#include <vector>

#include "game/online/ISocialSharingWrapper.h"

namespace game {

class SocialSharingManager1 {
public:
    static void Share(const std::string& text, const std::string& subject) { Wrapper().Share(subject, text); }
    static void Share(const std::string& title, const std::string& message, const std::string& url,
                      const std::vector<unsigned char>& imgData) {
        Wrapper().Share(title, message, url, imgData);
    }
    static ISocialSharingWrapper& Wrapper();
};

}  // namespace game
