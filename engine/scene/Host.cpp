#include "engine/scene/Host.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include "engine/core/Assert.h"
#include "engine/core/SlabAllocator.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonText.h"
#include "engine/input/Input.h"
#include "engine/io/PlainFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"
#include "engine/settings/Settings.h"

namespace engine {

namespace {
// Longer frames (a debugger pause, a stall) are cut so that physics and timers do not jump.
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
// Scratch lists longer than this are given back once they are empty.
constexpr std::size_t kKeptListCapacity = 4096;

bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}
}  // namespace

Host::Host(HostConfig config)
    : _config(std::move(config)), _random(_config.seed), _untagged(_strings.Intern("Untagged")), _objects(*this),
      _scheduler(*this) {
    std::string error;
    if (!_config.dataDir.empty()) {
        error = MakeDirectories(Files(), _config.dataDir);
        if (!error.empty()) _log.Line("Data directory " + _config.dataDir.string() + ": " + error);
        std::string why;
        if (error.empty() && _config.logToFile &&
            !_log.OpenFile(Files(), (_config.dataDir / "homestead.log").string(), why))
            _log.Line("Log file: " + why + "; logging to stderr only");
    }
    _settings = std::make_unique<Settings>(
        _config.dataDir.empty() || !error.empty() ? std::filesystem::path() : _config.dataDir / "settings.txt", _log,
        Files());
    _input = std::make_unique<Input>();
    _assets = std::make_unique<Assets>(_config.assetsDir);
    _templates = std::make_unique<TemplateLibrary>(*this);
}

Host::~Host() {
    UnloadScene();
    _scheduler.Clear();
    _systems.clear();
}

// ---- scenes ---------------------------------------------------------------------------

