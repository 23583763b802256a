#pragma once
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Groups.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneChanges.h"
#include "engine/core/Random.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/System.h"
#include "engine/core/Time.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class Assets;
class Input;
class Settings;
class TemplateLibrary;
class TemplateRef;

struct HostConfig {
    std::filesystem::path assetsDir;  // holds scenes/, templates/ and the game's data
    std::filesystem::path dataDir;    // the player's data: settings, saves, the log file
    std::uint64_t seed = 1;
    bool logToFile = true;            // homestead.log in dataDir
    // Every file call on dataDir goes through it; tests put a faulting one in; it outlives the host.
    FileSystem* files = &FileSystem::Real();
};

// The scene host: owns the objects of the running scene and the services components call
// on, and runs the frame loop (see docs/architecture.md, "The frame").
class Host {
public:
    explicit Host(HostConfig config);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    const HostConfig& GetConfig() const { return _config; }
    Log& GetLog() { return _log; }
    FileSystem& Files() const { return *_config.files; }
    Random& GetRandom() { return _random; }
    const Time& GetTime() const { return _time; }
    void SetTargetFrameRate(int fps) { _time.targetFrameRate = fps; }
    // Game time runs at this many seconds per second of play (clamped to [0, 100]): 0 stops
    // game time, the sky, physics and routines waiting on game time, while the interface,
    // input and frame count go on. A new scene starts at 1.
    void SetTimeScale(float scale);
    // Asks the application to end after this frame (the pause menu's Quit).
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    Settings& GetSettings() { return *_settings; }
    Input& GetInput() { return *_input; }
    ComponentRegistry& GetTypes() { return _types; }
    TemplateLibrary& GetTemplates() { return *_templates; }
    Assets& GetAssets() { return *_assets; }
    MainThreadQueue& GetMainThread() { return _mainThread; }
    Scheduler& GetRoutines() { return _scheduler; }
    ObjectPool& GetObjects() { return _objects; }
    // Ordered member lists of components whose destroyed members the host takes out.
    Groups& GetGroups() { return _groups; }
    // What changed in the scene, for sides that keep their own copy of part of it (drawing).
    SceneChanges& GetChanges() { return _changes; }
    // The names and tags of objects, each text kept once.
    StringTable& GetStrings() { return _strings; }
    const SharedString& GetUntagged() const { return _untagged; }

    template <class S>
    S& AddSystem(std::unique_ptr<S> system) {
        S& s = *system;
        _systems.push_back(std::move(system));
        return s;
    }
    template <class S>
    S* FindSystem() const {
        for (const auto& s : _systems)
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
    }

    // Scenes. A scene is a file assets/scenes/NAME.json. LoadScene replaces the running scene
    // at the end of the frame (at once when none runs yet); a name that is no scene of the
    // game gives one log line, returns false and leaves the running scene as it is.
    bool LoadScene(std::string_view name);
    bool IsSceneName(std::string_view name) const { return IsSceneFile(_config.assetsDir, name); }
    static bool IsSceneFile(const std::filesystem::path& assetsDir, std::string_view name);
    const std::string& GetSceneName() const { return _sceneName; }
    // The scene's top-level objects, in the order they became roots.
    const std::vector<ObjectRef>& GetRootObjects() const;

    // Objects of the running scene.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject* Instantiate(const TemplateRef& objectTemplate, const glm::vec3& position,
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0), GameObject* parent = nullptr);
    // The object and its descendants go at the end of the frame.
    void Destroy(GameObject& object);
    // The first active object of the scene with exactly this name.
    GameObject* Find(std::string_view name) const;
    // The watched objects (GameObject::Watch) that changed since the last call, each once, in
    // the order of their first change; some may have gone since.
    std::vector<ObjectRef> TakeWatchedChanges();
    // The first component of type T (exactly, for registered types) on an active object.
    template <class T>
    T* FindComponent() const;
    // Calls visit(T&) for every component of the registered type T on an active object, in
    // creation order. visit must not create components of that type.
    template <class T, class F>
    void ForEachComponent(F&& visit) const;

    // One frame of deltaTime seconds of game time: every step but drawing's own work.
    void Frame(float deltaTime);
    // Wall-clock seconds the last frame spent in each of its steps, 1 to 9 at indices 0 to 8
    // (step 4 with the systems' per-frame work, step 9 with a scene change): for profiling.
    static constexpr int kFrameSteps = 9;
    const std::array<double, kFrameSteps>& GetLastFrameSteps() const { return _stepSeconds; }
    // Unloads the scene (destruction steps run), lets the systems finish and flushes settings.
    void Shutdown();

    // "Scene: Object/Component", the prefix of every line about a component's fault.
    std::string Describe(const Component& component) const;
    // Runs one step of a component; an exception ends the step and becomes one log line.
    template <class F>
    void Guard(const Component& component, const char* step, F&& f);

