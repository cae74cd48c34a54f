#pragma once
// The cloud slot on the game's backend: one text per backend account, loaded and saved through
// the dispatcher. Without a backend login the calls answer failure.
#include "game/online/ICloudSaveWrapper.h"

namespace game {

class AndroidCloudSaveWrapper : public ICloudSaveWrapper {
public:
    void Authenticate(std::function<void(bool)> callback) override;
    void LoadGame(std::function<void(bool success, const std::string& gameData)> callback) override;
    void SaveGame(const std::string& gameData, std::function<void(bool success, const std::string& message)> callback) override;
    void OnAuthenticated(bool result) {
        if (_onAuthenticated) _onAuthenticated(result);
    }
};

}  // namespace game