bool Host::IsSceneFile(const std::filesystem::path& assetsDir, std::string_view name) {
    if (!IsPlainName(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(assetsDir / "scenes" / (std::string(name) + ".json"), ec);
}

bool Host::LoadScene(std::string_view name) {
    if (!IsSceneName(name)) {
        _log.Line("Scene \"" + std::string(name) + "\" is not a scene of the game; staying in \"" + _sceneName + "\"");
        return false;
    }
    if (_sceneName.empty() && GetRootObjects().empty()) LoadSceneNow(std::string(name));
    else _pendingScene = name;
    return true;
}

void Host::LoadSceneNow(const std::string& name) {
    UnloadScene();
    _sceneName = name;
    _time.timeSinceLevelLoad = 0;
    _time.timeScale = 1;
    _fixedAccumulator = 0;

    const std::filesystem::path path = _config.assetsDir / "scenes" / (name + ".json");
    const std::string label = "scenes/" + name + ".json";
    const FileRead read = ReadAsset(path, label);
    if (read.status != FileRead::Status::Read) {
        _log.Line(read.error + "; the scene is empty");
        return;
    }
    std::string why;
    Json scene = ParseJsonText(read.text, &why);
    if (scene.is_discarded() && why.starts_with(kNumberOutOfRange)) {
        _log.Line(label + ": " + why + "; the scene is empty");
        return;
    }
    if (scene.is_discarded() || !scene.is_object()) {
        _log.Line(label + ": not a JSON object; the scene is empty");
        return;
    }
    const Json* objects = nullptr;
    for (auto it = scene.begin(); it != scene.end(); ++it) {
        if (it.key() == "objects") objects = &it.value();
        else if (it.key() != "name") _log.Line(label + ": unknown key \"" + it.key() + "\"");
    }
    if (!objects || !objects->is_array()) {
        _log.Line(label + ": \"objects\" must be an array; the scene is empty");
        return;
    }
    SceneLoader loader(*this, label);
    for (GameObject* root : loader.BuildAll(*objects)) Spawn(*root);
}

void Host::UnloadScene() {
    // A save made as the scene goes (the map's) is written by a worker while the objects go;
    // it is on the disk before this returns.
    Settings::WriteBehind saveAside(*_settings);
    // Every chunk the scene empties goes back to the system at the end, neighbours together.
    SlabReleaseBatch releaseTogether;
    // Everything goes, also what destruction steps make while the scene goes (a few passes at
    // most), so the name index, the groups and every step and type list are dropped whole
    // instead of object by object.
    _unloading = true;
    _groups.BeginClear();
    // Room for everything at once: grown by doubling, the lists of a large world copy and
    // fault in megabytes on the way.
    _doomed.reserve(_objects.Count());
    // The roots, and whatever destruction steps ask to destroy (a tree its stage model, which
    // is a root of its own): room that is never touched costs no memory.
    _destroyQueue.reserve(_roots.size() + _objects.Count());
    constexpr int kPasses = 8;
    for (int pass = 0; pass < kPasses; ++pass) {
        // Only the handles: the walk reads each object once, and none of a later pass's roots
        // (made by destruction steps) is dying yet.
        for (const ObjectRef& root : _roots)
            if (root.Get()) _destroyQueue.push_back(root);
        if (_destroyQueue.empty()) break;
        DestroyRequested();
    }
    _groups.Clear();
    _unloading = false;
    ClearNames();
    _watchedChanges = {};
    _roots = {};
    _rootHoles = 0;
    DropComponentLists();
    _changes.LoseAll();
    for (auto& s : _systems) s->SceneUnloaded(*this);
    ReleaseListCapacity();
}

void Host::ReleaseListCapacity() {
    // The lists of a large scene keep their size after it went; the next scene grows its own.
    for (auto* list : {&_startQueue, &_frameList, &_afterFrameList, &_physicsList}) list->shrink_to_fit();
    _destroyQueue.shrink_to_fit();
    _spawnOrder.shrink_to_fit();
    _spawnStack.shrink_to_fit();
    _doomed = {};
    _doomStack = {};
}

// ---- objects --------------------------------------------------------------------------

GameObject& Host::CreateObject(std::string name, GameObject* parent) {
    GameObject& o = _objects.Create();
    o._name = _strings.Intern(name);
    if (parent) o.SetParent(parent, false);
    Spawn(o);
    return o;
}

GameObject* Host::Instantiate(const TemplateRef& objectTemplate, const glm::vec3& position,
                              const glm::quat& rotation, GameObject* parent) {
    const Template* t = objectTemplate.Get();
    if (!t) throw MissingReference("template");
    GameObject& copy = _templates->Copy(*t);
    if (parent) copy.SetParent(parent, false);
    copy.SetPosition(position);
    copy.SetRotation(rotation);
    Spawn(copy);
    return &copy;
}

void Host::Destroy(GameObject& object) {
    if (object._destroyRequested || !object._live) return;
    object._destroyRequested = true;
    _destroyQueue.push_back(object.Ref());
}

std::vector<ObjectRef> Host::TakeWatchedChanges() {
    std::vector<ObjectRef> changed = std::exchange(_watchedChanges, {});
    for (const ObjectRef& ref : changed)
        if (GameObject* o = ref.Get()) o->_changeQueued = false;
    return changed;
}

GameObject* Host::Find(std::string_view name) const {
    auto it = _names.find(name);
    if (it == _names.end()) return nullptr;
    // A name shared by many objects drops renamed ones lazily: the name is checked again.
    for (const ObjectRef& ref : it->second.objects)
        if (GameObject* o = ref.Get(); o && o->_activeInHierarchy && !o->_dying && o->Name() == name) return o;
    return nullptr;
}

Component* Host::FindComponentOfType(const TypeInfo* exact, bool (*matches)(const Component*)) const {
    auto usable = [](const Component* c) { return !c->_destroyed && c->_object->_activeInHierarchy; };
    if (exact) {
        auto it = _byType.find(exact);
        if (it == _byType.end()) return nullptr;
        for (Component* c : it->second.components)
            if (c && usable(c)) return c;
        return nullptr;
    }
    // Scene order: walk the roots.
    std::vector<const GameObject*> stack;
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it)
        if (const GameObject* o = it->Get()) stack.push_back(o);
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!o->_activeInHierarchy) continue;
        for (std::size_t i = 0; i < o->ComponentCount(); ++i)
            if (Component* c = &o->ComponentAt(i); !c->_destroyed && matches(c)) return c;
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it)
            if (const GameObject* child = it->Get()) stack.push_back(child);
    }
    return nullptr;
}

