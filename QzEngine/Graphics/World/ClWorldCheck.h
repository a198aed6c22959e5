#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "QzEngine/Graphics/World/ClWorldRecords.h"
#include "QzMachine/Memory/ClImageCheck.h"

struct ClShaderPass;

// Checks world records before anything is fixed up: every offset must name
// bytes inside the range being checked (the static part, or one resident
// chunk), every count must fit, every index must name a record, and the
// records whose fields the fix-up rewrites must not share bytes (a record
// reached twice would be fixed up twice). References are file offsets, so
// the range's view starts at its own offset in the file.
class ClWorldCheck
{
public:
    // `range` views the bytes of the range in world memory, its file offset
    // where the range starts; `claims` holds a bit per 4 bytes of it, all clear.
    ClWorldCheck(const ClImageView& range, uint32_t* claims)
        : mCheck(range, nullptr, range.fileOffset()), mLo(range.fileOffset()), mHi(range.fileOffset() + range.size()),
          mpClaims(claims)
    {
    }

    // What the records being checked may refer to.
    int mSectorCount = 0;
    ClWorld::ClInstance* mpInstances = nullptr;
    int mInstanceCount = 0;
    ClWorld::ClInstanceDefinition* mpDefinitions = nullptr;
    int mDefinitionCount = 0;

    // `count` records of `size` bytes at `offset` inside the range, or null
    // (also for offset 0, which the fix-up leaves null, and for the range's
    // own first byte, which only the range's start names).
    uint8_t* bytes(uint32_t offset, int64_t count, uint32_t size) const;
    template <typename T> T* array(uint32_t offset, int64_t count) const
    {
        return reinterpret_cast<T*>(bytes(offset, count, sizeof(T)));
    }
    template <typename T> T* at(uint32_t offset) const { return array<T>(offset, 1); }
    // An offset that names a byte inside the range, or 0.
    bool optional(uint32_t offset) const { return offset == 0 || mCheck.offset(offset) < mCheck.size(); }
    // Marks [offset, offset + size) as a record that is fixed up; false when
    // it is not 4-aligned or shares bytes with one marked before.
    bool claim(uint32_t offset, uint32_t size);
    // `count` records of `size` at `offset`, inside and claimed, or null.
    uint8_t* claimArray(uint32_t offset, int64_t count, uint32_t size);
    template <typename T> T* claimed(uint32_t offset, int64_t count = 1)
    {
        return reinterpret_cast<T*>(claimArray(offset, count, sizeof(T)));
    }

    // `count` records of `size` at `offset`, inside, or null: a table the
    // fix-up leaves as it is but that is read after it, so it may not share
    // bytes with a record the fix-up writes (`readOnlyIntact`, once every
    // record is claimed). Read-only tables may share bytes with each other.
    const uint8_t* readOnly(uint32_t offset, int64_t count, uint32_t size);
    bool readOnlyIntact() const;

    bool drawTree(uint32_t offset, int depth);
    bool collisionTree(uint32_t offset, uint32_t parent, int depth);
    bool hangingEdgeData(uint32_t offset);
    bool collisionData(uint32_t offset);
    // Draw data, its shader instances and their passes: render data, display
    // lists and parameter records inside the range, custom states whole,
    // animated vertices inside and naming rows of the phase table.
    bool drawData(uint32_t offset);
    bool shaderPass(const ClShaderPass& pass);
    bool instanceStreamedData(uint32_t offset);
    bool definitionStreamedData(uint32_t offset);
    // An image record (or none) whose stated size ends inside the range.
    bool image(uint32_t offset);
    bool texture(uint32_t offset, bool onlyFirst);
    bool nodeInstance(uint32_t offset, uint32_t size, uint32_t drawDataField);
    // A sky box: its six faces' instances and passes, each pass's four vertices.
    bool skyBox(uint32_t offset);
    // Every record the static part's fix-up reaches from the header.
    bool staticPart(const ClWorld::ClHeader& header);
    // The records of the chunk whose first byte is at `offset`.
    bool chunk(uint32_t offset);

    static constexpr int scMaxTreeDepth = 64;
    static constexpr int scMaxPasses = 64; // passes of one shader instance

private:
    ClImageCheck mCheck;
    uint32_t mLo;
    uint32_t mHi;
    uint32_t* mpClaims;
    std::vector<std::pair<uint32_t, uint32_t>> maReadOnly; // offset, size
};

// True when the text of at most `size` bytes ends with a zero inside them.
bool QzTerminated(const char* text, uint32_t size);
