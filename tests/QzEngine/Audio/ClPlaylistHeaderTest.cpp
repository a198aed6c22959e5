/*
 * Feeds playlist images built in memory to ClPlaylistHeader::correctPointers, which turns the
 * offsets inside an image into addresses without moving it. twoTypes supplies the content,
 * writePlaylist the bytes and the offsets of their parts, and place a heap copy whose size is kept
 * in mSize for the call. One test reads the result through the accessors; the other makes one
 * change at a time to a good image and expects a refusal that leaves the bytes alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "QzEngine/Audio/ClPlaylistHeader.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/ImageBytes.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"
#include "support/PlaylistWriter.h"

namespace
{
// The two types jump to each other: calm's sequence 3 ends in a jump to type 1, and fight's
// sequence jumps back to type 0. Jumps therefore have to resolve to a later type as well as to an
// earlier one.
std::vector<PlaylistTypeRow> twoTypes()
{
    PlaylistStep intro;
    intro.mSegment = "intro";
    intro.mFadeInTime = 500;
    PlaylistStep loop;
    loop.mSegment = "loop";
    PlaylistStep jump;
    jump.mType = 1;
    jump.mTarget = 1;
    PlaylistStep back;
    back.mType = 1;
    back.mTarget = 0;
    return {{"calm", {{3, {intro, loop, jump}}, {7, {loop}}}}, {"fight", {{1, {loop, back}}}}};
}

class ClPlaylistHeaderTest : public HeapTest
{
protected:
    ClPlaylistHeader* place(const std::vector<uint8_t>& data)
    {
        void* at = ClMemory::allocate(uint32_t(data.size()), 32);
        std::memcpy(at, data.data(), data.size());
        mSize = uint32_t(data.size());
        return static_cast<ClPlaylistHeader*>(at);
    }
    uint32_t mSize = 0;
};
} // namespace

TEST_F(ClPlaylistHeaderTest, TypesSequencesAndJumpsResolveInPlace)
{
    ClPlaylistHeader* header = place(writePlaylist(twoTypes()));
    ASSERT_TRUE(ClPlaylistHeader::correctPointers(header, mSize, "list"));
    ASSERT_EQ(header->typeCount(), 2);
    const ClPlaylistType* calm = header->getType(0);
    EXPECT_STREQ(calm->mpName.get(), "calm");
    // An id of -1 and an id that is not there both give the first sequence, here id 3, and not
    // null.
    EXPECT_EQ(calm->getSequence(-1)->mId.get(), 3);
    EXPECT_EQ(calm->getSequence(7)->mId.get(), 7);
    EXPECT_EQ(calm->getSequence(99)->mId.get(), 3);
    const ClSequence* first = calm->getSequence(3);
    ASSERT_EQ(first->mCount.get(), 3);
    EXPECT_STREQ(static_cast<const char*>(QzFromAddress(first->getInstruction(0)->mValue.get())), "intro");
    EXPECT_EQ(first->getInstruction(0)->mFadeInTime.get(), 500);
    // The same value field holds a name's address in a segment instruction and a type's address in
    // a jump, so a reader must look at the instruction's type first.
    EXPECT_EQ(QzFromAddress(first->getInstruction(2)->mValue.get()), static_cast<const void*>(header->getType(1)));
    EXPECT_EQ(header->indexOf(header->getType(1)), 1);
    EXPECT_EQ(first->getInstruction(3), nullptr);
    EXPECT_EQ(header->getType(2), nullptr);
    // A second pass would take addresses for offsets, so an image that is already resolved is
    // refused with a log line of its own.
    EXPECT_FALSE(ClPlaylistHeader::correctPointers(header, mSize, "list"));
    EXPECT_EQ(logCount("fixed up already"), 1);
}

TEST_F(ClPlaylistHeaderTest, BadDataIsRefusedWhole)
{
    PlaylistLayout layout;
    const std::vector<uint8_t> good = writePlaylist(twoTypes(), &layout);
    using Spoil = std::function<void(std::vector<uint8_t>&)>;
    // Offsets count from the start of the image. Both numbers are captured by value because the
    // inner lambda runs in the loop below, after put has returned.
    const auto put = [](uint32_t at, uint32_t value) -> Spoil
    { return [at, value](std::vector<uint8_t>& d) { QzImagePut32(d.data() + at, value); }; };
    const uint32_t jump = layout.maInstructions[2];
    const struct
    {
        // Some values sit just outside what is allowed: 0xBFFFFFFF is -2^30 - 1 as a signed
        // number, and a type's offset plus 4 lies inside the image but is not the start of a type.
        // 0x7FC00000 and 0xFFC00000 are NaN bit patterns, 0x7F800000 is infinity.
        const char* mName;
        Spoil mSpoil;
    } cases[] = {
        {"version 3", put(PlaylistFile::Header::scVersion, 3)},
        {"negative type count", put(PlaylistFile::Header::scCount, 0xFFFFFFFFu)},
        {"type table past the end", put(PlaylistFile::Header::scCount, 100000)},
        {"type past the end", put(PlaylistFile::Header::scTypes, 0x7FFFFFF0u)},
        {"no type", put(PlaylistFile::Header::scTypes, 0)},
        {"sequence count past the end", put(layout.maTypes[0] + PlaylistFile::Type::scCount, 5000)},
        {"name past the end", put(layout.maTypes[1] + PlaylistFile::Type::scName, 1u << 20)},
        {"jump onto no type", put(jump + PlaylistFile::Instruction::scValue, layout.maTypes[0] + 4)},
        {"segment without a name", put(layout.maInstructions[0] + PlaylistFile::Instruction::scValue, 0)},
        {"unknown instruction", put(layout.maInstructions[1] + PlaylistFile::Instruction::scType, 2)},
        {"short", [](std::vector<uint8_t>& d) { d.resize(12); }},
        {"start volume not a number",
         put(layout.maInstructions[0] + PlaylistFile::Instruction::scStartVolume, 0x7FC00000u)},
        {"fade-in level infinite",
         put(layout.maInstructions[1] + PlaylistFile::Instruction::scFadeInLevel, 0x7F800000u)},
        {"fade-out volume not a number",
         put(layout.maInstructions[0] + PlaylistFile::Instruction::scFadeOutVolume, 0xFFC00000u)},
        {"negative preload lead",
         put(layout.maInstructions[1] + PlaylistFile::Instruction::scPreloadLead, 0xFFFFFFFFu)},
        {"preload lead past 2^30",
         put(layout.maInstructions[1] + PlaylistFile::Instruction::scPreloadLead, (1u << 30) + 1)},
        {"fade-out start before -2^30",
         put(layout.maInstructions[0] + PlaylistFile::Instruction::scFadeOutStart, 0xBFFFFFFFu)},
        {"an instruction named inside another",
         [&layout](std::vector<uint8_t>& d)
         {
             // The sequence's reference to its second instruction, moved into the first.
             for (size_t at = 0; at + 4 <= d.size(); at += 4)
             {
                 if (QzReadBE32(d.data() + at) == layout.maInstructions[1])
                 {
                     // Eight bytes into the first instruction is still aligned and inside the
                     // image, so a bounds check alone would accept it.
                     QzImagePut32(d.data() + at, layout.maInstructions[0] + 8);
                     return;
                 }
             }
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        std::vector<uint8_t> data = good;
        c.mSpoil(data);
        ClDevConsole::reset();
        ClPlaylistHeader* header = place(data);
        EXPECT_FALSE(ClPlaylistHeader::correctPointers(header, mSize, "list"));
        // Nothing may be written until the whole image has passed. Several cases go wrong only in
        // the second or third instruction, behind parts that are in order, and even then no
        // earlier offset may have been changed.
        EXPECT_EQ(std::memcmp(header, data.data(), data.size()), 0);
        EXPECT_EQ(logCount("list"), 1);
    }
}
