#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include <gmock/gmock.h>

#include "SimulationFixture.h"
#include "engine/core/Assert.h"
#include "game/simulation/PlantGrowth.h"
#include "support/Probe.h"

namespace {

using Sim::GrowthTick;
using Sim::PlantGrowth;

// Field writes by name, as scene data makes them; nothing here resolves a reference.
class NoReferences : public engine::ReadContext {
public:
    engine::ObjectRef ResolveObject(const engine::Json&, std::string& error) override {
        error = "none";
        return {};
    }
    engine::TemplateRef ResolveTemplate(const std::string&, std::string& error) override {
        error = "none";
        return {};
    }
    const void* ResolveAsset(std::type_index, const std::string&, std::string& error) override {
        error = "none";
        return nullptr;
    }
};

class GrowthCodesTest : public test::SimulationTest {
protected:
    // A plant that grows on every roll it draws, with the given fields.
    PlantGrowth& LoadPlant(const std::string& fields) {
        Load(R"({"name": "Plant", "components": [{"type": "PlantGrowth", "fields": {"chanceToGrowth": 0, )" + fields +
             "}}]},");
        return Get<PlantGrowth>("Plant");
    }
    // The rolls one tick draws.
    int RollsOfATick() {
        engine::Random probe = host->GetRandom();
        Global().Tick();
        const std::uint64_t next = engine::Random(host->GetRandom()).NextBits();
        for (int rolls = 0; rolls <= 1000; ++rolls, probe.Range(0, 101))
            if (engine::Random(probe).NextBits() == next) return rolls;
        return -1;
    }
};

// A roll r succeeds exactly when chance <= r: the walk's least roll says the same for every
// roll of every chance, odd ones included.
TEST_F(GrowthCodesTest, TheLeastRollAgreesWithTheChanceOnEveryRoll) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const float chance : {-inf, -1.0f, -0.0f, 0.0f, 1e-30f, 0.5f, 1.0f, 94.5f, 95.0f, 99.99f, 100.0f, 100.5f, inf, nan}) {
        const GrowthTick t{true, 0, 1, chance};
        for (int roll = 0; roll <= 100; ++roll)
            EXPECT_EQ(roll >= GrowthTick::LeastRoll(chance), t.Succeeds(roll)) << "chance " << chance << ", roll " << roll;
    }
}

// Whatever changes what a tick reads, the walk's next tick sees it: each writer turns a plant's
// roll off or on, which shows in the rolls the tick draws and in the age.
TEST_F(GrowthCodesTest, EachWriterOfWhatATickReadsIsSeenByTheNextTick) {
    NoReferences noReferences;
    struct Case {
        const char* writer;
        const char* fields;
        std::function<void(PlantGrowth&)> write;
        int rolls;
        float age;
    };
    const Case cases[] = {
        {"an edit", R"("maxAge": 10)", [](PlantGrowth& p) { p.EditGrowth()->canGrow = false; }, 0, 0},
        {"an edit of the age", R"("maxAge": 10)", [](PlantGrowth& p) { p.EditGrowth()->currentAge = 10; }, 0, 10},
        {"a field by name", R"("maxAge": 10)",
         [&](PlantGrowth& p) {
             EXPECT_EQ(PlantGrowth::StaticType().FindField("maxAge")->read(p, engine::Json(0), noReferences), "");
         },
         0, 0},
        {"an operation by name", R"("maxAge": 10, "currentAge": 8)",
         [&](PlantGrowth& p) {
             std::string error;
             PlantGrowth::StaticType().FindOperation("ApplyDung")->bind(nullptr, noReferences, error)(p);
         },
         0, 10},
        {"a harvest's restart", R"("maxAge": 10, "currentAge": 10)", [](PlantGrowth& p) { p.Restart(2); }, 1, 3},
        {"the walk itself", R"("maxAge": 10, "currentAge": 9)", [this](PlantGrowth&) { Global().Tick(); }, 0, 10},
    };
    for (const Case& c : cases) {
        PlantGrowth& plant = LoadPlant(c.fields);
        c.write(plant);
        EXPECT_EQ(RollsOfATick(), c.rolls) << c.writer;
        EXPECT_EQ(plant.Growth().currentAge, c.age) << c.writer;
        host.Run(1);
    }
}

// Plants that go leave their places empty until the host squeezes the group; then the codes
// follow the squeeze, and a plant added later steps after those before it.
TEST_F(GrowthCodesTest, ASqueezedGroupKeepsEachCodeWithItsPlant) {
    std::string plants;
    for (int i = 0; i < 200; ++i)
        plants += R"({"name": "P)" + std::to_string(i) + R"(", "components": [{"type": "PlantGrowth", "fields": {
                     "chanceToGrowth": 0, "maxAge": )" + std::to_string(i < 150 ? 0 : i % 2 ? 100 : 1) + "}}]},";
    Load(plants);
    for (int i = 0; i < 150; ++i) host->Destroy(*host->Find("P" + std::to_string(i)));
    host.Run(1);  // gone, and the group squeezed at the end of the frame
    EXPECT_EQ(RollsOfATick(), 50) << "P150 to P199, each with its own maxAge, none of the gone ones'";
    EXPECT_EQ(RollsOfATick(), 25) << "the even ones are full grown";
    auto& late = host->CreateObject("Late").AddComponent<PlantGrowth>();
    late.EditGrowth()->maxAge = 100;
    host.Run(1);
    EXPECT_EQ(RollsOfATick(), 26);
    EXPECT_EQ(late.Growth().currentAge, 1);
    EXPECT_EQ(Get<PlantGrowth>("P199").Growth().currentAge, 3);
    EXPECT_EQ(Get<PlantGrowth>("P198").Growth().currentAge, 1);
}

