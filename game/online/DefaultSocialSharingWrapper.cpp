/*
 * Writes the title and message of a share to the log and opens nothing; the longer form logs the
 * same line and ignores the url and picture.
 */
#include "game/online/DefaultSocialSharingWrapper.h"

#include "engine/core/Log.h"

namespace game {

void DefaultSocialSharingWrapper::Share(const std::string& title, const std::string& message) {
    engine::Log::Info("Share: {0} - {1}", title, message);
}

void DefaultSocialSharingWrapper::Share(const std::string& title, const std::string& message, const std::string&,
                                        const std::vector<unsigned char>&) {
    engine::Log::Info("Share: {0} - {1}", title, message);
}

}  // namespace game
