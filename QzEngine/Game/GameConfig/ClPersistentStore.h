#pragma once
#include <cstdint>

#include "QzEngine/Game/GameConfig/ClPersistentStoreDefinition.h"
#include "QzMath/ClSymbol.h"

struct ClObjHeader;

// The named game state that outlives a level and goes into saves. Two stores
// share one definition: the current store, read and written while playing, and
// the respawn store, the copy kept for respawning and saving. Values are reached
// by the entry index of their key; an index outside the definition (an absent
// key gives -1) or of the wrong kind reads as 0 and takes no writes.
class ClPersistentStore
{
public:
    static constexpr unsigned int scLevelNameLength = 64;
    static constexpr int scWatcherCount = 20;
    static constexpr const char* scDefinitionFile = "ww\\db\\store.bin";

    ClPersistentStore();

    // Once at engine start: loads the definition and gives both stores permanent
    // arrays at their defaults; the development key "STOREFILE" seeds them.
    static void initializeAll();
    // The key of a text: its SYMBOL, 0 for null. The host keeps the text of a
    // key the definition has, for hostGetKeyName.
    static SYMBOL getHash(const char* key);
    // Host: the text a key was given as, or null when it never was.
    static const char* hostGetKeyName(SYMBOL key);
    // The entry index of a key, or -1.
    static int getIndex(SYMBOL key);

    // Writing through these does not tell the watchers.
    bool* getBoolData(int index);
    const bool* getBoolData(int index) const;
    int* getIntData(int index);
    const int* getIntData(int index) const;
    SYMBOL* getSymbolData(int index);

    // A boolean reads 0xFFFFFFFF when true; any raw value other than 0 sets it.
    unsigned int getRawData(int index) const;
    void setRawData(int index, unsigned int raw);

    // Every entry to its default.
    void reset();
    // Arrays still missing come from the permanent heap or the current memory
    // frame; then every entry goes to its default.
    void initializePermanent();
    void initialize();

    void copy(const ClPersistentStore& other);
    ClPersistentStore& operator=(const ClPersistentStore& other);

    // The save payload: 8-byte records {key, raw value}, big-endian, in definition
    // order, as many whole records as fit. Returns the bytes written.
    unsigned int writeToBuffer(unsigned char* buffer, unsigned int size) const;
    // Defaults, then every record whose key the definition knows.
    void readFromBuffer(const unsigned char* buffer, unsigned int size);
    // The development store file: little-endian {key, value} records over the
    // defaults; a missing file leaves the store as it was.
    void ReadFromFile(const char* name);
    void WriteToFile(const char*) const {}

    // The event name is kept, not copied. False when all slots are taken.
    static bool setWatcher(ClObjHeader* header, SYMBOL key, const char* event);
    static bool clearWatcher(ClObjHeader* header, SYMBOL key);
    static void resetWatchers();
    // Sends the event of every enabled watcher of the entry, in slot order.
    static void triggerWatchers(int index);

    // Host: forgets the definition, both stores' arrays and the watchers.
    static void hostReset();

    char maLevelName[scLevelNameLength];
    bool* maBoolValues;
    union
    {
        SYMBOL* maSymbolValues;
        int* maIntValues;
    };
    bool mbLoaded;

    static ClPersistentStoreDefinition sDefinition;
    static ClPersistentStore sCurrentStore;
    static ClPersistentStore sRespawnStore;

private:
    struct Watcher
    {
        ClObjHeader* mpHeader;
        int mIndex;
        bool mEnabled;
        const char* mpEvent;
    };

    void allocateArrays(bool permanent);
    bool isBoolEntry(int index) const;
    bool isWordEntry(int index) const;

    static Watcher maWatchers[scWatcherCount];
};

// Reverses the four bytes.
unsigned int QzSwapEndian(unsigned int value);
