#include "game/world/CellKey.h"

#include <charconv>
#include <cmath>

namespace Sim {

std::string CellKey::Prefix(int mapId, int locationId) {
    return "cell_" + std::to_string(mapId) + "_" + std::to_string(locationId) + "_";
}

void CellKey::AppendCoordinate(std::string& out, float v) {
    if (v == 0) v = 0;  // -0 is the same cell as 0
    char buffer[32];
    // Whole cells below ten million have seven digits or fewer, which general format writes
    // as the plain whole number: the integer path gives the same text several times faster.
    if (std::fabs(v) < 1e7f && v == std::trunc(v)) {
        out.append(buffer, std::size_t(std::to_chars(buffer, buffer + sizeof buffer, int(v)).ptr - buffer));
        return;
    }
    // to_chars ignores the locale; exponents are written in capitals, as general format does.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 7);
    for (char* c = buffer; c != end; ++c) out += *c == 'e' ? 'E' : *c;
}

std::string CellKey::Of(const std::string& prefix, float x, float z) {
    std::string key = prefix;
    AppendCoordinate(key, x);
    key += '_';
    AppendCoordinate(key, z);
    return key;
}

}  // namespace Sim
