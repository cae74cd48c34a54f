#pragma once
// The few things the configuration reads from subsystems built elsewhere, each in one place with the
// default the rules give: whether the player is a developer user (false) and the shipped remote text
// of the key "config" (none). The application wires them at start-up; a new runtime starts from the
// defaults.
#include <functional>
#include <optional>
#include <string>

namespace game {

class ConfigServices {
public:
    using DevUserProvider = std::function<bool()>;
    using RemoteTextProvider = std::function<std::optional<std::string>(const std::string& key)>;

    static bool IsDevUser();
    static void SetIsDevUserProvider(DevUserProvider provider);

    // The text the remote-values asset ships for `key`, read straight from the asset (no campaigns).
    static std::optional<std::string> RemoteAssetText(const std::string& key);
    static void SetRemoteAssetTextProvider(RemoteTextProvider provider);

private:
    struct Slot {
        DevUserProvider isDevUser;
        RemoteTextProvider remoteText;
    };
    static Slot& Current();
};

}  // namespace game
