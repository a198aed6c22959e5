/*
 * Drives two trigger queues directly and checks how they merge, bound and report what they are
 * given. The segment queue is filled with AddTrigger and drained into a recording callback, so
 * that order and merged masks compare as one list. The frame queue is filled by sampling a short
 * stream of timed nodes over a step and is read through its entries. Both overflow checks count
 * console lines, so the log is reset before them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/IRuvoTriggerCallback.h"
#include "QzEngine/Graphics/Ruvo/SegmentTriggerQueue.h"
#include "QzEngine/Graphics/Ruvo/TriggerQueue.h"
#include "support/LogLines.h"

namespace
{
struct Reports : IRuvoTriggerCallback
{
    void handleAnimTrigger(unsigned int anim, unsigned int mask, TriggerType type, const ClAnimTriggerData*,
                           unsigned int, ClVector3d, int, int, int c) override
    {
        mSeen.push_back({anim, mask, type});
        EXPECT_EQ(c, -1);
    }
    // Holds just the fields the tests compare; the order in mSeen is the order of the callbacks.
    struct Seen
    {
        unsigned int mAnim;
        unsigned int mMask;
        TriggerType mType;
        bool operator==(const Seen& o) const { return mAnim == o.mAnim && mMask == o.mMask && mType == o.mType; }
    };
    std::vector<Seen> mSeen;
};

using Q = SegmentTriggerQueue;
using T = IRuvoTriggerCallback;

TEST(SegmentTriggerQueueTest, MergesBySlotAndAnimation)
{
    const struct
    {
        // Each add is a slot with an animation and a mask. Equal slot and animation join their
        // masks, 1 | 2 = 3; a different slot or animation keeps its own report, and slots 6 and 0
        // yield none.
        std::vector<std::pair<Q::TriggerType, std::pair<unsigned int, unsigned int>>> mAdds;
        std::vector<Reports::Seen> mExpect;
    } cases[] = {
        {{{Q::eStartOfAnimation, {7, 1}}, {Q::eStartOfAnimation, {7, 2}}}, {{7, 3, T::eStartOfAnimation}}},
        {{{Q::eStartOfAnimation, {7, 1}}, {Q::eEndOfAnimation, {7, 1}}},
         {{7, 1, T::eStartOfAnimation}, {7, 1, T::eEndOfAnimation}}},
        {{{Q::eStartOfAnimation, {7, 1}}, {Q::eStartOfAnimation, {8, 2}}},
         {{7, 1, T::eStartOfAnimation}, {8, 2, T::eStartOfAnimation}}},
        {{{static_cast<Q::TriggerType>(6), {7, 1}}, {static_cast<Q::TriggerType>(0), {7, 1}}}, {}},
    };
    for (const auto& c : cases)
    {
        Q queue;
        Reports reports;
        for (const auto& add : c.mAdds)
        {
            queue.AddTrigger(add.first, add.second.first, add.second.second);
        }
        queue.HandleTriggers(&reports);
        EXPECT_EQ(reports.mSeen, c.mExpect);
    }
}

TEST(SegmentTriggerQueueTest, AFullQueueDropsWithALogLine)
{
    ClDevConsole::reset();
    Q queue;
    for (unsigned int anim = 0; anim < 20; ++anim)
    {
        queue.AddTrigger(Q::eEndOfBlend, anim, 1);
    }
    EXPECT_EQ(queue.getCount(), 16u);
    // 20 adds meet 16 places, with one line for each of the 4 dropped.
    EXPECT_EQ(logCount("more than 16 events in one update"), 4);
}

TEST(TriggerQueueTest, FramesInTheStepMergedAndBounded)
{
    ClAnimTriggerNode nodes[2];
    ClAnimTriggerData data[2] = {};
    nodes[0].mTime = 0;
    nodes[0].mBoneIndex = 1;
    nodes[1].mTime = 500;
    nodes[1].mBoneIndex = 2;
    const struct
    {
        // A step takes in its start, so 0 to 16 finds the node at 0. It may also wrap: 990 to 6
        // finds that node again.
        unsigned short mFrom;
        unsigned short mTo;
        bool mReverse;
        int mCount;
    } steps[] = {{0, 16, false, 1},    {990, 6, false, 1},  {490, 506, false, 1},
                 {506, 506, false, 0}, {506, 490, true, 1}, {16, 490, false, 0}};
    for (const auto& s : steps)
    {
        TriggerQueue queue;
        SampleTriggerStream(&queue, s.mFrom, s.mTo, s.mReverse, nodes, data, 2, 3, 1);
        // The same frames under mask 4 must join the entries made under mask 1, leaving the count
        // alone and the mask at 1 | 4 = 5.
        SampleTriggerStream(&queue, s.mFrom, s.mTo, s.mReverse, nodes, data, 2, 3, 4);
        EXPECT_EQ(queue.mCount, s.mCount) << s.mFrom << " " << s.mTo;
        for (int i = 0; i < queue.mCount; ++i)
        {
            EXPECT_EQ(queue.maEntry[i].mSegmentMask, 5u);
        }
    }
    ClDevConsole::reset();
    TriggerQueue full;
    std::vector<ClAnimTriggerNode> many(70);
    std::vector<ClAnimTriggerData> manyData(70);
    for (uint16_t i = 0; i < 70; ++i)
    {
        many[i].mTime = i;
        many[i].mBoneIndex = 0;
    }
    SampleTriggerStream(&full, 0, 100, false, many.data(), manyData.data(), 70, 1, 1);
    EXPECT_EQ(full.mCount, 64);
    EXPECT_EQ(logCount("more than 64 trigger frames"), 6);
}
} // namespace
