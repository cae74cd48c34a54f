#pragma once
// A share sheet that only logs.
#include "game/online/ISocialSharingWrapper.h"

namespace game {

class DefaultSocialSharingWrapper : public ISocialSharingWrapper {
public:
    void Share(const std::string& title, const std::string& message) override;
    void Share(const std::string& title, const std::string& message, const std::string& url,
               const std::vector<unsigned char>& imgData) override;
};

}  // namespace game
