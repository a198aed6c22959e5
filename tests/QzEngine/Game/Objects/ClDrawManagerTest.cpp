/*
 * Exercises the draw manager against a small two-sector world: how a visibility volume is placed
 * in a collision node, how alpha and colour act on an object, and how process() draws the objects
 * of a sector for the cameras of that sector. Tests fill the manager with props through add(),
 * register cameras through camera(), run process() and read gDrawn, which Prop::draw fills. The
 * manager and the camera lists are global, so SetUp resets them before it creates the pool, and
 * TearDown resets the manager before the world goes away.
 */
#include "QzEngine/Game/Objects/ClDrawManager.h"

#include <cstring>
#include <string>
#include <vector>

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/World/ClCameraList.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/WorldFixture.h"
#include "support/ExpectVector.h"

namespace
{
// One draw call as Prop::draw saw it. mpObject is only compared by address, never dereferenced.
struct Drawn
{
    const void* mpObject;
    ClVector3d mCameraPosition;
    bool mbLit; // the lights came first
};
// Shared by all tests here; SetUp empties it, and a test that looks at a second frame clears it in
// between to count that frame alone.
std::vector<Drawn> gDrawn;

// An object that records being drawn, with the camera it was drawn for.
struct Prop : ClAttributeObj
{
    void setLights(const ClDynamicLightManager::ClEngineLightList* lights) { mpLights = lights; }
    void draw(ClCamera& camera, int)
    {
        gDrawn.push_back({this, camera.getCamPosition(), mpLights != nullptr});
        // Cleared after each draw, so mbLit is true only if setLights ran since the previous draw;
        // lights given for one camera can't count for the next.
        mpLights = nullptr;
    }
    const ClDynamicLightManager::ClEngineLightList* mpLights = nullptr;
};

// Two sectors whose root nodes are x -5..5 and 5..15 (y -5..5, z -1..10); the
// first root has two children, x -5..0 and 0..5.
class ClDrawManagerTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        WorldWriter w = WorldWriter::chain(2);
        // Both children name node 0 as their parent and meet at x = 0. A box at x -2.5..-1.5
        // therefore fits the left child alone and one at 2.5..3.5 the right child alone.
        WorldNodeDesc left;
        left.mId = worldNodeId(0, 1);
        left.mParent = 0;
        left.maMin = {-5.0f, -5.0f, -1.0f};
        left.maMax = {0.0f, 5.0f, 10.0f};
        WorldNodeDesc right = left;
        right.mId = worldNodeId(0, 2);
        right.maMin = {0.0f, -5.0f, -1.0f};
        right.maMax = {5.0f, 5.0f, 10.0f};
        w.mSectors[0].mCollisionNodes.push_back(left);
        w.mSectors[0].mCollisionNodes.push_back(right);
        ASSERT_TRUE(load(w));
        ClObjRepository::reset();
        ClTransformGraphManager::instance().reset();
        ASSERT_TRUE(ClCameraList::initialize());
        manager().reset();
        // Eight is ample: attributes are taken from the pool only by add(), and no test calls it
        // more than four times.
        manager().initializePool(8);
        gDrawn.clear();
    }
    void TearDown() override
    {
        // Must come before the world is torn down, because registered attributes still point at
        // its collision nodes.
        manager().reset();
        WorldTest::TearDown();
    }
    static ClDrawManager& manager() { return ClDrawManager::smManager; }

    // A prop with a box volume around p, registered with the manager.
    ClDrawAttrib* add(Prop& prop, const ClVector3d& p, int sector = 0)
    {
        // Sector and position are set first, so the prop is already in place when addAttribute
        // ties the attribute to it.
        prop.setSectorIndex(sector);
        prop.setPosition(p);
        ClDrawAttrib* a = manager().allocateFromPool();
        // The cast turns a member function of Prop into the attribute's general function type.
        // Calling through it is valid only while the owner really is a Prop.
        a->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&Prop::draw);
        // The box is one unit wide on each axis and given in world coordinates: p = (-2, 0, 2)
        // yields (-2.5, -0.5, 1.5) to (-1.5, 0.5, 2.5).
        a->setVisibilityAabb(p - ClVector3d(0.5f, 0.5f, 0.5f), p + ClVector3d(0.5f, 0.5f, 0.5f));
        manager().addAttribute(a, &prop, false);
        return a;
    }
    // A camera at eye looking at target, registered for a sector.
    static void camera(int sector, const ClVector3d& eye, const ClVector3d& target)
    {
        ClCamera c;
        c.projection(0.7853982f, 1.0f, 0.75f, 0.5f, 500.0f);
        c.lookAt(eye, target);
        c.tick();
        ClCameraList::setCameraForSector(c, sector);
    }
    static int drawCount(const void* object)
    {
        int n = 0;
        for (const Drawn& d : gDrawn)
        {
            n += d.mpObject == object;
        }
        return n;
    }
    // Checks the flags of each camera node in both sectors against their resting values, 1 and 0.
    // A sector without cameras has an empty list and passes.
    static bool marksUndone()
    {
        for (int s = 0; s < 2; ++s)
        {
            for (ClCameraList::ClCameraNode* c = ClCameraList::getCameraListForSector(s); c; c = c->mpNext)
            {
                if (c->mbFlag0 != 1 || c->mbFlag1 != 0)
                {
                    return false;
                }
            }
        }
        return true;
    }

    // Outlive the manager's reset in TearDown, which unregisters them.
    Prop mProps[4];
};