private:
    // The host's own entry points, called back by the objects and the pool as they change; game
    // code reaches them only through GameObject's and the host's public operations.
    friend class GameObject;
    friend class ObjectPool;
    void ComponentAdded(Component& component);
    void ActivationChanged(GameObject& object);
    void NameChanged(GameObject& object, const std::string& oldName);
    void WatchedObjectChanged(GameObject& object) { _watchedChanges.push_back(object.Ref()); }
    // Makes a built tree of objects part of the scene: a root unless it has a parent; runs the
    // creation steps of its active objects, in pre-order, and queues their start steps.
    void Spawn(GameObject& root);
    std::uint64_t NextSerial() { return ++_serial; }

    void LoadSceneNow(const std::string& name);
    void UnloadScene();
    void ReleaseListCapacity();
    void RunStarts();
    void RunFrameList(std::vector<Component*>& list, std::uint8_t bit, const char* step);
    void RunFixedSteps(float deltaTime);
    void DestroyRequested();
    void DestroyNow(GameObject& object);
    void ReleaseObject(GameObject& object);
    void CompactLists(std::uint8_t steps);
    void ForgetType(Component& component);
    void CompactTypeLists();
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    void FreeDoomed();
    void FreeUnloaded();
    void DropComponentLists();
    void SqueezeRoots() const;
    void MakeRoomAfterBulk();
    static std::uint8_t DestroySlotBit(std::size_t slot) { return std::uint8_t(1u << std::min<std::size_t>(slot, 7)); }
    static constexpr std::size_t kPrefetchAhead = 16;
    static constexpr std::size_t kFollowingLines = 8;  // after a queued root: its descendants, mostly
    void PrefetchQueued(std::size_t q) const;
    static void PrefetchObject(const GameObject* far, const GameObject* near);
    static void PrefetchWhole(const GameObject* object);
    static void PrefetchNear(const GameObject* object);
    void FreeDoomedObjects();
    void Create(Component& component);
    void QueueStart(Component& component);
    void IndexName(GameObject& object);
    void UnindexName(const GameObject& object, const std::string& name);
    Component* FindComponentOfType(const TypeInfo* exact, bool (*matches)(const Component*)) const;

    HostConfig _config;
    Log _log;
    Random _random;
    Time _time;
    std::array<double, kFrameSteps> _stepSeconds{};
    ComponentRegistry _types;
    MainThreadQueue _mainThread;
    // Before the objects: they hold its texts until they go.
    StringTable _strings;
    SharedString _untagged;
    // Before the objects: components leave their groups as they go.
    Groups _groups;
    SceneChanges _changes;
    ObjectPool _objects;
    Scheduler _scheduler;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<Input> _input;
    std::unique_ptr<Assets> _assets;
    std::unique_ptr<TemplateLibrary> _templates;
    std::vector<std::unique_ptr<System>> _systems;

    std::string _sceneName;
    std::string _pendingScene;
    // Roots that went leave a null place (each root knows its place), squeezed out when the
    // list is next read: a frame that destroys a few of a large world's roots stays small.
    mutable std::vector<ObjectRef> _roots;
    mutable std::size_t _rootHoles = 0;
    std::vector<Component*> _startQueue;
    std::vector<Component*> _frameList, _afterFrameList, _physicsList;
    // The components of each type in creation order; one that went leaves a null place (each
    // knows its place), squeezed out once they are half the list.
    struct TypeList {
        std::vector<Component*> components;
        std::size_t holes = 0;
        bool dirty = false;
    };
    std::unordered_map<const TypeInfo*, TypeList> _byType;
    std::vector<TypeList*> _dirtyTypes;
    std::vector<GameObject*> _doomed, _doomStack;
    // Kept with its text too (SharedString::OwnerData), so that indexing the hundreds of
    // thousands of objects of a generated world hashes no names; the text is held here, so it
    // stays while the entry does.
    struct NameEntry {
        std::vector<ObjectRef> objects;
        std::size_t stale = 0;
        SharedString name;
    };
    struct NameHash {  // looks names up by view: Find makes no string
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameIndex = std::unordered_map<std::string, NameEntry, NameHash, std::equal_to<>>;
    NameIndex _names;
    NameEntry& NameEntryOf(const GameObject& object);
    void EraseName(NameIndex::iterator it);
    void ClearNames();
    std::vector<ObjectRef> _destroyQueue;
    std::vector<ObjectRef> _watchedChanges;
    std::vector<GameObject*> _spawnOrder, _spawnStack;
    // The lists of the types asked for last: an object's components are of a few types in
    // turn, and the copies of a template repeat them.
    struct RecentType {
        const TypeInfo* type = nullptr;
        TypeList* list = nullptr;
    };
    std::array<RecentType, 8> _recentTypes{};
    std::size_t _nextRecentType = 0;
    TypeList* ListOf(const TypeInfo* type, bool make);
    bool _unloading = false;
    bool _quitRequested = false;
    bool _listsDirty = false;
    double _fixedAccumulator = 0;
    std::uint64_t _serial = 0;
};

template <class F>
void Host::Guard(const Component& component, const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        _log.Line(Describe(component) + ": " + step + ": " + e.what());
    }
}

template <class T, class F>
void Host::ForEachComponent(F&& visit) const {
    auto it = _byType.find(&T::StaticType());
    if (it == _byType.end()) return;
    // Places of destroyed components are emptied (null) until the list is compacted.
    for (Component* c : it->second.components)
        if (c && !c->_destroyed && c->_object->_activeInHierarchy) visit(static_cast<T&>(*c));
}

template <class T>
T* Host::FindComponent() const {
    if constexpr (requires { T::StaticType(); }) {
        return dynamic_cast<T*>(FindComponentOfType(&T::StaticType(), nullptr));
    } else {
        return dynamic_cast<T*>(FindComponentOfType(
            nullptr, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }));
    }
}

}  // namespace engine
