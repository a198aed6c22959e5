#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The sample disc: the least data that lets the game start, written into `folder`.
bool QzWriteSampleDisc(const std::string& folder);

// The test level's world file: four rooms in a row joined by doorway portals,
// with textured floors and walls, one streamed chunk a room.
std::vector<uint8_t> QzWriteSampleWorld();