// A growth that shows nothing is owed to the plant at its place: whatever reads or changes
// its state afterwards sees every growth drawn. Each plant grows on every roll; five ticks
// from age 10 of 400: the first settles in the plant, four are owed.
TEST_F(GrowthCodesTest, GrowthsOwedToAPlantAreInItsAgeForEveryReader) {
    NoReferences noReferences;
    const auto field = [](const char* name) { return PlantGrowth::StaticType().FindField(name); };
    struct Case {
        const char* reader;
        std::function<float(PlantGrowth&)> read;
    };
    const Case cases[] = {
        {"its growth", [](PlantGrowth& p) { return p.Growth().currentAge; }},
        {"its age ratio", [](PlantGrowth& p) { return p.GetAgeRatio() * 400; }},
        {"the field by name (the dump)", [&](PlantGrowth& p) { return field("currentAge")->write(p).get<float>(); }},
        {"another field written by name",
         [&](PlantGrowth& p) {
             EXPECT_EQ(field("chanceToGrowth")->read(p, engine::Json(0), noReferences), "");
             return p.Growth().currentAge;
         }},
        {"dung",
         [this](PlantGrowth& p) {
             engine::Random probe = host->GetRandom();
             p.ApplyDung();
             return p.Growth().currentAge - float(probe.Range(2, 5));
         }},
        {"leaving the registry",
         [](PlantGrowth& p) {
             p.RemoveFromGrowthManager();
             return p.Growth().currentAge;
         }},
        {"the registry going",
         [this](PlantGrowth& p) {
             host->Destroy(*host->Find("Systems"));
             host.Run(1);
             return p.Growth().currentAge;
         }},
        {"a squeeze of the group",
         [this](PlantGrowth& p) {
             for (int i = 0; i < 99; ++i) host->Destroy(*host->Find("O" + std::to_string(i)));
             host.Run(1);  // 99 of 100 places emptied: squeezed at the end of the frame
             return p.Growth().currentAge;
         }},
    };
    for (const Case& c : cases) {
        std::string plants;
        for (int i = 0; i <= 99; ++i)
            plants += R"({"name": ")" + (i < 99 ? "O" + std::to_string(i) : "Plant") +
                      R"(", "components": [{"type": "PlantGrowth", "fields": {"chanceToGrowth": 0, "maxAge": 400,
                      "currentAge": 10}}]},)";
        Load(plants);
        for (int i = 0; i < 5; ++i) Global().Tick();
        EXPECT_FLOAT_EQ(c.read(Get<PlantGrowth>("Plant")), 15) << c.reader;
    }
}

// Owing growths changes nothing a player or the dump sees: plants walked by the registry and
// twins stepped one by one with the same rolls agree in every field, across every stage.
TEST_F(GrowthCodesTest, OwedGrowthsChangeNothingThatShows) {
    std::string plants;
    for (const char* twin : {"A", "B"})
        for (int i = 0; i < 40; ++i)
            plants += R"({"name": ")" + std::string(twin) + std::to_string(i) +
                      R"(", "components": [{"type": "PlantGrowth", "fields": {"chanceToGrowth": 50, "maxAge": 40,
                      "currentAge": )" + std::to_string(i) + "}}]},";
    Load(plants);
    for (int i = 0; i < 40; ++i) Get<PlantGrowth>("B" + std::to_string(i)).RemoveFromGrowthManager();
    for (int tick = 1; tick <= 150; ++tick) {
        engine::Random rolls = host->GetRandom();
        Global().Tick();
        for (int i = 0; i < 40; ++i) Get<PlantGrowth>("B" + std::to_string(i)).Tick(rolls);
        ASSERT_EQ(engine::Random(rolls).NextBits(), engine::Random(host->GetRandom()).NextBits()) << "tick " << tick;
        host.Run(1);
        if (tick % 7) continue;  // owed growths pile up between reads
        for (int i = 0; i < 40; ++i) {
            PlantGrowth& a = Get<PlantGrowth>("A" + std::to_string(i));
            PlantGrowth& b = Get<PlantGrowth>("B" + std::to_string(i));
            for (const engine::FieldInfo& f : PlantGrowth::StaticType().fields)
                EXPECT_EQ(f.write(a), f.write(b)) << f.name << " of plant " << i << " at tick " << tick;
        }
    }
}

#if HOMESTEAD_ASSERTS_ON
// A write that goes around the edit (a plain copy of bytes) is caught at the next tick.
TEST_F(GrowthCodesTest, AWriteAroundTheEditStopsTheWalk) {
    PlantGrowth& plant = LoadPlant(R"("maxAge": 10)");
    const engine::FieldInfo& maxAge = *PlantGrowth::StaticType().FindField("maxAge");
    const float full = 0;
    std::memcpy(reinterpret_cast<char*>(&plant) + maxAge.offset(plant), &full, sizeof full);
    EXPECT_DEATH(Global().Tick(), "a plant's code in the growth registry is its state's");
}
#endif

}  // namespace
