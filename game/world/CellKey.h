#pragma once
#include <string>

namespace Sim {

// Spelling of the stored-settings key of a saved cell: "cell_" + map + "_" + location + "_"
// + x + "_" + z. Coordinates are written in general format with at most 7 significant digits
// (whole cells: the plain whole number), always with "-" for a negative value and "0" for
// either zero, whatever the machine's locale, so keys written on one machine are found on
// every other.
class CellKey {
public:
    static std::string Prefix(int mapId, int locationId);
    // Appends the text of one coordinate.
    static void AppendCoordinate(std::string& out, float v);
    static std::string Of(const std::string& prefix, float x, float z);
};

}  // namespace Sim
