#pragma once

namespace engine {

class GameObject;
class Host;

// A host-wide service with its own places in the frame (physics, animation, the interface,
// input replay, drawing). Systems are added by the application and live as long as the host.
class System {
public:
    virtual ~System() = default;
    virtual void BeginFrame(Host&) {}                 // step 1: sample input
    virtual void FixedStep(Host&, float) {}           // step 3: after the components' physics steps
    virtual void Frame(Host&, float) {}               // after step 4: per-frame updates of the system
    virtual void Draw(Host&) {}                       // step 7
    // Step 9: just before the object goes. Not for the objects of a scene that is unloading:
    // SceneUnloaded follows for all of them at once.
    virtual void ObjectDestroyed(Host&, GameObject&) {}
    virtual void SceneUnloaded(Host&) {}              // step 9: the old scene has gone
    virtual void Shutdown(Host&) {}                   // the application quits: finish pending work
};

}  // namespace engine
