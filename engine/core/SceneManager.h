#pragma once
// Scenes are built by code: a builder registered under a name creates the scene's objects when the
// scene activates. Loads run over frames: progress rises to 0.9, waits for allowSceneActivation,
// then the scene activates.
//
// Events of a load that replaces the scenes (Single): sceneUnloaded for each old scene, then the new
// scene's objects wake, then activeSceneChanged(old active, new), then sceneLoaded(new, Single).
// An additive load raises only sceneLoaded. Unloading the active scene raises
// activeSceneChanged(it, next loaded) before its sceneUnloaded. The last loaded scene cannot be
// unloaded, so there is always an active scene.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    // Build indices follow registration order unless given.
    void RegisterScene(const std::string& name, Builder builder, int buildIndex = -1);
    bool HasScene(const std::string& name) const;

    // An unknown name logs an error and answers an operation that is done and failed.
    AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads and activates at once (within this call).
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    AsyncOperationPtr UnloadSceneAsync(Scene* scene);

    Scene* GetActiveScene() const { return _active; }
    // Where an object made without a parent goes: the scene being built, else the active scene.
    Scene* SceneForNewObjects() const;
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetSceneByBuildIndex(int index) const;
    int sceneCount() const { return static_cast<int>(_loaded.size()); }
    Scene* GetSceneAt(int index) const;
    std::vector<Scene*> LoadedScenes() const;
    // Objects kept across loads live here.
    Scene& DontDestroyScene() { return *_dontDestroy; }
    // Every loaded scene and the keep-alive scene, in load order.
    std::vector<Scene*> AllScenes() const;
    bool IsBusy() const { return !_ops.empty(); }

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

    // The scene-operations pass of a frame.
    void Tick();
    // Drops unloaded scenes kept alive for their events.
    void CollectGarbage();
    void UnloadAll();

private:
    struct Registered {
        Builder builder;
        int buildIndex;
    };
    struct Op {
        AsyncOperationPtr op;
        std::string name;
        bool unload = false;
        LoadSceneMode mode = LoadSceneMode::Single;
        int targetHandle = 0;  // by handle: a freed scene's address may be reused
        int frames = 0;
    };
    AsyncOperationPtr RequestUnload(Scene* scene, const std::string& name);
    Scene* Activate(const std::string& name, LoadSceneMode mode);
    void Unload(Scene* scene);

    std::map<std::string, Registered> _registry;
    int _nextBuildIndex = 0;
    int _nextHandle = 1;
    std::vector<std::unique_ptr<Scene>> _loaded;
    std::vector<std::unique_ptr<Scene>> _graveyard;
    std::unique_ptr<Scene> _dontDestroy;
    Scene* _active = nullptr;
    Scene* _building = nullptr;
    bool _replacing = false;  // a Single load is unloading the old scenes
    std::vector<Op> _ops;
};

}  // namespace engine
