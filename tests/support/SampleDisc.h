#pragma once
#include <string>

// The sample disc: the least data that lets the game start, written into `folder`.
bool QzWriteSampleDisc(const std::string& folder);
