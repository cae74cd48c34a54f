#pragma once
// Puts the launch screens into the game's scenes: the menu (with the message dialog and the busy
// overlay) into "L1_Menu", the level-start splash and the busy overlay into "L2_Game", and hands the
// splash to the game shell's loader. The loading screen is the loading scene's own builder.
namespace game {

class LaunchScreens {
public:
    // Once per runtime; later calls add nothing.
    static void Register();
};

}  // namespace game
