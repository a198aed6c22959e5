/*
 * Checks an animation binary, resolves its references in place and then serves lookups into it.
 * ClAnimBin::prepare runs verifyData over the raw offsets, then correctPointers, verifyData again
 * and verifyPointers. The hierarchy is checked ahead of the animation sets, because it supplies
 * the bone count their triggers are tested against. The getters add up offsets with few tests of
 * their own and depend on prepare having succeeded. Offsets inside a set or the skeleton data
 * count from that part or a table within it, while those in the batch header and its animation
 * table count from the start of the binary.
 */
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAnimationAsset.h"
#include "QzEngine/Game/Physics/ClSimulationHeader.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClImageCheck.h"

namespace
{
// Marks an animation without mood variants in the mood table; other values there must be below
// mNumMoodModifiedAnims.
constexpr uint32_t scNoMoodIndex = 0xFFFFFFFFu;

// The checks of one image, with its bone count once known. Trigger parameters
// are resolved one set at a time, so their references are read as either kind.
struct ClAnimBinCheck
{
    // These checks write nothing, so the const_cast only satisfies the view's constructor. No
    // spans are passed, so ranges are tested but overlaps are not recorded.
    ClAnimBinCheck(const uint8_t* base, uint32_t size)
        : mpBase(base), mSize(size),
          mCheck(ClImageView(const_cast<uint8_t*>(base), size, "ClAnimBin"), nullptr, QzToAddress(base)),
          mView(mCheck.view())
    {
    }

    const uint8_t* mpBase;
    uint32_t mSize;
    ClImageCheck mCheck;
    const ClImageView& mView;
    // Stays 0 until hierarchy has run; until then boneOk refuses every bone.
    uint32_t mNumBones = 0;

    // Reads without a test: the caller must have passed the four bytes through fits first.
    uint32_t word(uint32_t offset) const { return QzReadBE32(mpBase + offset); }
    // Takes 64-bit values so that the sum of two 32-bit offsets, or a count times a record size,
    // cannot wrap into a small number that seems to fit.
    bool fits(uint64_t offset, uint64_t bytes) const { return mCheck.inside(offset, bytes, 1); }
    bool boneOk(uint32_t bone) const { return bone < mNumBones; }

