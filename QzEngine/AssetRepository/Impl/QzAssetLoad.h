#pragma once
#include <cstdint>

class ClAssetBuffer;

// State of the wad load in progress, shared by the repository and the records.

// The block the asset being initialized was spawned over (its wad from the data
// on, or its file); cleared with null.
void QzSetAssetDataBlock(const void* data, uint32_t size);
// True once an asset of the wad being loaded has refused its data as corrupt;
// clears the mark.
bool QzTakeWadRefused();
