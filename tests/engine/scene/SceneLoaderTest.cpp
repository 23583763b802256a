/*
 * Checks how scene and template files become objects, and how a template is copied. The tests
 * write small JSON assets into a fresh host, load a scene or instantiate a template, then compare
 * the objects and the exact log lines. Two rules run through them: a bad piece of data costs one
 * log line while the rest still loads, and a copy's references to objects inside its template lead
 * into the copy itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/ObjectKeys.h"
#include "engine/scene/Template.h"
#include "support/Probe.h"
#include "support/TestHost.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(SceneLoader, ReadsEveryKindOfFieldAndReference) {
    test::TestHost host;
    host.WriteAsset("templates/Seedling.json", R"({"name": "Seedling", "children": [{"name": "Leaf", "id": "leaf"}],
        "components": [{"type": "Probe", "fields": {"label": "seedling", "target": "leaf"}}]})");
    // Object "a" refers to "b", which comes later in the file, so references can only be settled
    // once the objects exist.
    host.WriteAsset("scenes/Full.json", R"({"objects": [
      {"id": "a", "name": "A", "tag": "Player", "layer": 10, "position": [1, 2, 3], "euler": [0, 90, 0],
       "components": [{"type": "Probe", "fields": {
          "label": "a", "count": 3, "ratio": 0.25, "flag": true, "mood": "Busy", "tint": "#ff000080",
          "offset": [1, 0, -1], "target": "b", "partner": "b", "spawn": "Seedling", "weights": [1, 2.5],
          "onPoke": {"object": "b", "component": "Probe", "operation": "Add", "argument": 4}}}]},
      {"id": "b", "name": "B", "components": [{"type": "Probe", "fields": {"label": "b", "tint": [0, 1, 0]}}]}
    ]})");
    ASSERT_TRUE(host->LoadScene("Full"));
    // A scene without mistakes must log nothing, so a field that is refused by accident shows up
    // here.
    EXPECT_TRUE(host.TakeLog().empty());
    auto* a = host->Find("A")->GetComponent<test::Probe>();
    auto* b = host->Find("B")->GetComponent<test::Probe>();
    EXPECT_EQ(a->Object().Tag(), "Player");
    EXPECT_EQ(a->Object().Layer(), 10);
    EXPECT_EQ(a->count, 3);
    EXPECT_FLOAT_EQ(a->ratio, 0.25f);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->mood, test::Mood::Busy);
    // The last two digits of "#ff000080" are the alpha: hex 80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(a->tint.a, 128 / 255.0f, 1e-6);
    // An array of three numbers leaves the alpha at 1.
    EXPECT_EQ(b->tint, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(a->target.Get(), &b->Object());
    EXPECT_EQ(a->partner.Get(), b);
    EXPECT_EQ(a->weights, (std::vector<float>{1, 2.5f}));
    a->onPoke.Invoke();
    // The scene sets no count on b, so the 4 is the argument stored in a's onPoke, passed to Add
    // on b's Probe.
    EXPECT_EQ(b->count, 4);

    // A template copy points at its own objects, not at the prototype's.
    engine::GameObject* made = host->Instantiate(a->spawn, {5, 0, 5});
    host.Run(1);
    auto* seedling = made->GetComponent<test::Probe>();
    EXPECT_EQ(seedling->target.Get(), &made->Child(0));
    EXPECT_EQ(made->Position(), glm::vec3(5, 0, 5));
    engine::GameObject* second = host->Instantiate(a->spawn, {0, 0, 0});
    // Each copy has a leaf of its own; equal targets would mean that the two copies share an
    // object.
    EXPECT_NE(second->GetComponent<test::Probe>()->target.Get(), seedling->target.Get());
}

// Each malformed piece gives exactly one line naming the file, the object and the field;
// everything else in the scene loads.
TEST(SceneLoader, MalformedSceneLoadsWhatItCanWithOneLineEach) {
    struct Case {
        const char* component;  // one component entry on object "Broken"
        const char* expected;   // the log line
    };
    // Numbers are not bent to fit: 1.5 is not rounded and 1e12 is not cut down, both are refused.
    // A spawn name with path parts is turned away for its form, while a well-formed but unknown
    // name gives "no template". References that lead to an object lacking the component, or to an
    // operation it does not have, are reported on the object that holds the field.
    const Case cases[] = {
        {R"({"type": "Nope"})", R"(scenes/Bad.json: object "Broken": unknown component type "Nope")"},
        {R"({"type": "Probe", "fields": {"cuont": 1}})", R"(scenes/Bad.json: object "Broken": Probe has no field "cuont")"},
        {R"({"type": "Probe", "fields": {"count": "three"}})",
         R"(scenes/Bad.json: object "Broken": Probe.count: expected a whole number, got a text)"},
        {R"({"type": "Probe", "fields": {"count": 1.5}})",
         R"(scenes/Bad.json: object "Broken": Probe.count: expected a whole number, got a number)"},
        {R"({"type": "Probe", "fields": {"count": 1e12}})",
         R"(scenes/Bad.json: object "Broken": Probe.count: expected a whole number, got a number)"},
        {R"({"type": "Probe", "fields": {"target": "ghost"}})",
         R"(scenes/Bad.json: object "Broken": Probe.target: no object with id "ghost")"},
        {R"({"type": "Probe", "fields": {"partner": "plain"}})",
         R"(scenes/Bad.json: object "Broken": Probe.partner: object "Plain" has no Probe)"},
        {R"({"type": "Probe", "fields": {"spawn": "../../etc/passwd"}})",
         R"(scenes/Bad.json: object "Broken": Probe.spawn: "../../etc/passwd" is not a template name)"},
        {R"({"type": "Probe", "fields": {"spawn": "Missing"}})",
         R"(scenes/Bad.json: object "Broken": Probe.spawn: no template "Missing")"},
        {R"({"type": "Probe", "fields": {"mood": "Sleepy"}})",
         R"(scenes/Bad.json: object "Broken": Probe.mood: no such value: "Sleepy")"},
        {R"({"type": "Probe", "fields": {"offset": [1, 2]}})",
         R"(scenes/Bad.json: object "Broken": Probe.offset: expected an array of 3 numbers, got an array)"},
        {R"({"type": "Probe", "fields": {"frames": 3}})",
         R"(scenes/Bad.json: object "Broken": Probe.frames is run-time state, not scene data)"},
        {R"({"type": "Probe", "fields": {"onPoke": {"object": "plain", "component": "Probe", "operation": "Poke"}}})",
         R"(scenes/Bad.json: object "Broken": Probe.onPoke: object "Plain" has no Probe)"},
        {R"({"type": "Probe", "fields": {"onPoke": {"object": "broken", "component": "Probe", "operation": "Jump"}}})",
         R"(scenes/Bad.json: object "Broken": Probe.onPoke: Probe has no operation "Jump")"},
        {R"({"type": "Probe", "fields": {"onPoke": {"object": "broken", "component": "Probe", "operation": "Poke", "argument": 1}}})",
         R"(scenes/Bad.json: object "Broken": Probe.onPoke: Probe.Poke: takes no argument)"},
        {R"({"fields": {}})", R"(scenes/Bad.json: object "Broken": components[0]: a component needs a "type")"},
    };
    for (const Case& c : cases) {
        // A new host for each case, so that neither log lines nor loaded templates carry over from
        // the one before.
        test::TestHost host;
        // The broken entry sits between two good objects: "Plain" has no Probe and serves the
        // cases that need such a target, and "After" shows that loading goes on past the mistake.
        host.WriteAsset("scenes/Bad.json", std::string(R"({"objects": [
          {"id": "plain", "name": "Plain"},
          {"id": "broken", "name": "Broken", "components": [)") + c.component + R"(]},
          {"name": "After", "components": [{"type": "Probe", "fields": {"label": "after", "count": 2}}]}]})");
        ASSERT_TRUE(host->LoadScene("Bad"));
        // Matches the whole log, so a second line about the same mistake fails the test as surely
        // as a missing one.
        EXPECT_THAT(host.TakeLog(), ElementsAre(c.expected)) << c.component;
        ASSERT_NE(host->Find("After"), nullptr) << c.component;
        EXPECT_EQ(host->Find("After")->GetComponent<test::Probe>()->count, 2) << c.component;
        // The partly loaded scene must also get through a frame, not just load.
        host.Run(1);
    }
}

TEST(SceneLoader, MalformedObjectsAndFiles) {
    struct Case {
        const char* scene;
        std::vector<std::string> expected;
    };
    // An entry that is not an object has no name to report, so the line gives its index, as in
    // objects[0]. A repeated id is reported on the second object that uses it. The text cut off
    // before its last brace and the top-level array give the same line, as neither yields a JSON
    // object.
    const Case cases[] = {
        {R"({"objects": [{"name": "X", "layer": 40}, {"name": "Y"}]})",
         {R"(scenes/Bad.json: object "X": layer: 40 is not in 0 to 31)"}},
        {R"({"objects": [{"name": "X", "colour": 1}, {"name": "Y"}]})", {R"(scenes/Bad.json: object "X": unknown key "colour")"}},
        {R"({"objects": [{"name": "X", "position": [0, "up", 0]}, {"name": "Y"}]})",
         {R"(scenes/Bad.json: object "X": position: expected an array of 3 numbers)"}},
        {R"({"objects": [7, {"name": "Y"}]})", {R"(scenes/Bad.json: objects[0]: an object must be a JSON object, got a whole number)"}},
        {R"({"objects": [{"id": "d", "name": "X"}, {"id": "d", "name": "Y"}]})", {R"(scenes/Bad.json: object "Y": id: "d" is used twice)"}},
        {R"({"objects": [{"name": "X", "template": "Nowhere"}, {"name": "Y"}]})",
         {R"(scenes/Bad.json: object "X": no template "Nowhere"; made an empty object instead)"}},
        {R"({"objects": [{"name": "Y"}], "extra": 1})", {R"(scenes/Bad.json: unknown key "extra")"}},
        {R"({"objects": [{"name": "Y"}])", {"scenes/Bad.json: not a JSON object; the scene is empty"}},
        {R"([1, 2])", {"scenes/Bad.json: not a JSON object; the scene is empty"}},
    };
    for (const Case& c : cases) {
        test::TestHost host;
        host.WriteAsset("scenes/Bad.json", c.scene);
        // Still true for a file that cannot be parsed: the scene then counts as loaded, but empty.
        ASSERT_TRUE(host->LoadScene("Bad"));
        EXPECT_EQ(host.TakeLog(), c.expected) << c.scene;
        host.Run(1);
    }
}

// Only a copy of a template inside itself is a loop: a template whose data refers back to it
// (an item database, loaded by its fields, whose building is this template) gets it, complete
// once the build ends.
TEST(SceneLoader, ATemplateMayReferToItselfWhereNothingIsCopied) {
    test::TestHost host;
    // The spawn field names the template that is being built at that moment. It only stores a
    // reference and copies nothing, so it must not be taken for the loop that the next test has
    // refused.
    host.WriteAsset("templates/Sprout.json",
                    R"({"name": "Sprout", "components": [{"type": "Probe", "fields": {"spawn": "Sprout"}}]})");
    host.WriteAsset("scenes/S.json", R"({"objects": [{"template": "Sprout"}]})");
    ASSERT_TRUE(host->LoadScene("S"));
    EXPECT_THAT(host.TakeLog(), IsEmpty());
    auto* first = host->FindComponent<test::Probe>();
    ASSERT_TRUE(first && first->spawn);
    engine::GameObject* next = host->Instantiate(first->spawn, {1, 0, 0});
    ASSERT_NE(next, nullptr);
    // The copy's spawn refers to the same template, not to something made anew for the copy.
    EXPECT_EQ(next->GetComponent<test::Probe>()->spawn, first->spawn);
    EXPECT_THAT(host.TakeLog(), IsEmpty());
}

TEST(SceneLoader, TemplateThatContainsItselfIsRefused) {
    test::TestHost host;
    // Here the child is a copy of the whole template, which would never end. The inner copy is
    // replaced by an empty object, and the log line gives the path to that child.
    host.WriteAsset("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    host.WriteAsset("scenes/S.json", R"({"objects": [{"template": "Loop"}]})");
    ASSERT_TRUE(host->LoadScene("S"));
    EXPECT_THAT(host.TakeLog(), ElementsAre(R"(templates/Loop.json: object "Loop" > children[0]: template "Loop" contains itself; made an empty object instead)"));
}

TEST(SceneLoader, SceneEntryOnATemplateObjectChangesItsComponent) {
    test::TestHost host;
    host.WriteAsset("templates/Plant.json", R"({"name": "Plant", "components": [{"type": "Probe", "fields": {"label": "plant", "count": 8}}]})");
    // The Probe entry meets the Probe that came with the template and changes just the fields it
    // lists: count goes from 8 to 2 and label stays "plant". Quiet has no counterpart there, so it
    // is added, which makes two components.
    host.WriteAsset("scenes/S.json", R"({"objects": [{"template": "Plant", "name": "Tall", "position": [1, 0, 2],
        "components": [{"type": "Probe", "fields": {"count": 2}}, {"type": "Quiet"}]}]})");
    ASSERT_TRUE(host->LoadScene("S"));
    engine::GameObject* tall = host->Find("Tall");
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->ComponentCount(), 2u);
    EXPECT_EQ(tall->GetComponent<test::Probe>()->label, "plant");
    EXPECT_EQ(tall->GetComponent<test::Probe>()->count, 2);
    EXPECT_EQ(tall->Position(), glm::vec3(1, 0, 2));
}

// What a scene file sets on an object, a template copy carries: an object made from a template
// dumps as one spelt out with the same keys.
TEST(SceneLoader, TemplateCopyCarriesEveryKeyOfTheObject) {
    test::TestHost host;
    // The same text goes into the template and into the spelt-out object, so the two cannot drift
    // apart. The rotation has length 1 (0.36 + 0.64), so normalizing it would not change what it
    // stands for. A key added to the engine needs a value other than its default here, or the
    // comparison below proves little for it.
    const std::string keys = R"("name": "Post", "tag": "Fence", "layer": 7, "active": false, "position": [1, 2, 3],
        "rotation": [0, 0.6, 0, 0.8], "scale": [2, 1, 0.5])";
    host.WriteAsset("templates/Post.json", "{" + keys + "}");
    // The first root object is the template copy and the second has the keys written out; the
    // indexes below rely on this order.
    host.WriteAsset("scenes/S.json", R"({"objects": [{"template": "Post"}, {)" + keys + "}]}");
    ASSERT_TRUE(host->LoadScene("S"));
    EXPECT_TRUE(host.TakeLog().empty());
    ASSERT_EQ(host->GetRootObjects().size(), 2u);
    const engine::GameObject& copy = *host->GetRootObjects()[0];
    const engine::GameObject& spelt = *host->GetRootObjects()[1];
    for (const engine::ObjectKey& key : engine::ObjectKeys()) {
        // Only keys that can be both read from a file and dumped can be compared this way.
        if (!key.dump || !key.read) continue;
        EXPECT_EQ(key.dump(copy), key.dump(spelt)) << key.name;
    }
}

// A copy takes every declared field of every component of the prototype's tree as it stands,
// copied or not in one run of bytes, and none of its run-time state; references among the
// prototype's objects point into the copy, every other one where it pointed.
TEST(SceneLoader, TemplateCopyTakesEveryFieldAndNoState) {
    test::TestHost host;
    host.WriteAsset("templates/Sprig.json", R"({"name": "Sprig"})");
    // The references cover both directions and both kinds: twig's target and onPoke lead up to the
    // root, its partner is its own Probe, and spawn leads out of the template to Sprig.
    host.WriteAsset("templates/Bush.json", R"({"name": "Bush", "id": "bush", "children": [{"name": "Twig", "id": "twig",
        "components": [{"type": "Quiet"}, {"type": "Probe", "fields": {"label": "twig", "count": -7, "ratio": 2.5,
          "flag": true, "mood": "Busy", "tint": [0.1, 0.2, 0.3, 0.4], "offset": [4, 5, 6], "target": "bush",
          "partner": "twig", "spawn": "Sprig", "weights": [3, 1, 2],
          "onPoke": {"object": "bush", "component": "Probe", "operation": "Add", "argument": 2}}}]}],
        "components": [{"type": "Probe", "fields": {"label": "bush", "ratio": 0}}]})");
    std::string error;
    const engine::TemplateRef bush = host->GetTemplates().Get("Bush", error);
    ASSERT_TRUE(bush) << error;
    // Taken from the prototype itself, so the copies are compared with what they were made from
    // and not with the JSON.
    engine::GameObject& prototypeTwig = bush.Get()->prototype->Child(0);
    auto& prototypeProbe = *prototypeTwig.GetComponent<test::Probe>();
    // Scene data may not set frames, so it is changed by hand; a copy that took over the
    // prototype's memory as a whole would show 9.
    prototypeProbe.frames = 9;
    for (int copyNumber = 0; copyNumber < 2; ++copyNumber) {  // the plan is made at the first copy
        engine::GameObject* copy = host->Instantiate(bush, {0, 0, 0});
        engine::GameObject& twig = copy->Child(0);
        const auto& probe = *twig.GetComponent<test::Probe>();
        for (const engine::FieldInfo& field : probe.Type().fields) {
            // Left out are run-time state, which must differ, and the three references that have
            // to point into the copy; those are checked one by one below. Spawn stays in, because
            // it leads outside the tree and must be equal.
            if (field.stateOnly || field.name == "target" || field.name == "partner" || field.name == "onPoke") continue;
            // Compares the written form of each declared field, so a field later added to Probe is
            // covered without a change here, though it needs a value in the template to mean much.
            EXPECT_EQ(field.write(probe), field.write(prototypeProbe)) << field.name;
        }
        EXPECT_EQ(probe.frames, 0);
        EXPECT_EQ(probe.target.Get(), copy);
        // The twig refers to its own Probe, so the copy's partner must be the copy's Probe and not
        // the prototype's.
        EXPECT_EQ(probe.partner.Get(), &probe);
        EXPECT_EQ(probe.spawn, prototypeProbe.spawn);
        EXPECT_EQ(twig.ComponentCount(), 2u);
        EXPECT_FLOAT_EQ(copy->GetComponent<test::Probe>()->ratio, 0);
        host.Run(1);
        probe.onPoke.Invoke();
        // Add with 2 must reach the root of this very copy. If the call went to the prototype or
        // to the earlier copy, the second round would not find 2 here.
        EXPECT_EQ(copy->GetComponent<test::Probe>()->count, 2);
    }
}

}  // namespace
