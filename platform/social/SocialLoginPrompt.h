#pragma once
// The login dialog the social stand-in asks: it lists the profiles and answers with one of them
// (and the permissions the player left ticked), a cancel or a failure. The game's dialog
// implements it; without one a login waits until a script answers it.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct SocialProfileChoice {
    std::string key;
    std::string name;
    std::string avatarUrl;
};

struct SocialPromptAnswer {
    enum class Kind { Pick, Cancel, Fail };
    Kind kind = Kind::Cancel;
    std::string profile;
    std::vector<std::string> permissions;
    std::string error;
};

class ISocialLoginPrompt {
public:
    virtual ~ISocialLoginPrompt() = default;
    virtual void Ask(const std::vector<SocialProfileChoice>& profiles, const std::vector<std::string>& permissions,
                     std::function<void(const SocialPromptAnswer&)> answer) = 0;
};

}  // namespace platform
