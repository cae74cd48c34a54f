#pragma once
// The cloud slot: the last reached location and level, kept in the platform's cloud save through
// a wrapper (ours keeps it on the game's backend). Nothing in the game calls it.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/json/JsonField.h"
#include "game/online/ICloudSaveWrapper.h"

namespace game {

class CloudSaveManager {
public:
    struct SaveData {
        int LastLevel = 1;
        int LastLocation = 1;

        SaveData() = default;
        // From a level's index text ("LOCATION_LEVEL", or "_LEVEL" outside a location).
        explicit SaveData(const std::string& levelIndexString);

        static auto JsonFields() {
            return std::make_tuple(engine::JsonField("last_level", &SaveData::LastLevel),
                                   engine::JsonField("last_location", &SaveData::LastLocation));
        }
    };

    static CloudSaveManager& Instance();

    void Initialize();
    void LoadGame();
    // (location, level) of the loaded record; (0, 0) without one.
    std::pair<int, int> GetSavedLevel() const;
    void SaveGame(const std::string& levelIndexString);
    void ClearGame();

    void OnLoadGame(bool success, const std::string& gameData);
    void OnSaveData(bool success, const std::string& message);
    void OnAuthenticated(bool result);

    ICloudSaveWrapper& Wrapper() { return *_cloudSaveWrapper; }
    void SetWrapper(std::unique_ptr<ICloudSaveWrapper> wrapper) { _cloudSaveWrapper = std::move(wrapper); }
    CloudSaveManager();

private:
    std::unique_ptr<ICloudSaveWrapper> _cloudSaveWrapper;
    std::optional<SaveData> _saveData;
};

}  // namespace game