void Host::IndexName(GameObject& object) { NameEntryOf(object).objects.push_back(object.Ref()); }

Host::NameEntry& Host::NameEntryOf(const GameObject& object) {
    if (void* kept = object._name.OwnerData()) return *static_cast<NameEntry*>(kept);
    NameEntry& entry = _names[object.Name()];
    if (!entry.name.OwnerData()) {
        entry.name = object._name;
        entry.name.SetOwnerData(&entry);
    }
    return entry;
}

void Host::EraseName(NameIndex::iterator it) {
    it->second.name.SetOwnerData(nullptr);
    _names.erase(it);
}

void Host::ClearNames() {
    for (auto& [name, entry] : _names) entry.name.SetOwnerData(nullptr);
    _names = {};
}

void Host::UnindexName(const GameObject& object, const std::string& name) {
    auto it = _names.find(name);
    if (it == _names.end()) return;
    NameEntry& entry = it->second;
    const ObjectRef ref = object.Ref();
    if (entry.objects.size() <= 32) {
        std::erase(entry.objects, ref);
    } else if (++entry.stale > entry.objects.size() / 2) {
        // Many objects share this name: drop the gone ones in one sweep now and then.
        std::erase_if(entry.objects, [&](const ObjectRef& r) {
            const GameObject* o = r.Get();
            return r == ref || !o || o->_dying || o->Name() != name;
        });
        entry.stale = 0;
    }
    if (entry.objects.empty()) EraseName(it);
}

void Host::NameChanged(GameObject& object, const std::string& oldName) {
    UnindexName(object, oldName);
    IndexName(object);
}

void Host::Spawn(GameObject& root) {
    // Scratch lists are members: spawning is on the hot path of world generation.
    std::vector<GameObject*>& order = _spawnOrder;
    std::vector<GameObject*>& stack = _spawnStack;
    order.clear();
    stack.assign(1, &root);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->Get());
    }
    const GameObject* parent = root.Parent();
    root.RefreshActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
    for (GameObject* o : order) {
        o->_live = true;
        IndexName(*o);
    }
    if (!parent) AddRoot(root);
    _changes.Note(root, SceneChanges::kCreated);
    // Creation steps may spawn more objects; they must not see this pass's scratch list.
    std::vector<GameObject*> created;
    created.swap(order);
    for (GameObject* o : created)
        if (o->_activeInHierarchy)
            for (std::size_t i = 0; i < o->ComponentCount(); ++i) Create(o->ComponentAt(i));
    created.clear();
    if (_spawnOrder.capacity() < created.capacity()) _spawnOrder.swap(created);
}

void Host::ComponentAdded(Component& component) {
    _changes.Note(*component._object, SceneChanges::kChanged);
    if (component._object->_activeInHierarchy) Create(component);
}

void Host::ActivationChanged(GameObject& object) {
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->_activeInHierarchy) continue;
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            if (!c._created) Create(c);
            else if (!c._started) QueueStart(c);
        }
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it)
            if (GameObject* child = it->Get()) stack.push_back(child);
    }
}

void Host::Create(Component& c) {
    if (c._created) return;
    c._created = true;
    const TypeInfo* type = &c.Type();
    c._wants &= type->steps;
    if (type->steps & Component::kHasDestroyStep) c._object->_destroySlots |= DestroySlotBit(c._slot);
    if (c._wants & Component::kWantsFrame) _frameList.push_back(&c);
    if (c._wants & Component::kWantsAfterFrame) _afterFrameList.push_back(&c);
    if (c._wants & Component::kWantsPhysicsStep) _physicsList.push_back(&c);
    TypeList& list = *ListOf(type, true);
    c._typePlace = std::uint32_t(list.components.size());
    list.components.push_back(&c);
    Guard(c, "creation", [&] { c.OnCreate(); });
    QueueStart(c);
}

