/*
 * Calls the natives that attach trigger volumes with raw argument words, as a script would, and
 * checks the volume each leaves behind. SetUp builds one script object and declares each native
 * with its word count; bind then ties a native object to that script object, so the reference must
 * exist before the harness loads. The tests find the attached volume through the trigger manager's
 * list, not through a return value, since the natives give no result. That list is static, so it
 * is reset both before and after each test.
 */
#include <vector>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameAttribs/ClTriggerAttrib.h"
#include "Tarvo/GameAttribs/ClTriggerManager.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/LogLines.h"
#include "support/NativeCallHarness.h"

namespace
{
using W = std::vector<uint32_t>;
using Face = ClTriggerAttrib::ClFace;

uint32_t f(float v)
{
    return NativeCallHarness::word(v);
}

// A vector takes three words in the order x, y, z, so the twelve vectors of a box make the 36
// words declared for it.
void add(W& w, const ClVector3d& v)
{
    w.insert(w.end(), {f(v.x), f(v.y), f(v.z)});
}

// Flags as the six script booleans.
void addFlags(W& w, uint32_t mask)
{
    // Lowest bit first, one word per flag: 0x10 becomes 0, 0, 0, 0, 1, 0.
    for (uint32_t bit = 1; bit <= 32; bit <<= 1)
    {
        w.push_back((mask & bit) ? 1u : 0u);
    }
}

// An owner "owner"; each test reads back the volume it attached.
class QzTriggerWrappersTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClTriggerManager::smManager.reset();
        ScriptImageBuilder& b = mHarness.mBuilder;
        // Must come before load, because bind looks the object up by this reference.
        sRef = b.addObject(b.addClass("Thing", "ClScriptObj"), "owner", "ClScriptObj");
        // Counts are in words: the owner, then the shape, then six flags. A box has six points and
        // six normals of three words each, so 1 + 36 + 6 = 43.
        mHarness.declare("sauAttachTriggerBox", 1 + 36 + 6, 0);
        mHarness.declare("sauAttachSaveGameBox", 1 + 3 + 6, 0);
        // The shape is a position of three words, then radius and height.
        mHarness.declare("sauAttachTriggerCylinder", 1 + 3 + 2 + 6, 0);
        mHarness.declare("sauAttachTriggerPlane", 1 + 12 + 6, 0);
        mHarness.declare("sauSetTriggerDetectableByAi", 2, 0);
        ASSERT_TRUE(mHarness.load());
    }
    void TearDown() override
    {
        // Tests that attach nothing leave no attribute to find, hence the check.
        if (ClAttribute* t = sOwner->findAttribute(eAttribTrigger))
        {
            sOwner->removeAttribute(t);
        }
        ClTriggerManager::smManager.reset();
        ScriptTest::TearDown();
    }

    // Static because the harness gets it as a plain function with no test object; whatever it
    // shares with the tests is static too.
    static void bind()
    {
        QzRegTriggerWrappers();
        sOwner = QzMakeScriptObject();
        sOwner->mLocation.mMatrix.loadIdentity();
        ClScript::initializeObject(ClScript::refToHeader(sRef), sOwner);
    }

    // Gives the head of the manager's list, or null while nothing is attached. The cast is
    // unchecked and relies on the list holding trigger attributes.
    static const ClTriggerAttrib* trigger()
    {
        return static_cast<const ClTriggerAttrib*>(ClTriggerManager::smManager.mpAttributes);
    }

    static inline int sRef;
    static inline ClScriptObj* sOwner;
    NativeCallHarness mHarness{&bind};
};

