#pragma once
#include <cstdint>

// Where the parts of an inline wad lie: the starts of its records and of its
// assets' data, sorted, in memory lent while the wad loads (the top of the load
// buffer). An asset's data end where the next record or asset data begin, or
// at the end of the wad, so no asset is handed the bytes of another. In
// sanitizer builds the layout also tells ASan which bytes of the wad are live.
// Without lent memory (file lists) data run to the end of the wad.
class ClWadLayout
{
public:
    ClWadLayout() = default;
    // Entries are stored downward from `lentEnd` (4-aligned), never below `lentBegin`.
    ClWadLayout(uint8_t* lentBegin, uint8_t* lentEnd, uint32_t wadSize);

    // Offsets at or past the end of the wad are not kept (the record checks refuse them).
    void addRecord(uint32_t offset) { add(offset, false); }
    void addData(uint32_t offset) { add(offset, true); }
    bool isFull() const { return mbFull; }
    // Sorts the starts; once sorted the layout answers.
    void sort();
    // The bytes lent from the top down that the entries use.
    uint32_t getLentBytes() const { return static_cast<uint32_t>(mpTop - reinterpret_cast<uint8_t*>(mpEntries)); }

    // The end of the data that start at `data`.
    uint32_t dataEnd(uint32_t data) const;

    // Poisons the wad's bytes from `tableEnd` that no record nor asset data
    // claim (`wad` is the wad's first byte).
    void poisonUnclaimed(const uint8_t* wad, uint32_t tableEnd) const;
    // While the asset over `data` initializes, every byte of the wad but its
    // data is poisoned (assets look nothing up while they initialize).
    void poisonAllBut(const uint8_t* wad, uint32_t data) const;

private:
    void add(uint32_t offset, bool data);
    // An entry is an offset shifted up by one, the low bit set for data.
    static uint32_t offsetOf(uint32_t entry) { return entry >> 1; }
    static bool isData(uint32_t entry) { return (entry & 1u) != 0; }
    // The start of the next part behind entry `index`.
    uint32_t nextStart(uint32_t index) const;

    uint32_t* mpEntries = nullptr; // the lowest entry
    uint8_t* mpTop = nullptr;
    uint32_t mCapacity = 0;
    uint32_t mCount = 0;
    uint32_t mWadSize = 0;
    bool mbFull = false;
};