    bool set(uint32_t offset, bool inlineData) const;
    bool hierarchy(uint32_t offset);
    bool skeleton(uint32_t offset) const;
    bool slots(uint32_t skeleton, const ClSkeletonDataHeader& header) const;
    bool simulations(uint32_t block) const;
};

// Needs the bone count, so hierarchy must have succeeded. It runs before and after correctPointers
// and therefore meets trigger parameters as offsets first and as addresses later. The tests stop
// at the first failure.
bool ClAnimBinCheck::set(uint32_t offset, bool inlineData) const
{
    if (!fits(offset, sizeof(ClAnimSetHeader)))
    {
        return mView.fail("animation set at 0x%x does not fit in %u bytes", offset, mSize);
    }
    const ClAnimSetHeader& set = *reinterpret_cast<const ClAnimSetHeader*>(mpBase + offset);
    const uint32_t triggers = set.mNumTriggerFrames.get();
    const uint64_t nodes = uint64_t(offset) + set.mTrigNodeOffset.get();
    const uint64_t data = uint64_t(offset) + set.mTrigDataOffset.get();
    // Nodes and data are parallel arrays with one entry each per trigger. With no triggers their
    // offsets are not tested, and correctPointers likewise reads the data offset only when there
    // are some.
    if (triggers > 0xFFFF || (triggers && (!fits(nodes, uint64_t(triggers) * sizeof(ClAnimTriggerNode)) ||
                                           !fits(data, uint64_t(triggers) * sizeof(ClAnimTriggerData)))))
    {
        return mView.fail("animation set at 0x%x: %u trigger frames do not fit", offset, triggers);
    }
    for (uint32_t i = 0; i < triggers; ++i)
    {
        const ClAnimTriggerNode& node = reinterpret_cast<const ClAnimTriggerNode*>(mpBase + nodes)[i];
        const ClAnimTriggerData& record = reinterpret_cast<const ClAnimTriggerData*>(mpBase + data)[i];
        const uint32_t params = record.mpTriggerParams.raw();
        if (!boneOk(node.mBoneIndex.get()))
        {
            return mView.fail("animation set at 0x%x: trigger %u names bone %u of %u", offset, i, node.mBoneIndex.get(),
                              mNumBones);
        }
        // A parameter offset counts from the start of the trigger data, not from its own record; 0
        // means no parameters.
        if (params && !fits(mCheck.offset(params, uint32_t(data)), sizeof(ClTriggerParams)))
        {
            return mView.fail("animation set at 0x%x: parameters of trigger %u at 0x%x lie outside", offset, i, params);
        }
    }
    const uint32_t sounds = set.mNumSoundTrigs.get();
    const uint64_t table = uint64_t(offset) + set.mSoundTrigOffset.get();
    if (sounds && !fits(table, uint64_t(sounds) * 4))
    {
        return mView.fail("animation set at 0x%x: %u sound triggers do not fit", offset, sounds);
    }
    for (uint32_t i = 0; i < sounds; ++i)
    {
        // Entries count from the sound table itself: with the table at 0x200, an entry of 0x10
        // names a record at 0x210.
        if (!fits(table + word(uint32_t(table) + 4 * i), sizeof(ClSoundTrigHeader)))
        {
            return mView.fail("animation set at 0x%x: sound trigger %u lies outside", offset, i);
        }
    }
    // An inline set whose end of data is 0 carries no key data of its own.
    if (inlineData && set.mEndOfData.get() != 0)
    {
        const uint64_t keys = uint64_t(offset) + set.mEndOfData.get();
        if (keys >= mSize || !reinterpret_cast<const ClAnimDataHeader*>(mpBase + keys)->verify(mSize - uint32_t(keys)))
        {
            return mView.fail("animation set at 0x%x: its key data at 0x%llx are not whole", offset,
                              static_cast<unsigned long long>(keys));
        }
    }
    return true;
}

// Finds the bone count that the other bone tests use, then goes on to the skeleton data, whose
// offset counts from this header.
bool ClAnimBinCheck::hierarchy(uint32_t offset)
{
    if (!fits(offset, sizeof(ClHierarchyDataHeader)))
    {
        return mView.fail("hierarchy header at 0x%x lies outside", offset);
    }
    const ClHierarchyDataHeader& header = *reinterpret_cast<const ClHierarchyDataHeader*>(mpBase + offset);
    const uint32_t bones = header.mNumBones.get();
    const uint64_t list = uint64_t(offset) + header.mBoneListOffset.get();
    const uint64_t parents = uint64_t(offset) + header.mParentListOffset.get();
    if (bones == 0 || bones > ClAnimBin::scMaxBones)
    {
        return mView.fail("%u bones (1 to %u)", bones, ClAnimBin::scMaxBones);
    }
    if (!fits(list, uint64_t(bones) * sizeof(ClHierNode)) || !fits(parents, bones))
    {
        return mView.fail("bone list or parent list of %u bones lies outside", bones);
    }
    // Parents come before children, so one forward walk over the bones finds each parent already
    // done: bone 3 may hold 0 to 3, which is the root or bones 0 to 2.
    for (uint32_t b = 0; b < bones; ++b)
    {
        // 0 is the root matrix, p is bone p - 1: it must come before b.
        if (mpBase[parents + b] > b)
        {
            return mView.fail("bone %u hangs from bone %d, which does not precede it", b, mpBase[parents + b] - 1);
        }
    }
    // Set only once the lists have passed, and before skeleton, which tests slot and box bones
    // against it.
    mNumBones = bones;
    const uint64_t skeletonAt = uint64_t(offset) + header.mSkeletonDataOffset.get();
    return skeletonAt <= mSize ? skeleton(uint32_t(skeletonAt)) : mView.fail("skeleton data lie outside");
}

// A slot leads through two steps: an entry in the table, then a record of a count and that many
// bone numbers. With the table at 0x500, an entry of 0x20 puts the count at 0x520 and the first
// bone at 0x524. An entry of 0 is an empty slot.
bool ClAnimBinCheck::slots(uint32_t skeleton, const ClSkeletonDataHeader& header) const
{
    const uint32_t count = header.mNumBoneSlots.get();
    const uint64_t table = uint64_t(skeleton) + header.mBoneSlotOffset.get();
    if (count && !fits(table, uint64_t(count) * 4))
    {
        return mView.fail("%u bone slots do not fit", count);
    }
    for (uint32_t s = 0; s < count; ++s)
    {
        const uint32_t entry = word(uint32_t(table) + 4 * s);
        if (!entry)
        {
            continue;
        }
        const uint64_t record = table + entry;
        if (!fits(record, 4) || !fits(record + 4, uint64_t(word(uint32_t(record))) * 4))
        {
            return mView.fail("bone slot %u at 0x%llx lies outside", s, static_cast<unsigned long long>(record));
        }
        for (uint32_t i = 0; i < word(uint32_t(record)); ++i)
        {
            const uint32_t bone = word(uint32_t(record) + 4 + 4 * i);
            if (bone != ClAnimBin::scNoBone && !boneOk(bone))
            {
                return mView.fail("bone slot %u names bone %u of %u", s, bone, mNumBones);
            }
        }
    }
    return true;
}

// The block is a count followed by that many offsets, each counted from the block.
bool ClAnimBinCheck::simulations(uint32_t block) const
{
    if (!fits(block, 4) || !fits(uint64_t(block) + 4, uint64_t(word(block)) * 4))
    {
        return mView.fail("simulation block at 0x%x lies outside", block);
    }
    for (uint32_t i = 0; i < word(block); ++i)
    {
        const uint64_t at = uint64_t(block) + word(block + 4 + 4 * i);
        if (!fits(at, sizeof(ClSimulationHeader)))
        {
            return mView.fail("simulation record %u lies outside", i);
        }
        // Character records: their points, constraints, spheres, cuts and
        // strings, inside the data the simulations are handed.
        const uint32_t end = reinterpret_cast<const ClAnimBatchHeader*>(mpBase)->mEndOfData.get();
        // Each record is given everything up to the end of data, the same range
        // getDataForNthSimulation reports to its caller. verifyData has compared mEndOfData with
        // the size before this is reached.
        ClSimulationLayout layout;
        if (at >= end ||
            !ClSimulationLayout::locate(ClImageView(const_cast<uint8_t*>(mpBase) + at, end - uint32_t(at), "ClAnimBin",
                                                    mView.file(), mView.fileOffset() + uint32_t(at)),
                                        true, layout))
        {
            return mView.fail("simulation record %u refused", i);
        }
    }
    return true;
}

// Attack, head-tracking, leg and simulation parts are optional and skipped when their offset is 0,
// while at least one segment and one level of detail are required. Offsets in the header count
// from the skeleton data.
bool ClAnimBinCheck::skeleton(uint32_t offset) const
{
    if (!fits(offset, sizeof(ClSkeletonDataHeader)))
    {
        return mView.fail("skeleton data at 0x%x lie outside", offset);
    }
    const ClSkeletonDataHeader& header = *reinterpret_cast<const ClSkeletonDataHeader*>(mpBase + offset);
    if (!slots(offset, header))
    {
        return false;
    }
    // Only the low 16 bits are taken as the count; getOrientedBBoxArray masks in the same way.
    const uint32_t boxes = header.mNumOrientedBBoxes.get() & 0xFFFF;
    const uint64_t boxAt = uint64_t(offset) + header.mOrientedBBoxOffset.get();
    if (boxes && !fits(boxAt, uint64_t(boxes) * sizeof(ClOrientedBBox)))
    {
        return mView.fail("%u oriented boxes do not fit", boxes);
    }
    for (uint32_t i = 0; i < boxes; ++i)
    {
        const uint32_t bone = reinterpret_cast<const ClOrientedBBox*>(mpBase + boxAt)[i].mBoneIndex.get();
        if (!boneOk(bone))
        {
            return mView.fail("oriented box %u names bone %u of %u", i, bone, mNumBones);
        }
    }
    if (header.mAttackOffset.get())
    {
        const uint64_t block = uint64_t(offset) + header.mAttackOffset.get();
        // The block begins with an offset to the record, counted from the block; 0 means there is
        // none, and getAttackInfo then gives null.
        if (!fits(block, 4) || (word(uint32_t(block)) && !fits(block + word(uint32_t(block)), sizeof(ClAttackInfo))))
        {
            return mView.fail("attack block at 0x%llx lies outside", static_cast<unsigned long long>(block));
        }
    }
    if (header.mHeadTrackingOffset.get() &&
        !fits(uint64_t(offset) + header.mHeadTrackingOffset.get(), sizeof(ClHeadTrackingInfo)))
    {
        return mView.fail("head-tracking record lies outside");
    }
    const uint32_t segments = header.mNumSegments.get();
    const uint64_t segmentAt = uint64_t(offset) + header.mSegmentOffset.get();
    if (segments == 0 || segments > ClAnimBin::scMaxSegments ||
        !fits(segmentAt, uint64_t(segments) * sizeof(ClSegmentInfo)))
    {
        return mView.fail("%u body segments (1 to %u) do not fit", segments, ClAnimBin::scMaxSegments);
    }
    bool rooted = false;
    for (uint32_t s = 0; s < segments; ++s)
    {
        rooted = rooted || reinterpret_cast<const ClSegmentInfo*>(mpBase + segmentAt)[s].mBoneMask.has(0);
    }
    if (!rooted)
    {
        return mView.fail("no body segment holds bone 0");
    }
    const uint32_t lods = header.mNumLODs.get();
    if (lods == 0 || !fits(uint64_t(offset) + header.mLODOffset.get(), uint64_t(lods) * sizeof(ClLODInfo)))
    {
        return mView.fail("%u levels of detail (at least 1) do not fit", lods);
    }
    if (header.mIKOffset.get())
    {
        const uint64_t block = uint64_t(offset) + header.mIKOffset.get();
        // One byte is enough to test: ClIKInfo::getNumLegs reads just that byte at the offset it
        // finds.
        if (!fits(block, 4) || (word(uint32_t(block)) && !fits(block + word(uint32_t(block)), 1)))
        {
            return mView.fail("leg block at 0x%llx lies outside", static_cast<unsigned long long>(block));
        }
    }
    if (header.mSimulationOffset.get())
    {
        const uint64_t block = uint64_t(offset) + header.mSimulationOffset.get();
        if (block >= mSize || !simulations(uint32_t(block)))
        {
            return block >= mSize ? mView.fail("simulation block lies outside") : false;
        }
    }
    return true;
}
} // namespace

