/*
 * Holds one scene's identity, load state and root objects. The public side only reads; the friends
 * may write the private state, as SceneManager does while it builds and unloads a scene.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    int handle() const { return _handle; }
    bool isLoaded() const { return _loaded; }
    bool IsBuilding() const { return _building; }
    // SceneManager numbers handles from 1 up and gives the keep-alive scene -1, so 0 is left to
    // mean no scene.
    bool IsValid() const { return _handle != 0; }
    LoadSceneMode loadMode() const { return _mode; }
    std::vector<GameObject*> GetRootGameObjects() const;
    // Counts every root still held, including destroyed ones that GetRootGameObjects leaves out,
    // so the two can differ.
    int rootCount() const { return static_cast<int>(_roots.size()); }
    // A root or a path "Root/Child" in this scene.
    GameObject* Find(std::string_view path) const;
    bool operator==(const Scene& o) const { return _handle == o._handle; }

private:
    friend class GameObject;
    friend struct Lifecycle;
    friend class SceneManager;
    friend class Runtime;
    std::string _name;
    int _buildIndex;
    int _handle;
    bool _loaded = false;
    bool _building = false;
    LoadSceneMode _mode = LoadSceneMode::Single;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
