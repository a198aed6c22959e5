#pragma once
#include <cstdint>
#include <vector>

// The sample level's world file: four rooms in a row joined by doorway portals,
// with textured floors and walls, one streamed chunk a room.
std::vector<uint8_t> QzWriteSampleWorld();
