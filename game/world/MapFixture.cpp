/*
 * Creation passes the fixture's own object and its size to the map, which has to be set.
 */
#include "game/world/MapFixture.h"

namespace Sim {

void MapFixture::Declare(engine::Declaration<MapFixture>& d) {
    d.Field("mapController", &MapFixture::mapController).Field("size", &MapFixture::size);
}

void MapFixture::OnCreate() { engine::Require(mapController, "mapController").PlaceFixture(Object(), size); }

}  // namespace Sim