void ClMatrixBE::get(ClMatrix& out) const
{
    for (int i = 0; i < 16; ++i)
    {
        out.m[i] = m[i].get();
    }
}

// Gives null for a bone out of range and for one without keys, whose table entry is 0. The table
// and its entries both count from this header.
const ClAnimBoneQuatHeader* ClAnimDataHeader::getBoneHeader(unsigned int bone) const
{
    if (bone >= mNumBones.get())
    {
        return nullptr;
    }
    const uint8_t* base = reinterpret_cast<const uint8_t*>(this);
    const uint32_t offset = QzReadBE32(base + mBoneOffset.get() + 4 * bone);
    return offset ? reinterpret_cast<const ClAnimBoneQuatHeader*>(base + offset) : nullptr;
}

// Checks one block of key data by itself: its offsets count from this header, so the check is
// built on this address with the bytes left. The end time must fit a signed int, because
// getEndTime casts it and uses -1 for a missing set.
bool ClAnimDataHeader::verify(uint32_t size) const
{
    // The morph animations are found within the end of data.
    if (size < sizeof(ClAnimDataHeader) || mEndTime.get() > 0x7FFFFFFFu || mEndOfData.get() > size)
    {
        return false;
    }
    const uint32_t bones = mNumBones.get();
    const ClAnimBinCheck check(reinterpret_cast<const uint8_t*>(this), size);
    if (bones && !check.fits(mBoneOffset.get(), uint64_t(bones) * 4))
    {
        return false;
    }
    const uint8_t* base = reinterpret_cast<const uint8_t*>(this);
    for (uint32_t b = 0; b < bones; ++b)
    {
        const uint32_t offset = QzReadBE32(base + mBoneOffset.get() + 4 * b);
        if (!offset)
        {
            continue;
        }
        if (!check.fits(offset, sizeof(ClAnimBoneHeader)))
        {
            return false;
        }
        const ClAnimBoneHeader& header = *reinterpret_cast<const ClAnimBoneHeader*>(base + offset);
        // Each rotation or translation key takes 8 bytes: 10 and 4 of them need 112 bytes behind
        // the bone header. The sum is made in 64 bits.
        const uint64_t keys = uint64_t(header.mNumQuatFrames) + header.mNumTransFrames;
        if (!check.fits(uint64_t(offset) + sizeof(ClAnimBoneHeader), keys * 8))
        {
            return false;
        }
    }
    return true;
}

