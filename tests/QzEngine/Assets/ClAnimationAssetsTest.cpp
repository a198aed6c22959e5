/*
 * Loads AnimationList and Animation images from wads on a test disc and checks that broken ones
 * are refused and that a set takes its key data from the collection it names. The fixture's load
 * swaps in a new one-asset wad per call, so a pointer from one load must not be used after the
 * next. The collection test builds its own wad, because it needs an AssetMap beside the key data
 * and the list.
 */
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "QzEngine/Assets/ClAnimationAsset.h"
#include "QzEngine/Assets/ClAnimationListAsset.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "support/AnimWriter.h"
#include "support/ImageBytes.h"
#include "support/LogLines.h"

namespace
{
class ClAnimationAssetsTest : public AssetFixture
{
};

TEST_F(ClAnimationAssetsTest, AnAnimationListIsCheckedThenResolved)
{
    const ClAnimationListAsset* list = load<ClAnimationListAsset>("AnimationList", AnimWriter::figure().write(false));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->getData(), nullptr);
    // Key data come from collections this wad does not have: no length.
    EXPECT_EQ(list->getData()->getEndTime(0, 0), 0);
    EXPECT_EQ(list->getData()->getNumBones(), 5u);

    std::vector<uint8_t> bad = AnimWriter::figure().write(false);
    // The 16-bit word at byte 4 is the version, so 9 in place of 10 must stop the load.
    QzImageWrite16(bad, 4, 9);
    const ClAnimationListAsset* refused = load<ClAnimationListAsset>("AnimationList", bad);
    // Either outcome counts as refused: no asset at all, or an asset whose data pointer stayed
    // null.
    EXPECT_TRUE(!refused || !refused->getData());
    EXPECT_EQ(logCount("ClAnimBin: {rERROR}: version 9, not 10"), 1);
}

TEST_F(ClAnimationAssetsTest, KeyDataComeFromTheCollectionTheSetNames)
{
    AnimWriter writer = AnimWriter::figure();
    AnimWriter::Anim keyed;
    keyed.mEndTime = 1234;
    keyed.mKeys[0].mTranslations = {{0, ClVector3d(0, 0, 0)}, {1000, ClVector3d(0, 8, 0)}};
    keyed.mCollection = "WalkKeys";
    const uint32_t id = writer.addAnim(keyed);
    mDisc.addFile(
        "ww/Wads/Keyed.wad",
        WadWriter()
            .add("keys", "Animation", AnimWriter::keyData(keyed, 5), 32)
            .add("map", "AssetMap", AssetMapWriter().addCollection("WalkKeys", "Animation", {{"anim", "keys"}}).write())
            .add("list", "AnimationList", writer.write(false), 32)
            .writeInline());
    ASSERT_TRUE(QzAssetRepository::loadWad("Keyed"));
    const auto* list = dynamic_cast<ClAnimationListAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("list")));
    ASSERT_TRUE(list && list->getData());
    EXPECT_EQ(list->getData()->getEndTime(id, 0), 1234);
    EXPECT_NE(list->getData()->getAnimBoneHeader(id, 0, 0), nullptr);
    EXPECT_EQ(list->getData()->getEndTime(0, 0), 0); // the walk names no collection
    // TearDown unloads just the wad named in mWad, which load sets, so this one is unloaded here.
    QzAssetRepository::unloadWad("Keyed");
}

TEST_F(ClAnimationAssetsTest, KeyDataAreCheckedWhenSpawned)
{
    AnimWriter::Anim anim;
    anim.mKeys[1].mRotations = {{0, ClQuaternion::scmIdentity}, {10, ClQuaternion::scmIdentity}};
    std::vector<uint8_t> keys = AnimWriter::keyData(anim, 3);
    const ClAnimationAsset* asset = load<ClAnimationAsset>("Animation", keys);
    ASSERT_NE(asset, nullptr);
    EXPECT_NE(asset->getHeader(), nullptr);
    QzImageWrite32(keys, 28 + 4, 0x7FFFFFF0); // bone 1's keys outside
    EXPECT_EQ(load<ClAnimationAsset>("Animation", keys), nullptr);
    // One line in total, so the first, intact load logged nothing.
    EXPECT_EQ(logCount("key data of"), 1);
}
} // namespace
