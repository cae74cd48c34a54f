#pragma once
// Hands a text (with a link and a picture) to the system's share sheet.
#include <string>
#include <vector>

namespace game {

class ISocialSharingWrapper {
public:
    virtual ~ISocialSharingWrapper() = default;
    virtual void Share(const std::string& title, const std::string& message) = 0;
    virtual void Share(const std::string& title, const std::string& message, const std::string& url,
                       const std::vector<unsigned char>& imgData) = 0;
};

}  // namespace game