// Reads the single byte as signed. An offset of 0 gives 0 legs.
int ClIKInfo::getNumLegs() const
{
    const uint32_t offset = mLegCountOffset.get();
    return offset ? static_cast<int8_t>(reinterpret_cast<const uint8_t*>(this)[offset]) : 0;
}

const void* ClMorphAnimHeader::getMorphTargets() const
{
    return mTargetOffset.get() ? reinterpret_cast<const uint8_t*>(this) + mTargetOffset.get() : nullptr;
}

// The table holds one set per animation, then one block of variants for each mood after the first.
// With 100 animations, 3 moods and 20 modified animations that is 100 + 2 * 20 = 140 entries.
uint32_t ClAnimBin::setCount() const
{
    const uint32_t moods = mHeader.mNumMoodIds.get();
    return mHeader.mNumAnimIds.get() + (moods > 1 ? (moods - 1) * mHeader.mNumMoodModifiedAnims.get() : 0);
}

// Does not test the entry, which has to be below setCount; an empty entry gives null.
const ClAnimSetHeader* ClAnimBin::setAt(uint32_t entry) const
{
    const uint32_t offset = word(mHeader.mAnimationOffset.get() + 4 * entry);
    return offset ? reinterpret_cast<const ClAnimSetHeader*>(bytes() + offset) : nullptr;
}

