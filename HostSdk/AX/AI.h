#pragma once

// The audio interface: the software mixer's output needs no DMA buffer.
void AIInit(void* stack);
bool AIHostIsInit();
void AIHostReset();
