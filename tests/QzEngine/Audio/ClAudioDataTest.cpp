/*
 * Checks how listener and 3D cue settings travel through ClAudio and ClAudioData into the virtual
 * machine's parameter record, and from there into the priority of a cue's voice. The first three
 * tests stop at stored values or a filled record; the last one ticks a real cue and reads the
 * result from its machine voice. The listener is static state shared by the tests, so the fixture
 * resets it before and after each one, while the base fixture is set up first and torn down last.
 */
#include <gtest/gtest.h>

#include <array>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioCue.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioVoice.h"
#include "QzEngine/Audio/ClAudioWaveCue.h"
#include "QzMath/ClMatrix.h"
#include "tests/QzEngine/Audio/AudioMachineFixture.h"

namespace
{
// Compares each component within 1e-5, because rotating by a rounded quarter turn leaves small
// residues where exact zeros would be.
void expectNear(const ClVector3d& a, const ClVector3d& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

class ClAudioDataTest : public AudioMachineTest
{
protected:
    void SetUp() override
    {
        AudioMachineTest::SetUp();
        ClAudioData::resetListener();
    }
    void TearDown() override
    {
        ClAudioData::resetListener();
        AudioMachineTest::TearDown();
    }

    // Goes from the handle to the wave implementation and its voice. The cast is unchecked, so the
    // handle must name a live wave cue that already has a voice.
    int priorityOf(int cue)
    {
        const auto* wave = static_cast<ClAudioWaveCue*>(ClAudioCue::fromHandle(cue)->getImplementation());
        return wave->getVoice()->getPriority();
    }
};
} // namespace

TEST_F(ClAudioDataTest, TheListenerKeepsItsAxesAndHandsThemBackWithoutTranslation)
{
    ClMatrix orientation;
    orientation.loadIdentity();
    // A quarter turn about Z moves right and forward but leaves up at (0, 0, 1), hence the fixed
    // value expected for mUp.
    orientation.rotateZ(1.57079633f);
    orientation.translate(ClVector3d(7.0f, 8.0f, 9.0f));
    ClAudio::setListener(ClVector3d(1.0f, 2.0f, 3.0f), orientation);
    const ClAudioData::ClListener& l = ClAudioData::listener();
    expectNear(l.mRight, orientation.transform3x3(ClVector3d(1.0f, 0.0f, 0.0f)));
    expectNear(l.mForward, orientation.transform3x3(ClVector3d(0.0f, 1.0f, 0.0f)));
    expectNear(l.mUp, ClVector3d(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(l.mTranslation, orientation.getTranslation());

    ClVector3d position;
    ClMatrix back;
    ClAudio::getListener(position, back);
    EXPECT_EQ(position, ClVector3d(1.0f, 2.0f, 3.0f));
    expectNear(back.getRow0(), l.mRight);
    expectNear(back.getRow1(), l.mForward);
    expectNear(back.getRow2(), l.mUp);
    // The listener record keeps the matrix's translation of (7, 8, 9), yet the matrix handed back
    // has none; the position travels only in its own argument.
    EXPECT_EQ(back.getTranslation(), ClVector3d(0.0f, 0.0f, 0.0f));

    ClAudio::reset();
    EXPECT_EQ(ClAudioData::listener().mPosition, ClVector3d(0.0f, 0.0f, 0.0f));
    expectNear(ClAudioData::listener().mRight, ClVector3d(1.0f, 0.0f, 0.0f));
}

TEST_F(ClAudioDataTest, ACuesRecordCarriesItsSettingsAndTheListeners)
{
    ClMatrix orientation;
    orientation.loadIdentity();
    orientation.rotateZ(1.57079633f);
    ClAudio::setListener(ClVector3d(1.0f, 2.0f, 3.0f), orientation);
    ClAudio::setListenerAttenuation(5.0f, 70.0f);
    ClAudio::setAttenuationScale(2.0f, 3.0f);

    ClAudioData::ClCue3d cue;
    cue.mPosition = ClVector3d(4.0f, 5.0f, 6.0f);
    cue.maVolume[0] = -3.0f;
    cue.maVolume[1] = -12.0f;
    cue.mInnerRadius = 10.0f;
    cue.mFalloff = 40.0f;
    cue.mPanAngle = 0.25f;
    cue.mPriorityClass = 2;
    cue.mbScale = true;
    cue.mbInverted = true;
    cue.mCue = 77;
    cue.mHandle = 9;
    ClAudioVirtualMachine::ClTickCue3dParams p;
    ClAudioData::fillCue3d(cue, p);
    EXPECT_EQ(p.mPosition, cue.mPosition);
    EXPECT_EQ(p.mListenerPosition, ClVector3d(1.0f, 2.0f, 3.0f));
    expectNear(p.mListenerRight, ClAudioData::listener().mRight);
    expectNear(p.mListenerForward, ClAudioData::listener().mForward);
    EXPECT_EQ(p.maVolume[0], -3.0f);
    EXPECT_EQ(p.maVolume[1], -12.0f);
    EXPECT_EQ(p.mInnerRadius, 10.0f);
    EXPECT_EQ(p.mFalloff, 40.0f);
    EXPECT_EQ(p.mPanAngle, 0.25f);
    // The scale and listener attenuation pairs are not part of the cue: fillCue3d takes them from
    // what the two ClAudio setters stored beforehand.
    EXPECT_EQ(p.maAttenuationScale[0], 2.0f);
    EXPECT_EQ(p.maAttenuationScale[1], 3.0f);
    EXPECT_EQ(p.maListenerAttenuation[0], 5.0f);
    EXPECT_EQ(p.maListenerAttenuation[1], 70.0f);
    EXPECT_EQ(p.mCue, 77);
    EXPECT_EQ(p.mHandle, 9);
    EXPECT_EQ(p.mPriorityClass, 2);
    EXPECT_TRUE(p.mbScale);
    // A cue's record leaves this flag false, while a segment's record sets it.
    EXPECT_FALSE(p.mbSpare);
    EXPECT_TRUE(p.mbInverted);
    EXPECT_FALSE(p.mbSilent);
}

TEST_F(ClAudioDataTest, ASegmentsRecordAddsItsFirstCategoryAndIsScaledClassOne)
{
    struct Case
    {
        float maVolume[2];
        bool mbCategory;
        float maCategory[2];
        float maExpected[2];
    };
    // Each side's sum is limited to the range -96 to 0: -50 + -60 = -110 becomes -96, and -1 + 5 =
    // 4 becomes 0.
    const Case cases[] = {
        {{-3.0f, -4.0f}, false, {0.0f, 0.0f}, {-3.0f, -4.0f}},
        {{-3.0f, -4.0f}, true, {-10.0f, -20.0f}, {-13.0f, -24.0f}},
        {{-50.0f, -1.0f}, true, {-60.0f, 5.0f}, {-96.0f, 0.0f}}, // each side clamped
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.maExpected[0]);
        ClAudioVirtualMachine::ClTickCue3dParams p;
        ClAudioData::fillSegment3d(ClVector3d(0.0f, 50.0f, 0.0f), c.maVolume, c.mbCategory ? c.maCategory : nullptr,
                                   3, 4, p);
        EXPECT_FLOAT_EQ(p.maVolume[0], c.maExpected[0]);
        EXPECT_FLOAT_EQ(p.maVolume[1], c.maExpected[1]);
        // A segment passes in no radii, so its record gets a fixed inner radius of 0 and a falloff
        // of 100.
        EXPECT_EQ(p.mInnerRadius, 0.0f);
        EXPECT_EQ(p.mFalloff, 100.0f);
        EXPECT_EQ(p.mPriorityClass, 1);
        EXPECT_TRUE(p.mbScale);
        EXPECT_TRUE(p.mbSpare);
        EXPECT_FALSE(p.mbInverted);
        EXPECT_FALSE(p.mbSilent);
        EXPECT_EQ(p.mCue, 3);
        EXPECT_EQ(p.mHandle, 4);
        EXPECT_EQ(p.maListenerAttenuation[1], 100.0f);
    }
}

TEST_F(ClAudioDataTest, TheUpdatesReachTheMachineCuesPriority)
{
    const int cue = allocateCue(5, toneWave(), 1, true);
    ASSERT_NE(cue, 0);
    struct Case
    {
        bool mbSegment;
        float mDistance;
        float maScale[2];
        bool mbSilent;
        int mPriority;
    };
    // The cases share one cue and their order matters: the silent case expects the 1124 left by
    // the case before it. The other priorities fit 1000 for class 1 plus 999 times the lost gain,
    // truncated. Distance 30 with inner 10 and falloff 40 loses (30 - 10) / 40 = 0.5, giving 1499;
    // with both doubled it loses (30 - 20) / 80 = 0.125, giving 1124. Distance 60 is past the
    // falloff and loses everything, giving 1999.
    const Case cases[] = {
        {false, 30.0f, {1.0f, 1.0f}, false, 1499}, // inner 10, falloff 40: gain 0.5
        {false, 60.0f, {1.0f, 1.0f}, false, 1999},
        {false, 30.0f, {2.0f, 2.0f}, false, 1124}, // scaled: inner 20, falloff 80
        {false, 5.0f, {1.0f, 1.0f}, true, 1124},   // silent: left as it was
        {true, 50.0f, {1.0f, 1.0f}, false, 1499},  // inner 0, falloff 100
        {true, 50.0f, {2.0f, 2.0f}, false, 1249},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mDistance);
        ClAudio::setAttenuationScale(c.maScale[0], c.maScale[1]);
        // The listener stands at the origin after the fixture's reset, so the Y coordinate alone
        // is the distance.
        const ClVector3d position(0.0f, c.mDistance, 0.0f);
        if (c.mbSegment)
        {
            const float volume[2] = {0.0f, 0.0f};
            ClAudioData::tickSegment3d(position, volume, nullptr, cue, 5);
        }
        else
        {
            ClAudioData::ClCue3d d;
            d.mPosition = position;
            d.mInnerRadius = 10.0f;
            d.mFalloff = 40.0f;
            d.mPriorityClass = 1;
            d.mbScale = true;
            d.mbSilent = c.mbSilent;
            d.mCue = cue;
            d.mHandle = 5;
            ClAudioData::tickCue3d(d);
        }
        EXPECT_EQ(priorityOf(cue), c.mPriority);
    }
    // Another owner's handle reaches nothing.
    ClAudioData::tickSegment3d(ClVector3d(0.0f, 0.0f, 0.0f), std::array<float, 2>{0.0f, 0.0f}.data(), nullptr, cue, 6);
    // An accepted tick at distance 0 would lose no gain and change the priority, so the last
    // case's 1249 shows that the handle 6 was turned away.
    EXPECT_EQ(priorityOf(cue), 1249);
}