// Leaves the image unchanged, so prepare can run it on both sides of the fix-up. Size, tag and
// version come first, as the rest of the header can be relied on only once they hold.
bool ClAnimBin::verifyData(uint32_t size, bool inlineData) const
{
    ClAnimBinCheck check(bytes(), size);
    if (size < sizeof(ClAnimBatchHeader) || !QzHasTag(mHeader.maMagic, "aniz"))
    {
        return check.mView.fail("not an animation binary");
    }
    if (mHeader.mVersion.get() != ClAnimBatchHeader::scVersion)
    {
        return check.mView.fail("version %u, not %u", mHeader.mVersion.get(), ClAnimBatchHeader::scVersion);
    }
    if (mHeader.mEndOfData.get() > size)
    {
        return check.mView.fail("end of data 0x%x past the %u bytes", mHeader.mEndOfData.get(), size);
    }
    const uint32_t anims = mHeader.mNumAnimIds.get();
    const uint32_t sets = setCount();
    const uint32_t moodTable = mHeader.mMoodModifiedAnimOffset.get();
    if (!check.fits(mHeader.mAnimationOffset.get(), uint64_t(sets) * 4) || !check.fits(moodTable, uint64_t(anims) * 4))
    {
        return check.mView.fail("animation table of %u sets or mood table of %u animations lies outside", sets, anims);
    }
    for (uint32_t a = 0; a < anims; ++a)
    {
        // An index below the modified count keeps each variant entry that getAnimSetHeader
        // computes within its own mood's block of the table.
        const uint32_t k = word(moodTable + 4 * a);
        if (k != scNoMoodIndex && k >= mHeader.mNumMoodModifiedAnims.get())
        {
            return check.mView.fail("animation %u has mood index %u of %u", a, k, mHeader.mNumMoodModifiedAnims.get());
        }
    }
    if (!check.hierarchy(mHeader.mHierarchyOffset.get()))
    {
        return false;
    }
    for (uint32_t e = 0; e < sets; ++e)
    {
        const uint32_t offset = word(mHeader.mAnimationOffset.get() + 4 * e);
        if (offset && !check.set(offset, inlineData))
        {
            return false;
        }
    }
    return true;
}

// Key data either follow the set itself, mEndOfData bytes on, or come from the "anim" asset of the
// collection the set names. Null is a valid answer in both cases: no inline data, or a collection
// or asset that is not found.
const ClAnimDataHeader* ClAnimBin::findAnimData(const ClAnimSetHeader* set, bool inlineData) const
{
    if (inlineData)
    {
        const uint32_t keys = set->mEndOfData.get();
        return keys ? reinterpret_cast<const ClAnimDataHeader*>(reinterpret_cast<const uint8_t*>(set) + keys) : nullptr;
    }
    const ClAssetCollection* collection =
        QzAssetRepository::getAssetCollection(static_cast<SYMBOL>(set->mAnimDataAssetContSymbol.get()));
    const ClAnimationAsset* asset =
        collection ? dynamic_cast<const ClAnimationAsset*>(collection->findAsset(QzMakeSymbol("anim"))) : nullptr;
    return asset ? static_cast<const ClAnimDataHeader*>(asset->getHeader()) : nullptr;
}

