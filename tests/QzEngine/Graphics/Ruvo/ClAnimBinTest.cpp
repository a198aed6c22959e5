/*
 * Loads animation binaries and asks them for their records, then feeds the loader damaged ones.
 * The good path goes through load(), which places an image and prepares it in one call; tests that
 * need the steps apart call verifyData() before correctPointers(), with the same key data flag for
 * both. The size comes from mSize, which place() renews with each image. Damaged images are built
 * from the writer's recorded offsets and must be refused with a log line that names the fault.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "AnimFixture.h"
#include "QzEngine/Game/Physics/ClSimulationHeader.h"
#include "support/ImageBytes.h"
#include "support/LogLines.h"

namespace
{
class ClAnimBinTest : public AnimFixture
{
};

// Reads the figure's records through the getters, and for many of them also asks just past the
// last entry, where the answer is null or -1.
TEST_F(ClAnimBinTest, TheFigureLoadsWithItsRecords)
{
    const ClAnimBin* bin = load(AnimWriter::figure().write());
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(bin->getNumBones(), 5u);
    EXPECT_EQ(bin->getNumSegments(), 2u);
    EXPECT_EQ(bin->getNumLevelsOfDetail(), 2u);
    EXPECT_EQ(bin->getEndTime(0, 0), 1000);
    // Mood 1 of animation 1 has a set of its own, which gives 800.
    EXPECT_EQ(bin->getEndTime(1, 1), 800);
    // The figure has animations 0 to 2, so 3 is out of range and gives -1, not a length of 0.
    EXPECT_EQ(bin->getEndTime(3, 0), -1);
    EXPECT_NE(bin->getAnimBoneHeader(0, 0, 0), nullptr);
    // Bone 2 exists but has no header in this set; bone 5 is one past the last of five. Both give
    // null, so callers must test for it even with a valid bone.
    EXPECT_EQ(bin->getAnimBoneHeader(0, 0, 2), nullptr);
    EXPECT_EQ(bin->getAnimBoneHeader(0, 0, 5), nullptr);
    EXPECT_EQ(bin->getFirstBone(BONE_HEAD), 2);
    // 99 shows whether the call writes the count. The first lookup sets it to 0, the second leaves
    // it alone though it also returns null, so a caller must not rely on the count after a null
    // result.
    unsigned int count = 99;
    EXPECT_EQ(bin->getBoneIndex(BONE_ON_FIRE, count), nullptr);
    EXPECT_EQ(count, 0u);
    count = 99;
    EXPECT_EQ(bin->getBoneIndex(BONE_QUIVER, count), nullptr);
    EXPECT_EQ(count, 99u);
    EXPECT_NE(bin->getHeadTrackingInfo(), nullptr);
    EXPECT_FLOAT_EQ(bin->getAttackInfo()->mAimHeight.get(), 1.5f);
    EXPECT_EQ(bin->getIKInfo()->getNumLegs(), 2);
    unsigned short boxes = 0;
    EXPECT_NE(bin->getOrientedBBoxArray(boxes), nullptr);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(bin->getCharacterSimulationDataCount(), 1u);
    ASSERT_NE(bin->getDataForNthSimulation(0), nullptr);
    EXPECT_EQ(bin->getDataForNthSimulation(0)->mControlPointCount.get(), 3);
    // One simulation exists, so both 1 and -1 are outside.
    EXPECT_EQ(bin->getDataForNthSimulation(1), nullptr);
    EXPECT_EQ(bin->getDataForNthSimulation(-1), nullptr);
    EXPECT_EQ(bin->getGroundPfx(0), 7);
    // -1 stands for no effect, also for an index as large as 1,000,000.
    EXPECT_EQ(bin->getGroundPfx(1), -1);
    EXPECT_EQ(bin->getGroundPfx(1000000), -1);
    const ClSoundTrigHeader* sound = bin->getSoundTrigHeader(0, 0, 0);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->mTime.get(), 995);
    EXPECT_EQ(sound->mSoundParam.get(), 23);
    EXPECT_EQ(bin->getSoundTrigHeader(0, 0, 1), nullptr);
}

TEST_F(ClAnimBinTest, TriggerParametersAreResolvedOnce)
{
    ClAnimBin* bin = load(AnimWriter::figure().write());
    ASSERT_NE(bin, nullptr);
    const ClAnimSetHeader* set = bin->getAnimSetHeader(0, 0);
    const ClTriggerParams* params = set->getTriggerData()[0].mpTriggerParams.get();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->maBytes[0], 1);
    // A trigger without parameters must stay null and not turn into an address.
    EXPECT_EQ(set->getTriggerData()[1].mpTriggerParams.get(), nullptr);
    // load() has already resolved the image. A second call must succeed and leave the pointer as
    // it is, since adding a base address again would move it.
    EXPECT_TRUE(bin->correctPointers(mSize, true));
    EXPECT_EQ(set->getTriggerData()[0].mpTriggerParams.get(), params);
    // Both checks also accept an image whose pointers are resolved.
    EXPECT_TRUE(bin->verifyData(mSize, true));
    EXPECT_TRUE(bin->verifyPointers(true));
}

TEST_F(ClAnimBinTest, MoodVariantsAndMissingSets)
{
    // N = 5, M = 3, V = 2: animation 4 is the second mood-modified one.
    AnimWriter w;
    w.bone(-1, ClVector3d(0, 0, 0)).segment({0}).lod({0}, 0).moods(3);
    AnimWriter::Anim anims[5];
    for (uint32_t a = 0; a < 5; ++a)
    {
        // End times 100 to 104 tell which animation's set answered a query.
        anims[a].mEndTime = 100 + a;
    }
    w.addAnim(anims[0]);
    w.addAnim(anims[1]);
    // Animation 2 keeps its number but has no set, so the later ones do not move down.
    w.addAnim(nullptr);
    w.addAnim(anims[3]);
    w.addAnim(anims[4]);
    AnimWriter::Anim variant;
    variant.mEndTime = 777;
    // Animations 1 and 4 are the mood-modified ones, with indices 0 and 1. Only mood 1 gets
    // variants.
    w.moodVariant(1, 1, variant).moodVariant(4, 1, variant);
    const ClAnimBin* bin = load(w.write());
    ASSERT_NE(bin, nullptr);
    // A variant's table entry is N + (mood - 1) x V + mood index: 5 + 0 x 2 + 0 = 5 for animation
    // 1 in mood 1, and 5 + 1 x 2 + 1 = 8 for animation 4 in mood 2. Moods run from 0 to M - 1 = 2,
    // so mood 3 falls back to the base set.
    struct Case
    {
        unsigned int mAnim;
        unsigned int mMood;
        int mEndTime;
    } cases[] = {
        {4, 1, 777},                           // entry 5 + 0 x 2 + 1
        {4, 2, 104},                           // entry 8 is empty: the base set
        {4, 3, 104},                           // mood out of range
        {4, 0, 104}, {1, 1, 777}, {2, 0, 100}, // no set: animation 0's
        {5, 0, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(bin->getEndTime(c.mAnim, c.mMood), c.mEndTime) << c.mAnim << " mood " << c.mMood;
    }
    // Animation 2 does not exist here although getEndTime() answers 100 for it; a length therefore
    // does not prove that the set is there.
    EXPECT_FALSE(bin->animExistsForModel(2));
    EXPECT_TRUE(bin->animExistsForModel(4));
    EXPECT_FALSE(bin->animExistsForModel(5));
}

TEST_F(ClAnimBinTest, ASetWithoutKeyDataHasNoLength)
{
    AnimWriter w = AnimWriter::figure();
    AnimWriter::Anim bare;
    bare.mKeyData = false;
    bare.mCollection = "Missing";
    const uint32_t id = w.addAnim(bare);
    // Written without inline key data, so both calls below get false for the flag as well.
    const std::vector<uint8_t> image = w.write(false);
    ClAnimBin* bin = place(image);
    ASSERT_TRUE(bin->verifyData(mSize, false));
    ASSERT_TRUE(bin->correctPointers(mSize, false));
    // The set is there but its keys are not: the length is 0, where an animation out of range
    // gives -1.
    EXPECT_EQ(bin->getEndTime(id, 0), 0);
    EXPECT_EQ(bin->getAnimBoneHeader(id, 0, 0), nullptr);
}

// Each corruption is refused with a log line before anything is written.
TEST_F(ClAnimBinTest, CorruptImagesAreRefusedUntouched)
{
    AnimWriter writer = AnimWriter::figure();
    const std::vector<uint8_t> good = writer.write();
    const auto& at = writer.mOffsets;
    // The word at 4 in the simulation block is an offset from the block's start, so the two add up
    // to the first record.
    const uint32_t simulation = at.at("simulations") + QzImageRead32(good, at.at("simulations") + 4);
    using namespace AnimBin;
    // Each case overwrites one word, or with mShort one byte, and names a piece of the expected
    // log line. The version fills the upper half of its word, hence 9u << 16.
    struct Case
    {
        const char* mName;
        uint32_t mOffset;
        uint32_t mValue;
        bool mShort;
        const char* mLog;
    } cases[] = {
        {"version 9", BatchHeader::scVersion, 9u << 16, false, "version 9"},
        {"version 11", BatchHeader::scVersion, 11u << 16, false, "version 11"},
        {"upper-case Z", BatchHeader::scMagic, 0x616E695A, false, "not an animation binary"},
        {"end past the image", BatchHeader::scEndOfData, 0x7FFFFFFF, false, "end of data"},
        {"animation table outside", BatchHeader::scAnimationOffset, 0x7FFFFFF0, false, "animation table"},
        {"set outside", BatchHeader::scSize, 0x7FFFFFF0, false, "does not fit"},
        {"hierarchy outside", BatchHeader::scHierarchyOffset, 0x7FFFFFF0, false, "hierarchy header"},
        {"no bones", at.at("hierarchy") + HierarchyHeader::scBoneCount, 0, false, "0 bones"},
        {"too many bones", at.at("hierarchy") + HierarchyHeader::scBoneCount, 129, false, "129 bones"},
        {"child before parent", at.at("parents"), 0x03000000, true, "does not precede"},
        {"slot bone out of range", at.at("slots") + 4 * 2, 0x7FFFFFF0, false, "bone slot 2"},
        {"65536 trigger frames", at.at("set0") + SetHeader::scNumTriggerFrames, 0x10000, false, "trigger frames"},
        {"trigger offset outside", at.at("set0") + SetHeader::scTrigNodeOffset, 0x7FFFFFF0, false, "trigger frames"},
        {"sound table outside", at.at("set0") + SetHeader::scSoundTrigOffset, 0x7FFFFFF0, false, "sound triggers"},
        {"key data outside", at.at("set0") + SetHeader::scEndOfData, 0x7FFFFFF0, false, "key data"},
        {"no segments", at.at("skeleton") + SkeletonData::scNumSegments, 0, false, "body segments"},
        {"33 segments", at.at("skeleton") + SkeletonData::scNumSegments, 33, false, "body segments"},
        {"root in no segment", at.at("segments"), 0x18, false, "no body segment holds bone 0"},
        {"box outside", at.at("skeleton") + SkeletonData::scNumBoxes, 0xFFFF, false, "oriented boxes"},
        {"box bone out of range", at.at("boxes") + OrientedBBox::scBone, 5, false, "oriented box 0 names bone 5"},
        {"no levels of detail", at.at("skeleton") + SkeletonData::scNumLevelsOfDetail, 0, false, "levels of detail"},
        {"simulation records outside", at.at("simulations"), 0x10000000, false, "simulation block"},
        {"simulation cuts outside", simulation + 28, 1000, false, "1000 cuts do not fit"},
        {"simulation spheres outside", simulation + SimulationHeader::scSpheresOffset, 0x7FFFFFF0, false,
         "1 collision spheres at"},
        // Figure: 3 animations and one variant, so 4 table entries; animation 1 is mood-modified.
        {"mood index out of range", BatchHeader::scSize + 4 * 4 + 4 * 1, 1, false, "mood index 1 of 1"},
    };
    for (const Case& c : cases)
    {
        // Needed for the exact count of 1 below.
        ClDevConsole::reset();
        std::vector<uint8_t> image = good;
        if (c.mShort)
        {
            // Writes just the top byte of the value. 0x03000000 puts 3 in the first parent entry
            // and leaves the entries after it unchanged.
            image[c.mOffset] = static_cast<uint8_t>(c.mValue >> 24);
        }
        else
        {
            QzImageWrite32(image, c.mOffset, c.mValue);
        }
        ClAnimBin* bin = place(image);
        EXPECT_FALSE(bin->verifyData(mSize, true)) << c.mName;
        // The block is compared with the damaged copy it was made from, so a partial fix-up would
        // show.
        EXPECT_EQ(std::memcmp(bin, image.data(), image.size()), 0) << c.mName;
        EXPECT_EQ(logCount(c.mLog), 1) << c.mName << ": " << lastLogLine();
    }
    // A trigger bone past the skeleton.
    std::vector<uint8_t> image = good;
    // The node offset counts from the set's header.
    const uint32_t nodes = at.at("set0") + QzImageRead32(good, at.at("set0") + AnimBin::SetHeader::scTrigNodeOffset);
    // Bones are numbered 0 to 4, so 5 is the first bad value.
    QzImageWrite16(image, nodes + AnimBin::TriggerNode::scBone, 5);
    EXPECT_FALSE(place(image)->verifyData(mSize, true));
    EXPECT_EQ(logCount("trigger 0 names bone 5 of 5"), 1);
    // The image ends before its last record.
    EXPECT_FALSE(place(std::vector<uint8_t>(good.begin(), good.end() - 4))->verifyData(mSize - 4, true));
}

// Set 0's one trigger record lies over set 1's header, its parameter field on
// set 1's trigger count: each set checks, but resolving set 0 turns that count
// into an address. The fix-up stops there and the image is refused.
TEST_F(ClAnimBinTest, AFixUpWriteIntoALaterSetIsRefused)
{
    AnimWriter writer = AnimWriter::figure();
    std::vector<uint8_t> image = writer.write();
    const uint32_t set0 = writer.mOffsets.at("set0");
    const uint32_t set1 = writer.mOffsets.at("set1");
    constexpr uint32_t scTriggerCount = AnimBin::SetHeader::scNumTriggerFrames;
    constexpr uint32_t scTriggerNodes = AnimBin::SetHeader::scTrigNodeOffset;
    constexpr uint32_t scTriggerData = AnimBin::SetHeader::scTrigDataOffset;
    // Set 1 gets one trigger, its node and record on zeros of its name field
    // (bone 0, no parameters).
    constexpr uint32_t scNameTail = 220;
    // These offsets count from set 1's own header. Node and record may share the same bytes
    // because both are read there as zeros.
    QzImageWrite32(image, set1 + scTriggerCount, 1);
    QzImageWrite32(image, set1 + scTriggerNodes, scNameTail);
    QzImageWrite32(image, set1 + scTriggerData, scNameTail);
    QzImageWrite32(image, set0 + scTriggerCount, 1);
    // The parameter field lies 4 bytes into a trigger record. Starting the record 4 bytes before
    // set 1's trigger count puts that field right on the count; subtracting set0 makes the offset
    // relative to set 0.
    QzImageWrite32(image, set0 + scTriggerData, set1 + scTriggerCount - 4 - set0);
    ClAnimBin* bin = place(image);
    // The image must pass this check, or the refusal below would not show that the fix-up itself
    // noticed the damage.
    ASSERT_TRUE(bin->verifyData(mSize, true)) << lastLogLine();
    ClDevConsole::reset();
    EXPECT_FALSE(bin->prepare(mSize, true));
    // The log names set 1, whose header was overwritten, not set 0, whose record did it.
    EXPECT_EQ(logCount("set 1 at"), 1) << lastLogLine();
}
} // namespace
