#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes subtitle files ("STTL", version 1) as the console stores them: a
// 16-byte header (magic, version, entry count, size) and 16-byte entries.
class SubtitleWriter
{
public:
    static constexpr uint32_t scVersionOffset = 4;
    static constexpr uint32_t scCountOffset = 8;
    static constexpr uint32_t scEntriesOffset = 16;
    static constexpr uint32_t scEntrySize = 16;

    struct Entry
    {
        std::string mString; // its SYMBOL is stored
        float mOn = 0.0f;
        float mOff = 0.0f; // not above mOn: a duration from the text's length
        bool mAlways = false;
        uint8_t mSlot = 0;
        bool mBackground = false;
    };

    SubtitleWriter& add(const Entry& entry)
    {
        maEntry.push_back(entry);
        return *this;
    }
    std::vector<uint8_t> write() const;

    std::vector<Entry> maEntry;
};