void Host::QueueStart(Component& c) {
    if (c._started || c._startQueued) return;
    c._startQueued = true;
    _startQueue.push_back(&c);
}

// ---- the frame ------------------------------------------------------------------------

void Host::SetTimeScale(float scale) { _time.timeScale = scale == scale ? std::clamp(scale, 0.0f, 100.0f) : 1.0f; }

void Host::Frame(float deltaTime) {
    const float played = std::clamp(deltaTime, 0.0f, kMaximumDeltaTime);
    _time.unscaledDeltaTime = played;
    _time.unscaledTime += played;
    const float dt = played * _time.timeScale;
    _time.deltaTime = dt;
    _time.time += dt;
    _time.timeSinceLevelLoad += dt;
    ++_time.frameCount;
    SlabFrameBegins();

    auto last = std::chrono::steady_clock::now();
    auto step = [&](int index) {
        const auto now = std::chrono::steady_clock::now();
        _stepSeconds[std::size_t(index)] = std::chrono::duration<double>(now - last).count();
        last = now;
    };
    for (auto& s : _systems) s->BeginFrame(*this);                           // 1
    step(0);
    RunStarts();                                                             // 2
    step(1);
    RunFixedSteps(dt);                                                       // 3
    step(2);
    RunFrameList(_frameList, Component::kWantsFrame, "frame");               // 4
    for (auto& s : _systems) s->Frame(*this, dt);
    step(3);
    _mainThread.Drain();                                                     // 5
    _scheduler.ResumeDue();
    step(4);
    RunFrameList(_afterFrameList, Component::kWantsAfterFrame, "after frame");  // 6
    step(5);
    for (auto& s : _systems) s->Draw(*this);                                 // 7
    step(6);
    _scheduler.ResumeEndOfFrame();                                           // 8
    step(7);
    DestroyRequested();                                                      // 9
    if (!_pendingScene.empty()) LoadSceneNow(std::exchange(_pendingScene, {}));
    if (SlabRegionsThisFrame() > 1) MakeRoomAfterBulk();
    step(8);
    _input->EndFrame();
}

void Host::RunStarts() {
    // Start steps may create objects; theirs run in this same pass, before any frame step.
    // A scene's first pass reads hundreds of thousands of components and their objects, each
    // out of the cache: the component a few places ahead is fetched, and the object of the
    // one after this, whose component came in by now.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        if (i + kAhead < _startQueue.size()) __builtin_prefetch(_startQueue[i + kAhead]);
        if (i + 1 < _startQueue.size()) __builtin_prefetch(_startQueue[i + 1]->_object);
        Component* c = _startQueue[i];
        HOMESTEAD_ASSERT(c->_created, "a component is queued to start after its creation step");
        c->_startQueued = false;
        if (c->_destroyed || c->_started || !c->_object->_activeInHierarchy) continue;
        c->_started = true;
        Guard(*c, "start", [&] { c->OnStart(); });
    }
    // A scene's first start pass queues every component; later ones queue a few.
    if (_startQueue.capacity() > kKeptListCapacity) _startQueue = {};
    else _startQueue.clear();
}

void Host::RunFrameList(std::vector<Component*>& list, std::uint8_t bit, const char* step) {
    void (Component::*fn)() = bit == Component::kWantsFrame       ? &Component::OnFrame
                              : bit == Component::kWantsAfterFrame ? &Component::OnAfterFrame
                                                                   : &Component::OnPhysicsStep;
    bool dropped = false;
    const std::size_t n = list.size();  // components created during the pass wait for their start
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        HOMESTEAD_ASSERT(c->_created, "a step list holds created components only");
        if (!c->_started || c->_destroyed || !c->_object->_activeInHierarchy) continue;
        Guard(*c, step, [&] { (c->*fn)(); });
        if (!(c->_wants & bit)) dropped = true;
    }
    // Indexing up to n is sound only while a pass appends and never removes.
    HOMESTEAD_ASSERT(list.size() >= n, "a step list only grows during its pass");
    if (dropped) std::erase_if(list, [bit](const Component* c) { return !(c->_wants & bit); });
}