bool ClAnimBin::correctPointers(uint32_t size, bool inlineData)
{
    // Every set the table names is resolved, variants of animations without a
    // base set too: getAnimSetHeader can hand those out. A write may land in a
    // set or in the table read after it (the check after the fix-up refuses
    // such an image), so each set is placed again on the bytes as they are now
    // and its trigger count is read once.
    const uint32_t sets = setCount();
    const ClAnimBinCheck check(bytes(), size);
    const uint32_t table = mHeader.mAnimationOffset.get();
    if (!check.fits(table, uint64_t(sets) * 4))
    {
        ClDevConsole::printf("ClAnimBin: {rERROR}: the animation table lies outside\n");
        return false;
    }
    for (uint32_t e = 0; e < sets; ++e)
    {
        const uint32_t offset = word(table + 4 * e);
        if (!offset)
        {
            continue;
        }
        auto* set = reinterpret_cast<ClAnimSetHeader*>(const_cast<uint8_t*>(bytes()) + offset);
        const bool inside = check.fits(offset, sizeof(ClAnimSetHeader));
        const uint32_t triggers = inside ? set->mNumTriggerFrames.get() : 0;
        const uint64_t data = uint64_t(offset) + (triggers ? set->mTrigDataOffset.get() : 0);
        if (!inside || !check.fits(data, uint64_t(triggers) * sizeof(ClAnimTriggerData)))
        {
            ClDevConsole::printf("ClAnimBin: {rERROR}: set %u at 0x%x was moved by the fix-up of another\n", e, offset);
            // Sets resolved before this one stay changed when the fix-up stops here.
            return false;
        }
        auto* record = reinterpret_cast<ClAnimTriggerData*>(const_cast<uint8_t*>(bytes()) + data);
        const QzAddress block = QzToAddress(record);
        for (uint32_t i = 0; i < triggers; ++i)
        {
            // An offset is resolved once; a second pass finds an address.
            if (!ClImageCheck::isAddress(record[i].mpTriggerParams.raw()))
            {
                record[i].mpTriggerParams.relocate(block);
            }
        }
        // Done for each set even when the result is null, so verifyPointers can later compare the
        // field with a fresh lookup.
        set->mpAnimData.set(findAnimData(set, inlineData));
    }
    return true;
}

// Looks up the key data of every set again and compares addresses, so it must run after
// correctPointers with the same inlineData and with the same assets loaded.
bool ClAnimBin::verifyPointers(bool inlineData) const
{
    const uint32_t sets = setCount();
    for (uint32_t e = 0; e < sets; ++e)
    {
        const ClAnimSetHeader* set = setAt(e);
        if (set && set->mpAnimData.raw() != QzToAddress(findAnimData(set, inlineData)))
        {
            ClDevConsole::printf("ClAnimBin: {rERROR}: the key data reference of set %u was overwritten\n", e);
            return false;
        }
    }
    return true;
}

bool ClAnimBin::prepare(uint32_t size, bool inlineData)
{
    // The check after resolving makes sure no reference landed inside another
    // record.
    return verifyData(size, inlineData) && correctPointers(size, inlineData) && verifyData(size, inlineData) &&
           verifyPointers(inlineData);
}

// Falls back step by step: the mood's variant, the animation's own set, then set 0. A mood of 0 or
// one too high takes the animation's own set. Null comes back only for an animation number out of
// range or when set 0 is missing too; animExistsForModel tells whether the animation has a set of
// its own.
const ClAnimSetHeader* ClAnimBin::getAnimSetHeader(unsigned int anim, unsigned int mood) const
{
    const uint32_t anims = mHeader.mNumAnimIds.get();
    if (anim >= anims)
    {
        return nullptr;
    }
    const ClAnimSetHeader* chosen = setAt(anim);
    if (mood != 0 && mood < mHeader.mNumMoodIds.get())
    {
        const uint32_t k = word(mHeader.mMoodModifiedAnimOffset.get() + 4 * anim);
        if (k != scNoMoodIndex)
        {
            // With 100 animations and 20 modified ones, mood 2 and k 5 give entry 100 + 1 * 20 + 5
            // = 125.
            const ClAnimSetHeader* variant = setAt(anims + (mood - 1) * mHeader.mNumMoodModifiedAnims.get() + k);
            chosen = variant ? variant : chosen;
        }
    }
    return chosen ? chosen : setAt(0);
}

