#pragma once
#include <string>
#include <string_view>

#include "fuzz/FuzzHost.h"

namespace fuzz {

// A small farm whose save/load system reads the game's saves at scene start: a character,
// two bags and an entry naming no collection in the player inventory, the game's items.
class SaveFarm {
public:
    SaveFarm();
    // Puts the text in saves/<identifier>, starts the farm anew and plays until the loads
    // have been delivered, then saves everything again.
    void Play(const std::string& identifier, std::string_view text);

private:
    FuzzHost _host{{"scenes"}};
};

}  // namespace fuzz
