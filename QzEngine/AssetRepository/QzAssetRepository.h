#pragma once
#include <cstdint>

#include "QzEngine/AssetRepository/InAsset.h"
#include "QzMachine/Memory/ClImageView.h"

class ClAssetBuffer;
struct ClAssetCollection;
class ClAssetMap;
class ClAssetTypeMap;

// Every asset reaches the program through here: wads are loaded into one buffer
// of the main heap, their assets spawned by registered type, and looked up by
// name or through the registered asset maps.
class QzAssetRepository
{
public:
    static constexpr uint32_t scMaxWads = 32;
    static constexpr uint32_t scMaxMaps = 16;
    static constexpr uint32_t scMaxWadNameLength = 22;
    static constexpr uint32_t scPartNameSize = 32;
    static constexpr uint32_t scPathSize = 260;

    using WadResolver = bool (*)(char* next, unsigned int size, const char* wad, unsigned int part);

    // ";"-separated locale folders, searched first to last ("fr;efigs;ww").
    static void setLocales(const char* list);
    static void registerType(SYMBOL type, QzAssetSpawnFunc spawn);
    // The registry, constructed on first use so that static initializers of any
    // file may register types.
    static ClAssetTypeMap& getTypeMap();
    static void setWadResolver(WadResolver resolver);

    // Loads every part of the wad; true when something was found and all of it
    // loaded, initialized, resolved and post-initialized.
    static bool loadWad(const char* name);
    // After a loadWad that failed: its wad name and the file it failed on (the
    // first that did not read or initialize, else the last it loaded; "" when no
    // file of the wad was found). Both "" after one that succeeded.
    static const char* getFailedWadName();
    static const char* getFailedWadPath();
    // The locale folders, ";"-separated, as set.
    static void getLocales(char* out, unsigned int size);
    // Terminates every part of the wad and frees their slots.
    static bool unloadWad(const char* name);
    // Reads the file from the first locale that holds it at the buffer's position.
    static bool loadFile(const char* name, ClAssetBuffer* buffer);
    // The path in the first locale that holds the file; false and "" when none does.
    static bool resolveFilename(const char* name, char* out, unsigned int size);

    static InAsset* getAsset(SYMBOL name);
    static SYMBOL getName(InAsset* asset);

    static void registerMap(ClAssetMap* map);
    static void unregisterMap(ClAssetMap* map);
    static ClAssetCollection* getAssetCollection(SYMBOL name);
    static ClAssetCollection* getAssetCollection(const char* name);
    static unsigned int getAssetCollectionCount();
    static SYMBOL getAssetCollectionName(unsigned int index);
    // The name text of a hash from the registered maps; never null.
    static const char* resolveHash(SYMBOL hash);

    // For asset types checking their data: the bytes from `data` to the end of the
    // block the asset being initialized was spawned over (the rest of its wad, or
    // its file); 0 outside that block or outside an initialize.
    static unsigned int getDataSize(const void* data);
    // The same bytes as a view that names their file and offset in refusal lines;
    // empty outside the block.
    static ClImageView getDataView(const void* data, const char* component);
    // For asset types checking their data: the free memory of the load buffer,
    // which the asset may use as scratch space until its next allocation; null
    // and 0 outside an initialize.
    static void* getScratch(uint32_t& bytes);
    // An asset of a registered type over loose bytes (a file read whole, not a
    // wad's), its object carved from `buffer`, initialized and post-initialized;
    // null for an unknown type or data the type refuses. The data stay the
    // caller's and must outlive the asset.
    static InAsset* spawnLooseAsset(SYMBOL type, void* data, unsigned int size, const char* file,
                                    ClAssetBuffer* buffer);
    // Called by an asset whose data break their bounds, from its initialize: the
    // wad being loaded is refused and its slot freed.
    static void refuseWad();
    // Called by an asset that reads a further file of the disc which is not
    // there: the failed load names that file. Empty ("") when none.
    static void noteMissingFile(const char* path);
    static const char* getMissingFile();
};
