#pragma once
// Validates the shipped configuration of an assets folder: reads "Configs/GameConfig" and every
// balance document it names into one import model, reports what the import had to leave out or
// repair (section "---Import---"), then runs the import validation against the sprite catalogue.
#include <string>

namespace game {

class ConfigAssetsValidator {
public:
    // The whole report; empty when the folder's configuration is clean.
    static std::string ValidateFolder(const std::string& assetsDir);
};

}  // namespace game
