#pragma once
#include <cstdint>
#include <vector>

// The sample level's world file: four rooms in a row joined by doorway portals,
// with textured floors and walls, one streamed chunk a room.
std::vector<uint8_t> QzWriteSampleWorld();
// The same world at dusk, as the front end shows it behind its menus: the
// first room's view tinted dark, so that light texts read over it.
std::vector<uint8_t> QzWriteSampleDuskWorld();
