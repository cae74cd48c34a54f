#pragma once
// The share sheet of the device: here our stand-in, which writes the share to share/ in the data
// folder and the text to the clipboard. The picture is "sharingimage.png", replaced each time.
#include "game/online/ISocialSharingWrapper.h"

namespace game {

class AndroidSocialSharingWrapper : public ISocialSharingWrapper {
public:
    static constexpr const char* ChooserTitle = "Pennyloft";
    static constexpr const char* PictureName = "sharingimage.png";
    void Share(const std::string& title, const std::string& message) override;
    void Share(const std::string& title, const std::string& message, const std::string& url,
               const std::vector<unsigned char>& imgData) override;
};

}  // namespace game
