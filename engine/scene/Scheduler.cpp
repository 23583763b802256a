#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Host.h"

namespace engine {

Scheduler::~Scheduler() { Clear(); }

double Scheduler::Now() const { return _host.GetTime().time; }
std::uint64_t Scheduler::Frame() const { return _host.GetTime().frameCount; }

void Scheduler::Start(Routine routine, Component& owner) {
    Entry entry{routine.Release(), &owner, owner.ObjectHandle()};
    if (!entry.handle) return;
    entry.handle.promise().clock = &_host.GetTime();
    if (!Resume(entry)) return;
    (_passing ? _incoming : _entries).push_back(entry);
}

void Scheduler::Stop(const Component& owner) {
    // A routine cannot be destroyed while it runs: it ends when it next suspends.
    if (_running && _runningOwner == &owner) _stopRunning = true;
    auto stop = [&](std::vector<Entry>& list) {
        for (auto& e : list) {
            if (e.owner == &owner && e.handle && e.handle != _running) Destroy(e);
        }
    };
    stop(_entries);
    stop(_incoming);
    if (!_passing) std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
}

bool Scheduler::Resume(Entry& entry) {
    GameObject* object = entry.object.Get();
    if (!object || object->IsBeingDestroyed()) {
        Destroy(entry);
        return false;
    }
    auto& promise = entry.handle.promise();
    promise.wait = {};
    const Routine::Handle outer = std::exchange(_running, entry.handle);
    Component* outerOwner = std::exchange(_runningOwner, entry.owner);
    const bool outerStop = std::exchange(_stopRunning, false);
    entry.handle.resume();
    const bool stopped = std::exchange(_stopRunning, outerStop);
    _running = outer;
    _runningOwner = outerOwner;
    if (stopped) {
        Destroy(entry);
        return false;
    }
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            _host.GetLog().Line(_host.Describe(*entry.owner) + ": routine: " + e.what());
        } catch (...) {
            _host.GetLog().Line(_host.Describe(*entry.owner) + ": routine: unknown error");
        }
        Destroy(entry);
        return false;
    }
    if (entry.handle.done()) {
        Destroy(entry);
        return false;
    }
    return true;
}

bool Scheduler::Due(const Wait& wait, bool endOfFrame) const {
    switch (wait.kind) {
        case Wait::Kind::EndOfFrame: return endOfFrame && wait.frame <= Frame();
        case Wait::Kind::NextFrame: return !endOfFrame && wait.frame < Frame();
        case Wait::Kind::Seconds: return !endOfFrame && wait.frame < Frame() && Now() >= wait.until;
        case Wait::Kind::Async: return !endOfFrame && wait.async->done;
        case Wait::Kind::None: return false;
    }
    return false;
}

void Scheduler::Pass(bool endOfFrame) {
    _passing = true;
    // Entries resumed in this pass that wait again for the end of the frame must wait for
    // the next frame's end: mark them with the frame after this one.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (!e.handle) continue;
        GameObject* object = e.object.Get();
        if (!object || object->IsBeingDestroyed()) {
            Destroy(e);
            continue;
        }
        if (!Due(e.handle.promise().wait, endOfFrame)) continue;
        if (Resume(e) && endOfFrame && e.handle.promise().wait.kind == Wait::Kind::EndOfFrame)
            e.handle.promise().wait.frame = Frame() + 1;
    }
    _passing = false;
    std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
    for (auto& e : _incoming)
        if (e.handle) {
            if (endOfFrame && e.handle.promise().wait.kind == Wait::Kind::EndOfFrame)
                e.handle.promise().wait.frame = Frame() + 1;
            _entries.push_back(e);
        }
    _incoming.clear();
}

void Scheduler::ResumeDue() { Pass(false); }
void Scheduler::ResumeEndOfFrame() { Pass(true); }

void Scheduler::DropOrphans() {
    for (auto& e : _entries) {
        GameObject* object = e.object.Get();
        if (e.handle && (!object || object->IsBeingDestroyed())) Destroy(e);
    }
    std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
}

void Scheduler::Destroy(Entry& entry) {
    if (entry.handle) entry.handle.destroy();
    entry.handle = {};
}

void Scheduler::Clear() {
    for (auto& e : _entries) Destroy(e);
    for (auto& e : _incoming) Destroy(e);
    _entries.clear();
    _incoming.clear();
}

}  // namespace engine
