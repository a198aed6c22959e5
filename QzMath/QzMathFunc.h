#pragma once
#include <cstdint>

// The program's main random numbers: a value in [0, 1] (1 itself included).
float QzRandf();
// Machine start-up seeds it from the OS tick counter; tests give a fixed seed.
void QzSetRandomSeed(uint32_t seed);
// The same generator over a caller's own state, for work that must not
// disturb (or race with) the main sequence, such as the loading screen's thread.
float QzRandf(uint32_t& seed);

// The C library's rand() as the program sees it: 0 to 32767, the standard's
// own generator, so that a seed gives the same draws on every host.
int QzRand();
// srand(): 1 is the program's start.
void QzSRand(uint32_t seed);

// Easing curves of x, clamped to [0, 1].
float QzSmoothStep(float x);
// Leaves 0 with slope 1, reaches 1 with slope 0.
float QzEaseIn(float x);
// Leaves 0 with slope 0, reaches 1 with slope 1.
float QzEaseOut(float x);
