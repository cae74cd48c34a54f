/*
 * Builds the text of a share and opens the device's sheet with it, attaching a picture when image
 * bytes are given. The long form falls back to the short one when there are no bytes.
 */
#include "game/online/AndroidSocialSharingWrapper.h"

#include "engine/core/Application.h"
#include "platform/share/ShareSheet.h"

namespace game {

void AndroidSocialSharingWrapper::Share(const std::string& title, const std::string& message) {
    platform::ShareSheet::Open(engine::Application::persistentDataPath(), ChooserTitle, title, message, {});
}

void AndroidSocialSharingWrapper::Share(const std::string& title, const std::string& message, const std::string& url,
                                        const std::vector<unsigned char>& imgData) {
    // The url goes on its own line after the message; without a url no line break is added.
    std::string text = url.empty() ? message : message + "\r\n" + url;
    if (imgData.empty()) {
        Share(title, text);
        return;
    }
    // A picture that cannot be written leaves a text share.
    std::string picture = platform::ShareSheet::WritePicture(engine::Application::persistentDataPath(), PictureName, imgData);
    platform::ShareSheet::Open(engine::Application::persistentDataPath(), ChooserTitle, title, text, picture);
}

}  // namespace game
