#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Host.h"

namespace engine {

namespace {
// The heap's order: the soonest time on top.
struct Later {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return a.until > b.until;
    }
};
}  // namespace

Scheduler::~Scheduler() { Clear(); }

double Scheduler::Now() const { return _host.GetTime().time; }
std::uint64_t Scheduler::Frame() const { return _host.GetTime().frameCount; }

void Scheduler::Start(Routine routine, Component& owner) {
    Entry entry{routine.Release(), &owner, owner.ObjectHandle()};
    if (!entry.handle) return;
    entry.handle.promise().clock = &_host.GetTime();
    if (!Resume(entry)) return;
    if (_passing) _incoming.push_back(entry);
    else Admit(entry);
}

// The order is taken here, after the first step: a routine started inside another's first
// step is filed, and so resumed, before it.
void Scheduler::Admit(const Entry& entry) {
    Slot slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = Slot(_entries.size());
        _entries.emplace_back();
    }
    Entry& e = _entries[slot];
    const std::uint32_t filing = e.filing;  // a slot's filings count on, so old records stay stale
    e = entry;
    e.filing = filing;
    e.order = _nextOrder++;
    ++_live;
    e.previousOfOwner = kNoSlot;
    e.nextOfOwner = e.owner->_firstRoutine ? e.owner->_firstRoutine - 1 : kNoSlot;
    if (e.nextOfOwner != kNoSlot) _entries[e.nextOfOwner].previousOfOwner = slot;
    e.owner->_firstRoutine = slot + 1;
    File(slot);
}

void Scheduler::File(Slot slot) {
    Entry& e = _entries[slot];
    const Filed filed{slot, ++e.filing};
    const Wait& wait = e.handle.promise().wait;
    switch (wait.kind) {
        case Wait::Kind::Seconds:
            _timed.push_back({wait.until, filed});
            std::push_heap(_timed.begin(), _timed.end(), Later{});
            break;
        case Wait::Kind::NextFrame:
        case Wait::Kind::Async: _eachFrame.push_back(filed); break;
        case Wait::Kind::EndOfFrame: _endOfFrame.push_back(filed); break;
        case Wait::Kind::None: break;  // waits for nothing the scheduler knows: kept until it ends
    }
}

bool Scheduler::IsCurrent(const Filed& filed) const {
    if (filed.slot >= _entries.size()) return false;
    const Entry& e = _entries[filed.slot];
    return e.handle && e.filing == filed.filing;
}

void Scheduler::Free(Slot slot) {
    Entry& e = _entries[slot];
    HOMESTEAD_ASSERT(e.owner, "a free slot is not freed again");
    Destroy(e);
    if (e.previousOfOwner != kNoSlot) _entries[e.previousOfOwner].nextOfOwner = e.nextOfOwner;
    else e.owner->_firstRoutine = e.nextOfOwner == kNoSlot ? 0 : e.nextOfOwner + 1;
    if (e.nextOfOwner != kNoSlot) _entries[e.nextOfOwner].previousOfOwner = e.previousOfOwner;
    e.owner = nullptr;
    e.object = {};
    ++e.filing;
    _freeSlots.push_back(slot);
    --_live;
}

void Scheduler::Stop(const Component& owner) {
    // A routine cannot be destroyed while it runs: it ends when it next suspends.
    if (_running && _runningOwner == &owner) _stopRunning = true;
    for (Slot slot = owner._firstRoutine ? owner._firstRoutine - 1 : kNoSlot; slot != kNoSlot;) {
        const Slot next = _entries[slot].nextOfOwner;
        if (_entries[slot].handle != _running) Free(slot);
        slot = next;
    }
    for (auto& e : _incoming)
        if (e.owner == &owner && e.handle && e.handle != _running) Destroy(e);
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

void Scheduler::Gather(std::vector<Filed>& list) {
    for (const Filed& filed : list)
        if (IsCurrent(filed)) _due.push_back(filed.slot);
    list.clear();
}

// Only what may be due is looked at: the timed waits whose time has come, the waits of every
// frame, or those of the frame's end. Each is checked again when its turn comes, since a
// routine resumed before it may have ended it or finished what it waits for.
void Scheduler::Pass(bool endOfFrame) {
    _passing = true;
    _due.clear();
    if (endOfFrame) {
        Gather(_endOfFrame);
    } else {
        const double now = Now();
        while (!_timed.empty() && _timed.front().until <= now) {
            std::pop_heap(_timed.begin(), _timed.end(), Later{});
            if (IsCurrent(_timed.back().filed)) _due.push_back(_timed.back().filed.slot);
            _timed.pop_back();
        }
        Gather(_eachFrame);
    }
    std::sort(_due.begin(), _due.end(), [this](Slot a, Slot b) { return _entries[a].order < _entries[b].order; });
    // Entries resumed in this pass that wait again for the end of the frame must wait for
    // the next frame's end: mark them with the frame after this one.
    for (const Slot slot : _due) {
        Entry& e = _entries[slot];  // no slot is added during a pass (see _incoming)
        if (!e.handle) continue;    // ended by a routine resumed before it
        GameObject* object = e.object.Get();
        if (!object || object->IsBeingDestroyed()) {
            Free(slot);
            continue;
        }
        if (!Due(e.handle.promise().wait, endOfFrame)) {
            File(slot);  // its turn has not come (an operation not done, a wait begun this frame)
            continue;
        }
        if (!Resume(e)) {
            Free(slot);
            continue;
        }
        if (endOfFrame && e.handle.promise().wait.kind == Wait::Kind::EndOfFrame) e.handle.promise().wait.frame = Frame() + 1;
        File(slot);
    }
    _passing = false;
    for (auto& e : _incoming)
        if (e.handle) {
            if (endOfFrame && e.handle.promise().wait.kind == Wait::Kind::EndOfFrame)
                e.handle.promise().wait.frame = Frame() + 1;
            Admit(e);
        }
    _incoming.clear();
}

void Scheduler::ResumeDue() { Pass(false); }
void Scheduler::ResumeEndOfFrame() { Pass(true); }

void Scheduler::DropOrphans() {
    for (Slot slot = 0; slot < _entries.size(); ++slot) {
        const Entry& e = _entries[slot];
        if (!e.handle) continue;
        GameObject* object = e.object.Get();
        if (!object || object->IsBeingDestroyed()) Free(slot);
    }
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
    _freeSlots.clear();
    _timed.clear();
    _eachFrame.clear();
    _endOfFrame.clear();
    _live = 0;
}

}  // namespace engine
