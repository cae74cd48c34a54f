#pragma once
// A location's scene-object template: the location's data (read from "PATH.json" under the assets,
// or the mock-up's made in code) and the one builder that makes the object from it.
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

struct LocationSceneData;

class LocationUpgradesTemplate {
public:
    LocationUpgradesTemplate(std::string path, std::shared_ptr<const LocationSceneData> data);

    const std::string& Path() const { return _path; }
    const LocationSceneData& Data() const { return *_data; }
    // The location's object under `parent`, switched on.
    engine::GameObject* Instantiate(engine::GameObject* parent) const;

    // The template at a resource path, or none when its file is missing or bad (the error names
    // the file and the member). The mock-up's path always answers.
    static std::shared_ptr<const LocationUpgradesTemplate> Load(const std::string& path);

private:
    std::string _path;
    std::shared_ptr<const LocationSceneData> _data;
};

}  // namespace game
