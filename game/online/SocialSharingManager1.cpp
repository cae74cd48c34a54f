/*
 * Supplies the one sharing wrapper behind both Share calls, created on first use.
 */
#include "game/online/SocialSharingManager1.h"

#include "game/online/AndroidSocialSharingWrapper.h"

namespace game {

ISocialSharingWrapper& SocialSharingManager1::Wrapper() {
    static AndroidSocialSharingWrapper wrapper;  // holds no state
    return wrapper;
}

}  // namespace game
