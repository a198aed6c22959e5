#pragma once
#include <string>
#include <vector>

#include "QzEngine/AssetRepository/InAsset.h"

// Asset types for tests. "Recording" keeps its data as text and records every
// step it is driven through as "<step> <text>"; its initialize fails for texts
// starting with "fail", and one starting with "overrun" writes the byte behind
// its data. "Failing" always fails to initialize. "Scribbling" writes its
// data's address over the word 4 bytes into its data.
std::vector<std::string>& assetEvents();
std::string assetText(InAsset* asset);
// The size of the data a "Recording" asset was handed.
unsigned int assetDataSize(InAsset* asset);

inline const char* scRecordingType = "Recording";
inline const char* scFailingType = "Failing";
inline const char* scScribblingType = "Scribbling";
