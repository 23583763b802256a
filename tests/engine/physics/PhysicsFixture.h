/*
 * Gives physics tests a ready scene and a written record of what happens in it. The shape helpers
 * of PhysicsScene build on Object, which attaches a PhysicsRecorder, so events heard by those
 * objects end up in the shared journal. A test places its objects, lets time pass with Seconds and
 * then reads the journal.
 */
#pragma once
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/Probe.h"
#include "support/TestHost.h"

namespace test {

// Writes every physics event its object hears to the journal: "self:kind:other".
class PhysicsRecorder : public engine::Component {
    HOMESTEAD_COMPONENT(PhysicsRecorder)
public:
    static void Declare(engine::Declaration<PhysicsRecorder>&) {}
    void OnContactStart(const engine::Contact& c) override {
        Journal().push_back(Object().Name() + ":contact:" + c.other.Name());
        // Overwritten by each new contact, so the two fields describe the latest one.
        lastNormal = c.normal;
        lastPoint = c.point;
    }
    void OnTriggerEnter(engine::GameObject& other) override { Journal().push_back(Object().Name() + ":enter:" + other.Name()); }
    void OnTriggerExit(engine::GameObject& other) override { Journal().push_back(Object().Name() + ":exit:" + other.Name()); }

    glm::vec3 lastNormal{0.0f}, lastPoint{0.0f};
};

// An empty running scene and helpers that build physics objects in code.
struct PhysicsScene {
    TestHost host;
    // Must stay declared after host: members are initialised in order of declaration, and this
    // reference is looked up in the host.
    engine::PhysicsWorld& world;

    PhysicsScene() : world(*host->FindSystem<engine::PhysicsWorld>()) {
        host.WriteAsset("scenes/Empty.json", R"({"objects": []})");
        host->LoadScene("Empty");
    }

    engine::GameObject& Object(const std::string& name, glm::vec3 position, int layer = 0) {
        engine::GameObject& o = host->CreateObject(name);
        o.SetPosition(position);
        o.SetLayer(layer);
        o.AddComponent<PhysicsRecorder>();
        return o;
    }
    // A static slab whose top face is at y = 0, the object's own height.
    engine::GameObject& Ground(int layer = 0) {
        engine::GameObject& g = Object("Ground", {0, 0, 0}, layer);
        auto& box = g.AddComponent<engine::BoxCollider>();
        box.size = {20, 1, 20};
        // Half the height of 1 below the origin, so the slab spans y -1 to 0.
        box.center = {0, -0.5f, 0};
        return g;
    }
    // Returns the body rather than the object, which callers reach through its Object().
    engine::Rigidbody& Ball(const std::string& name, glm::vec3 position, int layer = 0) {
        engine::GameObject& b = Object(name, position, layer);
        b.AddComponent<engine::SphereCollider>().radius = 0.5f;
        return b.AddComponent<engine::Rigidbody>();
    }
    // Has no Rigidbody, so it reports nothing until an object with one meets it.
    engine::GameObject& Trigger(const std::string& name, glm::vec3 position, glm::vec3 size) {
        engine::GameObject& t = Object(name, position);
        auto& box = t.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        return t;
    }
    // Counts 60 frames to a second. Adding 0.5 before the cut to int rounds to the nearest frame,
    // so a product just under 30 still runs 30 frames.
    void Seconds(float s) { host.Run(int(s * 60 + 0.5f)); }
};

}  // namespace test
