/*
 * Keeps the authentication callback of a cloud save, while authenticating, loading and saving are
 * left to the derived class.
 */
#pragma once
// The platform's cloud save: authentication, and one text loaded and saved.
#include <functional>
#include <string>

namespace game {

class ICloudSaveWrapper {
public:
    virtual ~ICloudSaveWrapper() = default;
    // This default only stores the callback; it neither starts the authentication nor sets
    // _isInitialized.
    virtual void Initialize(std::function<void(bool)> onAuthenticated) { _onAuthenticated = std::move(onAuthenticated); }
    virtual void Authenticate(std::function<void(bool)> callback) = 0;
    virtual void LoadGame(std::function<void(bool success, const std::string& gameData)> callback) = 0;
    virtual void SaveGame(const std::string& gameData, std::function<void(bool success, const std::string& message)> callback) = 0;

protected:
    bool _isInitialized = false;
    std::function<void(bool)> _onAuthenticated;
};

}  // namespace game