TEST_F(QzTriggerWrappersTest, ASaveGameBoxStandsOnItsOwnerWithOutwardFaces)
{
    // Width 4 along x, height 2 along y and depth 3 along z, with no position: the owner supplies
    // it.
    W w{static_cast<uint32_t>(sRef), f(4.0f), f(2.0f), f(3.0f)};
    addFlags(w, 0x1);
    mHarness.invoke("sauAttachSaveGameBox", w);
    const ClTriggerAttrib* t = trigger();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->mpOwner, sOwner);
    EXPECT_EQ(t->mDetectionMask, 0x1u);
    ASSERT_NE(t->getBoxData(), nullptr);
    struct Case
    {
        ClVector3d mPoint;
        bool mInside;
    };
    // The owner is at the origin, so the box spans x -2 to 2, y -1 to 1 and z 0 to 3. Each outside
    // point misses a single face by 0.1.
    const Case cases[] = {
        {ClVector3d(1.9f, 0.9f, 2.9f), true},   {ClVector3d(0.0f, 0.0f, -0.1f), false},
        {ClVector3d(-1.9f, -0.9f, 0.1f), true}, {ClVector3d(2.1f, 0.0f, 1.0f), false},
        {ClVector3d(0.0f, -1.1f, 1.0f), false}, {ClVector3d(0.0f, 0.0f, 3.1f), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ClTriggerAttrib::isInsideBox(t->getBoxData(), c.mPoint), c.mInside)
            << c.mPoint.x << " " << c.mPoint.y << " " << c.mPoint.z;
    }
    // The box turns and moves with its owner.
    ClTriggerManager::smManager.reset();
    // The first volume is taken off the owner as well as off the list, so the next attach starts
    // from a bare owner.
    sOwner->removeAttribute(sOwner->findAttribute(eAttribTrigger));
    sOwner->mLocation.mMatrix.loadIdentity();
    sOwner->mLocation.mMatrix.rotateZ(1.5707964f);
    sOwner->mLocation.mMatrix.translate(10.0f, 0.0f, 0.0f);
    mHarness.invoke("sauAttachSaveGameBox", w);
    ASSERT_NE(trigger(), nullptr);
    // After the quarter turn the width lies along y: the box spans x 9 to 11 and y -2 to 2.
    EXPECT_TRUE(ClTriggerAttrib::isInsideBox(trigger()->getBoxData(), ClVector3d(10.9f, 1.9f, 1.0f)));
    // This point would be inside if the box had moved but not turned, as x would then reach 12.
    EXPECT_FALSE(ClTriggerAttrib::isInsideBox(trigger()->getBoxData(), ClVector3d(11.9f, 0.0f, 1.0f)));
}

TEST_F(QzTriggerWrappersTest, AttachedVolumesTakeTheirFlagsAndShape)
{
    // An axis-aligned unit box: points first, then normals.
    const Face faces[6] = {{ClVector3d(1, 0, 0), ClVector3d(1, 0, 0)},  {ClVector3d(-1, 0, 0), ClVector3d(-1, 0, 0)},
                           {ClVector3d(0, 1, 0), ClVector3d(0, 1, 0)},  {ClVector3d(0, -1, 0), ClVector3d(0, -1, 0)},
                           {ClVector3d(0, 0, 1), ClVector3d(0, 0, 1)},  {ClVector3d(0, 0, -1), ClVector3d(0, 0, -1)}};
    W box{static_cast<uint32_t>(sRef)};
    for (const Face& face : faces)
    {
        add(box, face.mPoint);
    }
    for (const Face& face : faces)
    {
        add(box, face.mNormal);
    }
    addFlags(box, 0x10);
    mHarness.invoke("sauAttachTriggerBox", box);
    ASSERT_NE(trigger(), nullptr);
    EXPECT_EQ(trigger()->mTriggerType, ClTriggerAttrib::TT_BOX);
    // Player 1's character only.
    EXPECT_TRUE(trigger()->canDetect(0x1 | 0x8 | 0x10));
    EXPECT_FALSE(trigger()->canDetect(0x1 | 0x8 | 0x20));
    EXPECT_FALSE(trigger()->canDetect(0x2));
    // The faces lie 1 from the centre, so the corners are at the square root of 3.
    EXPECT_FLOAT_EQ(trigger()->mRadius, 1.7320508f);
    // The point lies exactly on the z = 1 face, which counts as inside.
    EXPECT_TRUE(ClTriggerAttrib::isInsideBox(trigger()->getBoxData(), ClVector3d(0.5f, -0.5f, 1.0f)));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(trigger()) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(trigger()->getBoxData()) % 16, 0u);

    mHarness.invoke("sauSetTriggerDetectableByAi", {static_cast<uint32_t>(sRef), 1u});
    // The native adds 0x40, a bit above the six that attaching can set, and keeps 0x10; clearing
    // it again must leave 0x10 alone.
    EXPECT_EQ(trigger()->mDetectionMask, 0x50u);
    mHarness.invoke("sauSetTriggerDetectableByAi", {static_cast<uint32_t>(sRef), 0u});
    EXPECT_EQ(trigger()->mDetectionMask, 0x10u);

    // A cylinder's bounding sphere is centred half its height up.
    W cylinder{static_cast<uint32_t>(sRef)};
    add(cylinder, ClVector3d(1.0f, 2.0f, 3.0f));
    cylinder.insert(cylinder.end(), {f(3.0f), f(8.0f)});
    addFlags(cylinder, 0x3F);
    // The box is still on the owner here, yet the list head must now be the cylinder.
    mHarness.invoke("sauAttachTriggerCylinder", cylinder);
    ASSERT_EQ(trigger()->mTriggerType, ClTriggerAttrib::TT_CYLINDER);
    EXPECT_EQ(trigger()->mDetectionMask, 0x3Fu);
    // The base is at z 3 and half the height is 4, giving 7; the sphere's radius is the square
    // root of 3 * 3 + 4 * 4, which is 5.
    EXPECT_FLOAT_EQ(trigger()->mPosition.z, 7.0f);
    EXPECT_FLOAT_EQ(trigger()->mRadius, 5.0f);
}

