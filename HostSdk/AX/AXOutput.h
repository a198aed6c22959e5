#pragma once
#include <cstdint>

// The mixer's outputs past its capture (AX.h opens and closes them): called
// from the thread that makes the frames.
void AXHostOutputFrame(const int16_t* pairs, uint32_t count);
// The file's sizes are made right after the data written so far.
void AXHostFlushOutput();
