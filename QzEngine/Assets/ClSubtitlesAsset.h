#pragma once
#include <cstdint>

#include "QzEngine/Assets/ClEngineAsset.h"

struct ClSubtitlesEntry;
struct ClSubtitlesHeader;

// An asset of type "Subtitle": timed subtitle entries ("STTL", version 1).
class ClSubtitlesAsset final : public ClEngineAsset
{
public:
    explicit ClSubtitlesAsset(void* data) : mpData(static_cast<uint8_t*>(data)) {}

    // Also refuses entries that do not fit in the data.
    bool initialize(InMemoryAllocator* allocator) override;

    // The next entry from `index` that starts in [from, to), advancing `index`
    // past every entry looked at; with `alwaysOnly`, entries without their flag
    // are skipped. Null when the entries run out.
    const ClSubtitlesEntry* getEntry(float from, float to, unsigned int& index, bool alwaysOnly) const;
    const ClSubtitlesHeader* getHeader() const;
    // Checked against the data at initialize.
    unsigned int getEntryCount() const { return mCount; }

private:
    uint8_t* mpData;
    uint32_t mCount = 0;
};