TEST_F(QzTriggerWrappersTest, APlaneFacesAlongItsCornersCross)
{
    W plane{static_cast<uint32_t>(sRef)};
    for (const ClVector3d& c : {ClVector3d(0, 0, 0), ClVector3d(2, 0, 0), ClVector3d(2, 0, 2), ClVector3d(0, 0, 2)})
    {
        add(plane, c);
    }
    addFlags(plane, 0x4);
    mHarness.invoke("sauAttachTriggerPlane", plane);
    ASSERT_NE(trigger(), nullptr);
    const ClTriggerAttrib::ClPlaneData* data = trigger()->getPlaneData();
    ASSERT_NE(data, nullptr);
    // (c1 - c3) x (c1 - c0) = (2,0,-2) x (2,0,0)
    EXPECT_FLOAT_EQ(data->mNormal.x, 0.0f);
    // The cross product is (0,-4,0), brought to length 1. Listing the corners the other way round
    // would flip the sign.
    EXPECT_FLOAT_EQ(data->mNormal.y, -1.0f);
    EXPECT_FLOAT_EQ(data->mNormal.z, 0.0f);
    // The position is the middle of the four corners.
    EXPECT_FLOAT_EQ(trigger()->mPosition.x, 1.0f);
    EXPECT_FLOAT_EQ(trigger()->mPosition.z, 1.0f);
}

TEST_F(QzTriggerWrappersTest, ANullOwnerAttachesNothing)
{
    W w{0u, f(4.0f), f(2.0f), f(3.0f)};
    addFlags(w, 0x1);
    mHarness.invoke("sauAttachSaveGameBox", w);
    W cylinder{0u, f(0.0f), f(0.0f), f(0.0f), f(1.0f), f(1.0f)};
    addFlags(cylinder, 0x1);
    mHarness.invoke("sauAttachTriggerCylinder", cylinder);
    EXPECT_EQ(trigger(), nullptr);
    // No volume: the flag has nowhere to go.
    mHarness.invoke("sauSetTriggerDetectableByAi", {static_cast<uint32_t>(sRef), 1u});
    // Covers a null owner too, besides the owner without a volume above.
    mHarness.invoke("sauSetTriggerDetectableByAi", {0u, 1u});
    EXPECT_EQ(trigger(), nullptr);
}
TEST_F(QzTriggerWrappersTest, ExhaustedLevelMemoryRefusesTheVolumeWithALogLine)
{
    // The log may already hold this line, so the test compares counts instead of expecting exactly
    // one.
    const int before = logCount("no level memory for a trigger volume");
    W w{static_cast<uint32_t>(sRef), f(4.0f), f(2.0f), f(3.0f)};
    addFlags(w, 0x1);
    // The lock spans the native call alone, so that the attach is what meets the refusal, and it
    // is lifted before the checks.
    ClMemory::lock();
    mHarness.invoke("sauAttachSaveGameBox", w);
    ClMemory::unlock();
    EXPECT_EQ(trigger(), nullptr);
    EXPECT_EQ(logCount("no level memory for a trigger volume"), before + 1);
}
} // namespace
