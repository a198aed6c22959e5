#pragma once
#include <cstdint>

// The audio library as far as the system duties use it: the master volume
// (0x8000 is unity) and shutting the library down.
void AXInit();
void AXSetMasterVolume(uint16_t volume);
uint16_t AXGetMasterVolume();
void AXQuit();

// Host: whether AXQuit ran since AXInit (or the reset).
bool AXHostIsQuit();
void AXHostReset();