void Host::RunFixedSteps(float dt) {
    _fixedAccumulator += dt;
    const double step = _time.fixedDeltaTime;
    while (_fixedAccumulator + 1e-9 >= step) {
        _fixedAccumulator -= step;
        _time.inPhysicsStep = true;
        RunFrameList(_physicsList, Component::kWantsPhysicsStep, "physics step");
        for (auto& s : _systems) s->FixedStep(*this, _time.fixedDeltaTime);
        _time.inPhysicsStep = false;
    }
}

void Host::DestroyRequested() {
    if (_destroyQueue.empty()) return;
    // Destruction steps may ask for more destruction; all of it goes in this pass.
    std::vector<GameObject*>& doomed = _doomed;
    doomed.clear();
    // The first places get no prefetch from the look-ahead: asking for their destruction read
    // only the first line of each object, and none of what the walk reads beyond it.
    for (std::size_t q = 0; q < kPrefetchAhead && q < _destroyQueue.size(); ++q) PrefetchWhole(_destroyQueue[q].Get());
    for (std::size_t q = 0; q < kPrefetchAhead / 2 && q < _destroyQueue.size(); ++q) PrefetchNear(_destroyQueue[q].Get());
    for (std::size_t q = 0; q < _destroyQueue.size(); ++q) {
        PrefetchQueued(q);
        GameObject* root = _destroyQueue[q].Get();
        if (!root || root->_dying) continue;
        std::vector<GameObject*>& stack = _doomStack;
        stack.assign(1, root);
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (o->_dying) continue;
            o->_dying = true;
            doomed.push_back(o);
            // Most objects of a world have no destruction step, and most of those that have one
            // have one component with it: the others stay untouched (out of the cache) until
            // they are freed. A step may add components; theirs run too.
            for (std::size_t i = 0; (o->_destroySlots >> std::min<std::size_t>(i, 7)) && i < o->ComponentCount(); ++i)
                if (o->_destroySlots & DestroySlotBit(i)) {
                    Component& c = o->ComponentAt(i);
                    if (c._created) Guard(c, "destruction", [&] { c.OnDestroy(); });
                }
            if (!_unloading) {  // the systems hear of a whole scene at once (SceneUnloaded)
                for (auto& s : _systems) s->ObjectDestroyed(*this, *o);
                _changes.Note(*o, SceneChanges::kDestroyed);
            }
            for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it)
                if (GameObject* child = it->Get()) {
                    PrefetchWhole(child);  // siblings' misses overlap
                    stack.push_back(child);
                }
        }
    }
    _destroyQueue.clear();
    if (doomed.empty()) return;
    if (_unloading) FreeUnloaded();
    else FreeDoomed();
}

// A whole scene going: the lists that reach components by pointer (by type, by step) are
// dropped before anything is freed, so that nothing can reach a freed component through them;
// the roots and the name index hold handles, which find nothing once their objects are freed,
// and go with the scene. No per-object bookkeeping: each object is touched once more, to free it.
void Host::FreeUnloaded() {
    DropComponentLists();
    _scheduler.DropOrphans();
    FreeDoomedObjects();
    SqueezeRoots();  // the next pass walks the roots made by destruction steps, if any
}

// The walks over what goes ask for the object some places ahead of the one at hand, and for
// its first component once it is nearer: the objects of a large world are far out of the
// cache, and misses that overlap cost far less than misses waited for one by one.
// The walk reads the whole object, the list of its children (a block of its own) and, when it
// has destruction steps, its first component.
void Host::PrefetchQueued(std::size_t q) const {
    const std::size_t far = q + kPrefetchAhead, near = q + kPrefetchAhead / 2;
    if (far < _destroyQueue.size())
        if (const GameObject* o = _destroyQueue[far].Get()) {
            PrefetchWhole(o);
            // A root's descendants were made right after it (a template copy makes them in
            // order) and lie after it in its slab: the walk reads them as soon as it reaches
            // them, too soon for a prefetch from there, so the memory after the root is asked
            // for with it. Only a hint: what lies there need not be an object at all.
            const std::uintptr_t after = std::uintptr_t(o) + sizeof(GameObject);
            for (std::size_t line = 0; line < kFollowingLines; ++line)
                __builtin_prefetch(reinterpret_cast<const void*>(after + 64 * line));
        }
    if (near < _destroyQueue.size()) PrefetchNear(_destroyQueue[near].Get());
}

