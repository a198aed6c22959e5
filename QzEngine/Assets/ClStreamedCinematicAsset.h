#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"
#include "QzMath/QzBE.h"

// An asset of type "StreamedCinematic": the header of a streamed cinematic
// ("BSH\0", version 1), naming the stream's file under "cine" and its size.
class ClStreamedCinematicAsset final : public ClEngineAsset
{
public:
    struct ClHeader
    {
        char maMagic[4];
        QzBE<uint32_t> mVersion;
        char maFilename[16];
        QzBE<uint32_t> mSize;
    };
    static_assert(sizeof(ClHeader) == 28);

    explicit ClStreamedCinematicAsset(void* data) : mpData(data) {}

    // The header whole: its 28 bytes, a file name ending inside its 16, and a
    // size that holds at least a stream's header.
    bool initialize(InMemoryAllocator* allocator) override;

    void* getData() const { return mpData; }
    const ClHeader* getHeader() const { return static_cast<const ClHeader*>(mpData); }
    const char* getFilename() const { return getHeader()->maFilename; }
    uint32_t getSize() const { return getHeader()->mSize; }

private:
    void* mpData;
};
