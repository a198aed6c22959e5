#pragma once
#include <cstdint>

class ClAssetBuffer;

// State of the wad load in progress, shared by the repository and the records.

// The block the asset being initialized was spawned over (its wad from the data
// on, or its file) and the buffer it is carved from; cleared with nulls.
void QzSetAssetDataBlock(const void* data, uint32_t size, ClAssetBuffer* buffer);
// True once an asset of the wad being loaded has refused its data as corrupt;
// clears the mark.
bool QzTakeWadRefused();