bool ClAnimBin::animExistsForModel(unsigned int anim) const
{
    return anim < mHeader.mNumAnimIds.get() && setAt(anim) != nullptr;
}

// Turns the stored address back into a pointer, so it works only on sets that correctPointers has
// been through.
const ClAnimDataHeader* ClAnimBin::getAnimData(const ClAnimSetHeader* set)
{
    return set ? static_cast<const ClAnimDataHeader*>(QzFromAddress(set->mpAnimData.raw(), sizeof(ClAnimDataHeader)))
               : nullptr;
}

// Gives -1 when there is no set and 0 when the set has no key data, so callers can tell the two
// apart.
int ClAnimBin::getEndTime(unsigned int anim, unsigned int mood) const
{
    const ClAnimSetHeader* set = getAnimSetHeader(anim, mood);
    if (!set)
    {
        return -1;
    }
    const ClAnimDataHeader* data = getAnimData(set);
    return data ? static_cast<int>(data->mEndTime.get()) : 0;
}

const ClAnimBoneQuatHeader* ClAnimBin::getAnimBoneHeader(unsigned int anim, unsigned int mood, unsigned int bone) const
{
    const ClAnimDataHeader* data = getAnimData(getAnimSetHeader(anim, mood));
    return data ? data->getBoneHeader(bone) : nullptr;
}

const ClSoundTrigHeader* ClAnimBin::getSoundTrigHeader(unsigned int anim, unsigned int mood, unsigned int i) const
{
    const ClAnimSetHeader* set = getAnimSetHeader(anim, mood);
    if (!set || i >= set->mNumSoundTrigs.get())
    {
        return nullptr;
    }
    const uint8_t* table = reinterpret_cast<const uint8_t*>(set) + set->mSoundTrigOffset.get();
    return reinterpret_cast<const ClSoundTrigHeader*>(table + QzReadBE32(table + 4 * i));
}

// This and the next getters read the hierarchy header by byte position: bone count at 8, then the
// offsets of the bone list at 12, the parent list at 16 and the skeleton data at 20, each counted
// from the header.
unsigned int ClAnimBin::getNumBones() const
{
    return word(mHeader.mHierarchyOffset.get() + 8);
}

const ClHierNode* ClAnimBin::getBoneList() const
{
    const uint32_t h = mHeader.mHierarchyOffset.get();
    return reinterpret_cast<const ClHierNode*>(bytes() + h + word(h + 12));
}

const uint8_t* ClAnimBin::getParentList() const
{
    const uint32_t h = mHeader.mHierarchyOffset.get();
    return bytes() + h + word(h + 16);
}

// Counts from the start of the binary and is the base of the skeleton offsets used below.
uint32_t ClAnimBin::skeletonOffset() const
{
    const uint32_t h = mHeader.mHierarchyOffset.get();
    return h + word(h + 20);
}

const ClSkeletonDataHeader* ClAnimBin::getSkeletonDataHeader() const
{
    return reinterpret_cast<const ClSkeletonDataHeader*>(bytes() + skeletonOffset());
}

// The two null results differ: an empty slot sets count to 0, while a slot out of range leaves
// count untouched, so test the pointer first.
const QzBE<uint32_t>* ClAnimBin::getBoneIndex(unsigned int slot, unsigned int& count) const
{
    const ClSkeletonDataHeader* skeleton = getSkeletonDataHeader();
    if (slot >= skeleton->mNumBoneSlots.get())
    {
        return nullptr;
    }
    const uint32_t table = skeletonOffset() + skeleton->mBoneSlotOffset.get();
    const uint32_t entry = word(table + 4 * slot);
    if (!entry)
    {
        count = 0;
        return nullptr;
    }
    count = word(table + entry);
    return reinterpret_cast<const QzBE<uint32_t>*>(bytes() + table + entry + 4);
}

// count starts at 0 because getBoneIndex may leave it alone. Gives -1 for a missing or empty slot.
int ClAnimBin::getFirstBone(unsigned int slot) const
{
    unsigned int count = 0;
    const QzBE<uint32_t>* bones = getBoneIndex(slot, count);
    return bones && count ? static_cast<int>(bones[0].get()) : -1;
}

