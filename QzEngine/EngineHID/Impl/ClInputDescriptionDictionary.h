#pragma once
#include <cstdint>

#include "QzMath/ClSymbol.h"
#include "QzMath/ClUtf8Ptr.h"

class ClInputController;

// Button prompt texts per control, in one 1,024-byte buffer: 8-byte entries
// {control name, offset of its text in the buffer} at the front, the texts after
// them. Offsets rather than pointers keep the entries at 8 bytes on any host.
class ClInputDescriptionDictionary
{
public:
    static constexpr uint32_t scBufferSize = 1024;
    static constexpr uint32_t scMaxEntries = 128;
    static constexpr uint32_t scMaxDefaults = 64;
    static constexpr uint32_t scNoGlyph = 0xF3FF;
    static constexpr uint32_t scSelectGlyph = 0xF080;

    static const ClUtf8Ptr smEmptyDescription;

    ClInputDescriptionDictionary() { buildDefault(); }

    void clear();
    // The prompts of every control of the controller's translator, under the
    // text-style mutex.
    void build(const ClInputController* controller);
    // Only "HUD_SELECT", with the select glyph.
    void buildDefault();
    void onMissingControlMap();
    ClUtf8Ptr getInputDescription(SYMBOL control) const;

    uint32_t getEntryCount() const { return mEntryCount; }

private:
    struct Entry
    {
        uint32_t mName;
        uint32_t mText; // offset into the buffer
    };
    static_assert(sizeof(Entry) == 8);

    void buildLocked(const ClInputController* controller);
    Entry* entry(uint32_t index);
    const Entry* entry(uint32_t index) const;
    // Adds a default entry whose text lives in the buffer's second half.
    bool addDefault(SYMBOL name, uint32_t codepoint);

    alignas(4) uint8_t maBuffer[scBufferSize];
    uint32_t mEntryCount = 0;
};
