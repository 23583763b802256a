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
    // Ends every routine whose object is gone (after the frame's destructions).
    void DropOrphans();
    void Clear();

    std::size_t Count() const { return _entries.size() + _incoming.size(); }
    double Now() const;
    std::uint64_t Frame() const;

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        ObjectRef object;
    };
    // Resumes once; returns false when the routine is over (finished, failed or orphaned).
    bool Resume(Entry& entry);
    bool Due(const Wait& wait, bool endOfFrame) const;
    void Pass(bool endOfFrame);
    void Destroy(Entry& entry);

    Host& _host;
    std::vector<Entry> _entries;
    std::vector<Entry> _incoming;  // started while a pass runs; join after it
    bool _passing = false;
    Routine::Handle _running;  // the routine being resumed, if any
    Component* _runningOwner = nullptr;
    bool _stopRunning = false;
};

}  // namespace engine