void Host::PrefetchNear(const GameObject* o) {
    if (!o) return;
    if (!o->_children.empty()) __builtin_prefetch(o->_children.data());
    if (o->_destroySlots) __builtin_prefetch(&o->ComponentAt(std::size_t(std::countr_zero(o->_destroySlots))));
}

void Host::PrefetchWhole(const GameObject* object) {
    if (!object) return;
    const char* bytes = reinterpret_cast<const char*>(object);
    for (std::size_t at = 0; at < sizeof(GameObject); at += 64) __builtin_prefetch(bytes + at);
    __builtin_prefetch(bytes + sizeof(GameObject) - 1);
}

void Host::PrefetchObject(const GameObject* far, const GameObject* near) {
    PrefetchWhole(far);
    if (near && near->ComponentCount() > 0) __builtin_prefetch(&near->ComponentAt(0));
}

// Last first: children before their parents.
void Host::FreeDoomedObjects() {
    for (std::size_t i = _doomed.size(); i-- > 0;) {
        PrefetchObject(i >= kPrefetchAhead ? _doomed[i - kPrefetchAhead] : nullptr,
                       i >= kPrefetchAhead / 2 ? _doomed[i - kPrefetchAhead / 2] : nullptr);
        _objects.Free(*_doomed[i]);
    }
    _doomed.clear();
}

void Host::DropComponentLists() {
    _byType = {};
    _dirtyTypes.clear();
    _recentTypes = {};
    for (auto* list : {&_startQueue, &_frameList, &_afterFrameList, &_physicsList}) list->clear();
}

// Everything here costs in proportion to what goes: each component and root knows its
// places, and only the step lists that held one of the doomed are squeezed.
void Host::FreeDoomed() {
    std::uint8_t listed = 0;
    for (std::size_t k = 0; k < _doomed.size(); ++k) {
        // The objects are in the cache since the walk; most of their components are not.
        PrefetchObject(nullptr, k + kPrefetchAhead / 2 < _doomed.size() ? _doomed[k + kPrefetchAhead / 2] : nullptr);
        GameObject* o = _doomed[k];
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            c._destroyed = true;
            // Its routines end with it, found through their owner: a large world keeps tens of
            // thousands waiting, too many to walk whenever something with routines goes.
            if (c._firstRoutine) _scheduler.DropRoutinesOf(c);
            if (c._created) {
                listed |= c._wants;
                ForgetType(c);
            }
            if (c._groupLinks) _groups.Forget(c);
        }
    }
    CompactLists(listed);
    CompactTypeLists();
    _groups.Compact();
    for (GameObject* o : _doomed) {
        GameObject* parent = o->Parent();
        if (!parent) RemoveRoot(*o);
        else if (!parent->_dying) std::erase(parent->_children, o->Ref());
    }
    for (GameObject* o : _doomed) UnindexName(*o, o->Name());
    FreeDoomedObjects();
}

void Host::CompactLists(std::uint8_t steps) {
    auto gone = [](const Component* c) { return c->_destroyed; };
    if (!_startQueue.empty()) std::erase_if(_startQueue, gone);
    if (steps & Component::kWantsFrame) std::erase_if(_frameList, gone);
    if (steps & Component::kWantsAfterFrame) std::erase_if(_afterFrameList, gone);
    if (steps & Component::kWantsPhysicsStep) std::erase_if(_physicsList, gone);
}

