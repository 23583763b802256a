/*
 * Writes each probe step as a line in one shared journal and declares the probe's members to the
 * engine by name. Tests read the journal back to check which steps ran and in what order.
 */
#include "support/Probe.h"

#include "engine/scene/Binding.h"

namespace test {

std::vector<std::string>& Journal() {
    // Built on first use and shared by the whole process, so lines pile up across hosts until
    // cleared, as TestHost's constructor does.
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Declare(engine::Declaration<Probe>& d) {
    d.Field("label", &Probe::label)
        .Field("count", &Probe::count)
        .Field("ratio", &Probe::ratio)
        .Field("flag", &Probe::flag)
        .Field("mood", &Probe::mood)
        .Field("tint", &Probe::tint)
        .Field("offset", &Probe::offset)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("spawn", &Probe::spawn)
        .Field("weights", &Probe::weights)
        .Field("onPoke", &Probe::onPoke)
        .State("frames", &Probe::frames)
        .Operation("Poke", &Probe::Poke)
        .Operation("Note", &Probe::Note)
        .Operation("Add", &Probe::Add);
}

void Probe::OnCreate() { Journal().push_back(label + ":create"); }
void Probe::OnStart() { Journal().push_back(label + ":start"); }
void Probe::OnFrame() {
    ++frames;
    Journal().push_back(label + ":frame");
}
void Probe::OnAfterFrame() { Journal().push_back(label + ":after"); }
void Probe::OnDestroy() { Journal().push_back(label + ":destroy"); }

}  // namespace test