// Follows one attribute through its life: a volume without an owner, placement by a matrix, a
// change of volume, a move to another node, and release.
TEST_F(ClDrawManagerTest, VolumesPlaceAndRegisterTheAttribute)
{
    ClAttributeObj owner;
    ClDrawAttrib sphere;
    sphere.setVisibilitySphere(ClVector3d(0, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(sphere.mVisibilitySphere.mR, 0.5f);
    expectVector(sphere.mVisibilityAabbWorldMinimum, ClVector3d(0, 0, 0), "no owner: nothing placed");

    owner.setPosition(ClVector3d(-2, 0, 2));
    owner.addAttribute(&sphere);
    // The sphere's centre (0, 0, 1) moves with the owner to (-2, 0, 3), and less the radius 0.5
    // that gives the minimum (-2.5, -0.5, 2.5). The box ends at x = -1.5, inside the left child.
    sphere.setVisibilityMatrix(owner.mLocation.mMatrix);
    expectVector(sphere.mVisibilityAabbWorldMinimum, ClVector3d(-2.5f, -0.5f, 2.5f), "placed by the matrix");
    ASSERT_NE(sphere.mpNode, nullptr);
    EXPECT_EQ(sphere.mpNode->mNodeID.get(), worldNodeId(0, 1));
    EXPECT_GE(owner.mDrawRegistrationIndex, 0);

    // An oriented box takes its world box from the next matrix only.
    sphere.setVisibilityObb(ClVector3d(1, 2, 0.5f), ClVector3d(1, -1, 1), ClVector3d(3, 1, 2));
    EXPECT_EQ(sphere.mpNode->mNodeID.get(), worldNodeId(0, 1));
    // A quarter turn swaps the half sizes 1 and 2 in x and y. Around (2, 0, 2) that makes x 0..4,
    // y -1..1 and z 1.5..2.5, which fits the right child, so the node has to change.
    ClMatrix turned;
    turned.loadIdentity();
    turned.rotateZ(1.5707963f);
    turned.translate(2, 0, 2);
    sphere.setVisibilityMatrix(turned);
    expectVector(sphere.mVisibilityAabbWorldMinimum, ClVector3d(0, -1, 1.5f), "turned box min");
    expectVector(sphere.mVisibilityAabbWorldMaximum, ClVector3d(4, 1, 2.5f), "turned box max");
    EXPECT_EQ(sphere.mpNode->mNodeID.get(), worldNodeId(0, 2));

    // Release takes the attribute out of its node and clears the owner's registration index, but
    // the owner still holds it until removeAttribute. Both are locals, so both steps are needed
    // before they go out of scope.
    sphere.release();
    EXPECT_EQ(sphere.mpNode, nullptr);
    EXPECT_EQ(owner.mDrawRegistrationIndex, -1);
    owner.removeAttribute(&sphere);
}

TEST_F(ClDrawManagerTest, AlphaDecidesVisibilityAndFadesNearTheCamera)
{
    ClAttributeObj owner;
    ClDrawAttrib a;
    owner.addAttribute(&a);
    ClCamera cam;
    cam.projection(0.7853982f, 1.0f, 0.75f, 0.5f, 500.0f);
    cam.lookAt(ClVector3d(0, -20, 2), ClVector3d(0, 0, 2));
    cam.tick();
    EXPECT_FALSE(a.isVisible(&cam, nullptr)) << "no volume";
    a.setVisibilityAabb(ClVector3d(-1, -1, 1), ClVector3d(1, 1, 3));
    // A zero in either factor hides the object, while even 0.01 x 1 keeps it visible: no lower
    // threshold above 0.01 may creep in.
    struct
    {
        float mAlpha, mModulation;
        bool mVisible;
    } alphas[] = {{0.5f, 0.0f, false}, {0.01f, 1.0f, true}, {1.0f, 1.0f, true}, {0.0f, 1.0f, false}};
    for (const auto& c : alphas)
    {
        a.mState.mAlpha = c.mAlpha;
        a.mState.mAlphaModulation = c.mModulation;
        EXPECT_EQ(a.isVisible(&cam, nullptr), c.mVisible) << c.mAlpha << " x " << c.mModulation;
    }
    a.mState.mAlpha = 1.0f;

    // The modulation follows (distance - 4) / 6, held within 0..1, with the distance taken from
    // the camera to the middle of the box. At 7 units it is 3 / 6 = 0.5; at 2 it stays 0 and at 12
    // it stays 1.
    struct
    {
        float mDistance, mModulation;
    } fades[] = {{4, 0}, {7, 0.5f}, {10, 1}, {12, 1}, {2, 0}};
    for (const auto& f : fades)
    {
        ClCamera at;
        at.lookAt(ClVector3d(0, -f.mDistance, 2), ClVector3d(0, 0, 2));
        at.recomputeMatrices();
        a.adjustAlphaForCamera(at, 0.0f);
        EXPECT_NEAR(a.mState.mAlphaModulation, f.mModulation, 1e-5f) << f.mDistance;
    }
    // The last fade left the modulation at 0, so switching the adjustment off has to restore 1 by
    // itself; otherwise the object would stay hidden.
    a.enableAlphaAdjust(false);
    EXPECT_FLOAT_EQ(a.mState.mAlphaModulation, 1.0f);
    ClCamera near;
    near.recomputeMatrices();
    a.adjustAlphaForCamera(near, 0.0f);
    EXPECT_FLOAT_EQ(a.mState.mAlphaModulation, 1.0f) << "adjustment off";
    a.release();
    owner.removeAttribute(&a);
}

// Alpha set on a parent's draw state is passed on to the objects attached to it, never back up.
// Colours, in contrast, are blended over successive calls.
TEST_F(ClDrawManagerTest, StateReachesAttachedObjectsAndColoursAreSmoothed)
{
    ClAttributeObj hero, sword;
    ClDrawAttrib heroDraw, swordDraw;
    hero.addAttribute(&heroDraw);
    sword.addAttribute(&swordDraw);
    // Both objects get their transforms before the attach, since the state travels along the graph
    // these form.
    ASSERT_TRUE(hero.createTransforms());
    ASSERT_TRUE(sword.createTransforms());
    sword.attachToObject(&hero);
    heroDraw.mState.setAlpha(0.25f);
    EXPECT_FLOAT_EQ(heroDraw.mState.mAlpha, 0.25f);
    EXPECT_FLOAT_EQ(swordDraw.mState.mAlpha, 0.25f);
    swordDraw.mState.setAlpha(1.0f);
    EXPECT_FLOAT_EQ(heroDraw.mState.mAlpha, 0.25f) << "only down the graph";

    // The first colour after init is taken whole, so a repeated colour stays exactly as given
    // instead of creeping up from a default.
    heroDraw.mState.init(&heroDraw);
    heroDraw.mState.setModulationColorFinal(ClVector3d(1, 0, 0));
    heroDraw.mState.setModulationColorFinal(ClVector3d(1, 0, 0));
    expectVector(heroDraw.mState.mModulationColor, ClVector3d(1, 0, 0), "steady colour");
    heroDraw.mState.init(&heroDraw);
    // Black is the starting colour here, and the next call moves one fifth of the way to the new
    // one: 0 + 0.2 x (1 - 0) = 0.2.
    heroDraw.mState.setModulationColorFinal(ClVector3d(0, 0, 0));
    heroDraw.mState.setModulationColorFinal(ClVector3d(1, 1, 1));
    expectVector(heroDraw.mState.mModulationColor, ClVector3d(0.2f, 0.2f, 0.2f), "smoothed");
    sword.attachToObject(nullptr);
    hero.removeAttribute(&heroDraw);
    sword.removeAttribute(&swordDraw);
}

// Covers the reasons for not drawing an object: outside the camera's view, in a sector without a
// camera, or with alpha 0.
TEST_F(ClDrawManagerTest, DrawsEachVisibleObjectOncePerCameraOfItsSector)
{
    Prop& left = mProps[0];
    Prop& right = mProps[1];
    Prop& far = mProps[2];
    Prop& faded = mProps[3];
    add(left, ClVector3d(-2, 0, 2));
    add(right, ClVector3d(3, 0, 2));
    add(far, ClVector3d(10, 0, 2), 1); // sector 1 has no camera
    add(faded, ClVector3d(-3, 0, 2))->mState.mAlpha = 0.0f;
    ClDrawAttrib* lit = static_cast<ClDrawAttrib*>(right.findAttribute(eAttribDraw));
    // Only this attribute gets a lights function, so mbLit must be true for the right prop and
    // false for the others.
    lit->mpSetLightsFunc = static_cast<ClDrawAttrib::SetLightsFunc>(&Prop::setLights);
    // One camera sees both halves, one looks only at the left half from behind it.
    camera(0, ClVector3d(0, -30, 2), ClVector3d(0, 0, 2));
    camera(0, ClVector3d(-2, -4, 2), ClVector3d(-2, 5, 2));
    manager().process();
    EXPECT_EQ(drawCount(&left), 2);
    EXPECT_EQ(drawCount(&right), 1);
    EXPECT_EQ(drawCount(&far), 0);
    EXPECT_EQ(drawCount(&faded), 0);
    for (const Drawn& d : gDrawn)
    {
        EXPECT_EQ(d.mbLit, d.mpObject == &right) << "only the object that takes lights is given them";
    }
    EXPECT_TRUE(marksUndone());

    // The same again: marks undone means the next frame draws the same.
    gDrawn.clear();
    manager().process();
    // Two draws of the left prop and one of the right, as in the first frame.
    EXPECT_EQ(gDrawn.size(), 3u);
}

// A deferred release keeps the attribute counted in the pool until process() has run.
TEST_F(ClDrawManagerTest, DeferredReleasesReturnAtTheEndOfProcess)
{
    Prop& p = mProps[0];
    ClDrawAttrib* a = add(p, ClVector3d(-2, 0, 2));
    EXPECT_EQ(manager().mPoolUsed, 1u);
    // The attribute leaves its node and then its owner before it goes back to the pool, so nothing
    // still refers to it when its place is reused.
    manager().removeAttribute(a, false);
    EXPECT_EQ(a->mpNode, nullptr);
    p.removeAttribute(a);
    manager().releaseToPool(a, true);
    EXPECT_EQ(manager().mPoolUsed, 1u);
    manager().process();
    EXPECT_EQ(manager().mPoolUsed, 0u);
    // The maximum is a high-water mark: it stays at 1 after the pool has emptied.
    EXPECT_EQ(manager().mMaxAllocated, 1u);
}

TEST_F(ClDrawManagerTest, ASectorKeepsFourCameras)
{
    for (int i = 0; i < 6; ++i)
    {
        camera(0, ClVector3d(float(i), -30, 2), ClVector3d(0, 0, 2));
    }
    int count = 0;
    for (ClCameraList::ClCameraNode* c = ClCameraList::getCameraListForSector(0); c; c = c->mpNext)
    {
        ++count;
    }
    EXPECT_EQ(count, ClCameraList::scMaxCamerasPerSector);
    // Two of the six cameras are over the limit, yet the message may appear only once.
    EXPECT_EQ(logCount("sector 0 sees more than 4 cameras"), 1);
    Prop& p = mProps[0];
    add(p, ClVector3d(-2, 0, 2));
    manager().process();
    EXPECT_EQ(drawCount(&p), 4);
    EXPECT_TRUE(marksUndone());
}
} // namespace

// A body without an actor gets a point at its owner's place: placed once, it
// ends where a zero sphere and then the matrix would have put it.
TEST_F(ClDrawManagerTest, AnActorlessPointRegistersAsSphereThenMatrix)
{
    struct Case
    {
        const char* mpName;
        ClVector3d mAt;
        int mSector;
        bool mbRegistered;
    } const cases[] = {
        {"in a child", {-2, 0, 2}, 0, true},
        {"in the other sector's root only", {10, 0, 2}, 0, true},
        {"in its own sector", {10, 0, 2}, 1, true},
        {"outside every root", {40, 0, 2}, 0, true},
        {"on a boundary, negative zero", {-0.0f, -0.0f, 2}, 0, true},
        {"in a sector the world lacks", {40, 0, 2}, 5, false},
        {"a sector the world lacks, found in another, then let go", {10, 0, 2}, 5, false},
    };
    for (const Case& c : cases)
    {
        ClAttributeObj owners[2];
        ClDrawAttrib attribs[2];
        // The two owners and attributes are set up alike, so any difference afterwards comes from
        // the way the point was placed.
        for (int i = 0; i < 2; ++i)
        {
            owners[i].setSectorIndex(c.mSector);
            owners[i].setPosition(c.mAt);
            owners[i].addAttribute(&attribs[i]);
            attribs[i].mSectorIndex = c.mSector;
        }
        // Passing the owner's own matrix selects the direct placement; the call below has equal
        // values at another address.
        attribs[0].setVisibilityFromActor(nullptr, owners[0].mLocation.mMatrix);
        // A copy of the matrix takes the sphere-then-matrix way.
        const ClMatrix copy = owners[1].mLocation.mMatrix;
        attribs[1].setVisibilityFromActor(nullptr, copy);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ(attribs[i].mpNode != nullptr, c.mbRegistered) << c.mpName;
        }
        EXPECT_EQ(attribs[0].mpNode, attribs[1].mpNode) << c.mpName;
        EXPECT_EQ(attribs[0].mSectorIndex, attribs[1].mSectorIndex) << c.mpName;
        // Bytes are compared because == treats -0.0 and 0.0 as equal, and the boundary case is
        // there to catch just that difference.
        EXPECT_EQ(0, std::memcmp(&attribs[0].mVisibilitySphere, &attribs[1].mVisibilitySphere, sizeof(ClSphere)))
            << c.mpName;
        EXPECT_EQ(0, std::memcmp(&attribs[0].mVisibilityAabbWorldMinimum, &attribs[1].mVisibilityAabbWorldMinimum,
                                 sizeof(ClVector3d)))
            << c.mpName;
        EXPECT_EQ(0, std::memcmp(&attribs[0].mVisibilityAabbWorldMaximum, &attribs[1].mVisibilityAabbWorldMaximum,
                                 sizeof(ClVector3d)))
            << c.mpName;
        EXPECT_EQ(attribs[0].mVisibilityType, attribs[1].mVisibilityType) << c.mpName;
        for (int i = 0; i < 2; ++i)
        {
            attribs[i].release();
            owners[i].removeAttribute(&attribs[i]);
        }
    }
}