const ClOrientedBBox* ClAnimBin::getOrientedBBoxArray(unsigned short& count) const
{
    const ClSkeletonDataHeader* skeleton = getSkeletonDataHeader();
    count = static_cast<unsigned short>(skeleton->mNumOrientedBBoxes.get() & 0xFFFF);
    return count ? reinterpret_cast<const ClOrientedBBox*>(bytes() + skeletonOffset() +
                                                           skeleton->mOrientedBBoxOffset.get())
                 : nullptr;
}

// Follows two offsets: with the skeleton at 0x1000, a block at 0x80 and 0x10 in its first word,
// the record is at 0x1090.
const ClAttackInfo* ClAnimBin::getAttackInfo() const
{
    const uint32_t block = getSkeletonDataHeader()->mAttackOffset.get();
    if (!block || !word(skeletonOffset() + block))
    {
        return nullptr;
    }
    return reinterpret_cast<const ClAttackInfo*>(bytes() + skeletonOffset() + block + word(skeletonOffset() + block));
}

const ClHeadTrackingInfo* ClAnimBin::getHeadTrackingInfo() const
{
    const uint32_t offset = getSkeletonDataHeader()->mHeadTrackingOffset.get();
    return offset ? reinterpret_cast<const ClHeadTrackingInfo*>(bytes() + skeletonOffset() + offset) : nullptr;
}

const ClIKInfo* ClAnimBin::getIKInfo() const
{
    const uint32_t offset = getSkeletonDataHeader()->mIKOffset.get();
    return offset ? reinterpret_cast<const ClIKInfo*>(bytes() + skeletonOffset() + offset) : nullptr;
}

unsigned int ClAnimBin::getNumSegments() const
{
    return getSkeletonDataHeader()->mNumSegments.get();
}

const ClSegmentInfo* ClAnimBin::getSegmentInfo(unsigned int i) const
{
    return i < getNumSegments() ? reinterpret_cast<const ClSegmentInfo*>(
                                      bytes() + skeletonOffset() + getSkeletonDataHeader()->mSegmentOffset.get()) +
                                      i
                                : nullptr;
}

unsigned int ClAnimBin::getNumLevelsOfDetail() const
{
    return getSkeletonDataHeader()->mNumLODs.get();
}

const ClLODInfo* ClAnimBin::getLODInfo(unsigned int i) const
{
    return i < getNumLevelsOfDetail() ? reinterpret_cast<const ClLODInfo*>(bytes() + skeletonOffset() +
                                                                           getSkeletonDataHeader()->mLODOffset.get()) +
                                            i
                                      : nullptr;
}

unsigned int ClAnimBin::getCharacterSimulationDataCount() const
{
    const uint32_t block = getSkeletonDataHeader()->mSimulationOffset.get();
    return block ? word(skeletonOffset() + block) : 0;
}

// A negative n is refused before the cast would make it a large number. size, if asked for, is the
// distance to the end of data, not the record's own length: an end of 0x9000 and a record at
// 0x8400 give 0xC00.
const ClSimulationHeader* ClAnimBin::getDataForNthSimulation(int n, uint32_t* size) const
{
    if (n < 0 || static_cast<unsigned int>(n) >= getCharacterSimulationDataCount())
    {
        return nullptr;
    }
    const uint32_t block = skeletonOffset() + getSkeletonDataHeader()->mSimulationOffset.get();
    const uint32_t at = block + word(block + 4 + 4 * uint32_t(n));
    if (size != nullptr)
    {
        *size = mHeader.mEndOfData.get() - at;
    }
    return reinterpret_cast<const ClSimulationHeader*>(bytes() + at);
}

// The 16-bit values stand right behind the skeleton header, so type 3 is read 6 bytes past it.
// This lookup uses no count; the end of data is its only upper bound. The value is signed, so a
// stored 0xFFFF gives the same -1 as a type out of range.
int ClAnimBin::getGroundPfx(int groundType) const
{
    const uint64_t at = uint64_t(skeletonOffset()) + sizeof(ClSkeletonDataHeader) + 2 * uint64_t(groundType);
    if (groundType < 0 || at + 2 > mHeader.mEndOfData.get())
    {
        return -1;
    }
    return static_cast<int16_t>(QzReadBE16(bytes() + at));
}