// Lists are dropped only all together (DropComponentLists), so a remembered one stays valid.
Host::TypeList* Host::ListOf(const TypeInfo* type, bool make) {
    for (const RecentType& recent : _recentTypes)
        if (recent.type == type) return recent.list;
    TypeList* list;
    if (make) {
        list = &_byType[type];
    } else {
        auto it = _byType.find(type);
        if (it == _byType.end()) return nullptr;
        list = &it->second;
    }
    _recentTypes[_nextRecentType] = {type, list};
    _nextRecentType = (_nextRecentType + 1) % _recentTypes.size();
    return list;
}

void Host::ForgetType(Component& c) {
    TypeList* found = ListOf(&c.Type(), false);
    if (!found) return;
    TypeList& list = *found;
    if (c._typePlace >= list.components.size() || list.components[c._typePlace] != &c) return;
    list.components[c._typePlace] = nullptr;
    if (++list.holes * 2 >= list.components.size() && !list.dirty) {
        list.dirty = true;
        _dirtyTypes.push_back(&list);
    }
}

// A list is squeezed once half of it is holes: each squeeze moves at most as many places as
// went since the last one.
void Host::CompactTypeLists() {
    for (TypeList* list : _dirtyTypes) {
        std::size_t out = 0;
        for (Component* c : list->components)
            if (c) {
                c->_typePlace = std::uint32_t(out);
                list->components[out++] = c;
            }
        list->components.resize(out);
        list->holes = 0;
        list->dirty = false;
    }
    _dirtyTypes.clear();
}

void Host::AddRoot(GameObject& object) {
    object._rootPlace = std::uint32_t(_roots.size());
    _roots.push_back(object.Ref());
}

// After a frame that made a world's objects in bulk, the lists that grow with every object
// get room for as many again: otherwise the play that follows (crops dropping, new stage
// models) doubles one of them in a frame of its own, copying and faulting in megabytes at
// once (3.6 ms at 1024 x 1024, 21 ms at 2048 x 2048). Here the copy is a small part of making
// the world, and the room is only address space until it is written.
void Host::MakeRoomAfterBulk() {
    _roots.reserve(2 * _roots.size());
    // So do the lists of a name many objects share (the parts of every tree's stage model)
    // and of a component type: a wave of stage models doubled one of 100,000 entries in a
    // frame of play (1.4 to 1.9 ms at 2048 x 2048, 5 ms for the mesh renderers at 444 s).
    // These keep the places of those that went until they are half the list, so they get
    // room for four times their size: replaced models and dropped crops fill it a page at a
    // time.
    constexpr std::size_t kLargeList = 4096, kRoomFactor = 4;
    for (auto& [name, entry] : _names)
        if (entry.objects.size() >= kLargeList) entry.objects.reserve(kRoomFactor * entry.objects.size());
    for (auto& [type, list] : _byType)
        if (list.components.size() >= kLargeList) list.components.reserve(kRoomFactor * list.components.size());
}

void Host::RemoveRoot(GameObject& object) {
    const std::uint32_t place = object._rootPlace;
    if (place >= _roots.size() || _roots[place] != object.Ref()) return;
    _roots[place] = {};
    ++_rootHoles;
}

const std::vector<ObjectRef>& Host::GetRootObjects() const {
    if (_rootHoles != 0) SqueezeRoots();
    return _roots;
}

void Host::SqueezeRoots() const {
    std::size_t out = 0;
    for (const ObjectRef& r : _roots)
        if (GameObject* o = r.Get()) {
            o->_rootPlace = std::uint32_t(out);
            _roots[out++] = r;
        }
    _roots.resize(out);
    _rootHoles = 0;
}

void Host::Shutdown() {
    UnloadScene();
    _sceneName.clear();
    _scheduler.Clear();
    for (auto& s : _systems) s->Shutdown(*this);
    _mainThread.Drain();
    _settings->Flush();
}

std::string Host::Describe(const Component& component) const {
    const GameObject* o = component._object;
    return _sceneName + ": " + (o ? o->Name() : std::string("?")) + "/" + component.Type().name;
}

}  // namespace engine
