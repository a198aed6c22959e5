#pragma once
#include <cstdint>
#include <vector>

// Wads for the asset targets: the wad "Fuzz" is one file in the locale "ww".

// The file layer, the locale, and the file that list wads of the seeds name.
void QzFuzzStartAssets();
// Loads the wad from `file`, stored as "ww/Wads/Fuzz<suffix>" (".zwd", ".wad"
// or ".lst"), asks for what it registered, and unloads it.
void QzFuzzLoadWad(const char* suffix, const std::vector<uint8_t>& file);

// Names the seeds use for assets, collections and items.
extern const char* const scaFuzzAssetNames[5];
// The file that list seeds name, and its text (a control map).
extern const char* const scFuzzListedFile;
