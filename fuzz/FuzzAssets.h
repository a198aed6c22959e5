#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Wads for the asset targets: the wad "Fuzz" is one file in the locale "ww".

// The file layer, the locale, and the file that list wads of the seeds name.
void QzFuzzStartAssets();
// Loads the wad from `file`, stored as "ww/Wads/Fuzz<suffix>" (".zwd", ".wad"
// or ".lst"), asks for what it registered, and unloads it.
void QzFuzzLoadWad(const char* suffix, const std::vector<uint8_t>& file);

// An inline wad with the input as the asset "asset" of `type` (its data at
// `alignment`), followed in the wad by the data of a control map: an asset that
// takes more than its data meets a neighbour, as in a real wad.
std::vector<uint8_t> QzFuzzWadAround(uint32_t type, const std::vector<uint8_t>& data, uint32_t alignment = 32);
std::vector<uint8_t> QzFuzzWadAround(const char* type, const std::vector<uint8_t>& data, uint32_t alignment = 32);

// Loads the wad "Fuzz" whose map puts the input, an asset of `type`, in the
// collection "Fuzz" under `item`; the collection, or null when the wad did
// not load. The caller unloads "Fuzz".
const struct ClAssetCollection* QzFuzzLoadCollection(const char* type, const char* item, const uint8_t* data,
                                                    size_t size);

// Names the seeds use for assets, collections and items.
extern const char* const scaFuzzAssetNames[5];
// The file that list seeds name, and its text (a control map).
extern const char* const scFuzzListedFile;
