#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Host;

// Keeps the routines that wait between their steps and resumes them at their points in the
// frame. A routine belongs to a component and dies, unresumed, with that component's object.
//
// A large world holds tens of thousands of routines waiting for a time (crops hanging before
// they fall, ticks), so each is filed by what it waits for: a time in a heap ordered by that
// time, the next frame or an operation in a list looked at every frame, the end of the frame
// in a list of its own; a frame looks only at what may be due. Those due in one pass resume in
// the order the routines were first filed, as one list in that order would resume them.
class Scheduler {
public:
    explicit Scheduler(Host& host) : _host(host) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Start(Routine routine, Component& owner);
    void Stop(const Component& owner);
    // Frame step 5: time waits that are due, next-frame waits, finished asynchronous operations.
    void ResumeDue();
    // Frame step 8: end-of-frame waits.
    void ResumeEndOfFrame();
    // Ends the routines of a component whose object is going (after its destruction steps).
    void DropRoutinesOf(const Component& owner) { Stop(owner); }
    // Ends every routine whose object is gone; a walk over all of them (a scene unloading).
    void DropOrphans();
    // Ends every routine; once their owners are gone (the scene unloaded), as it reads none.
    void Clear();

    std::size_t Count() const { return _live + _incoming.size(); }
    double Now() const;
    std::uint64_t Frame() const;

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        ObjectRef object;
        std::uint64_t order = 0;  // when it was first filed: the order passes resume in
        std::uint32_t filing = 0;  // counts its filings: a record of an earlier one is stale
        // The owner's routines, linked from the owner (Component::_firstRoutine): a map from
        // owners rehashing tens of thousands of nodes cost a frame of play milliseconds.
        std::uint32_t previousOfOwner = kNoSlot, nextOfOwner = kNoSlot;
    };
    using Slot = std::uint32_t;
    static constexpr Slot kNoSlot = ~Slot(0);
    // Where a routine was filed; stale once it was resumed, ended or its slot reused.
    struct Filed {
        Slot slot;
        std::uint32_t filing;
    };
    struct Timed {
        double until;
        Filed filed;
    };

    // Resumes once; returns false when the routine is over (finished, failed or orphaned).
    bool Resume(Entry& entry);
    bool Due(const Wait& wait, bool endOfFrame) const;
    void Pass(bool endOfFrame);
    void Destroy(Entry& entry);
    // Gives a new routine its slot and order and files it.
    void Admit(const Entry& entry);
    // Files a waiting routine by what it waits for.
    void File(Slot slot);
    // Ends the routine in the slot and frees the slot.
    void Free(Slot slot);
    bool IsCurrent(const Filed& filed) const;
    // Moves the live records of a list to the pass's candidates.
    void Gather(std::vector<Filed>& list);

    Host& _host;
    std::vector<Entry> _entries;  // by slot; a free slot has no handle
    std::vector<Slot> _freeSlots;
    std::size_t _live = 0;
    std::uint64_t _nextOrder = 0;
    std::vector<Timed> _timed;       // a heap, soonest first
    std::vector<Filed> _eachFrame;   // next-frame and operation waits
    std::vector<Filed> _endOfFrame;
    std::vector<Slot> _due;          // a pass's candidates
    std::vector<Entry> _incoming;    // started while a pass runs; filed after it
    bool _passing = false;
    Routine::Handle _running;  // the routine being resumed, if any
    Component* _runningOwner = nullptr;
    bool _stopRunning = false;
};

}  // namespace engine
