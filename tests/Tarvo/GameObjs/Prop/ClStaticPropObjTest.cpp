/*
 * Places props in a small lit room, renders frames and compares pixels and object state through
 * drawing, breaking, physics, scripting and collision. The base fixture supplies the floor,
 * lights, camera and a wad of prop collections, and place() initializes, positions and activates a
 * prop in that order. The derived fixture adds the pools that breaking and physics draw on, which
 * are shared managers and so are set up and emptied around each test. Time moves on two separate
 * paths: frame() steps the world and draws it, while ClServiceManager::tick() advances the fades.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Game/Physics/ClRigidBody.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzMath/ClMathUtil.h"
#include "QzEngine/Game/Objects/ClExplodeAttribManager.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClPhysicsManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Prop/ClHeldPropObj.h"
#include "Tarvo/GameObjs/Prop/ClPropPieceManager.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/GameObjs/Prop/ClStaticPropObj.h"
#include "support/ImageWriter.h"
#include "support/ObjectDrawTest.h"
#include "support/PropWriter.h"
#include "support/ScriptImageBuilder.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

namespace
{
std::vector<uint8_t> whiteImage()
{
    // White texels leave light and tint unchanged, so an expected pixel is simply the lights times
    // the modulation colour.
    return ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0xFFFFFFFFu)).write();
}

// A white crate of half size 0.5 whose lit pass is drawn in `phase` by `render`.
std::vector<uint8_t> crate(uint16_t phase, uint32_t render)
{
    PropWriter writer = PropWriter::crate(0.5f, whiteImage());
    writer.maObject[0].maPass[0].mPhase = phase;
    writer.maObject[0].maPass[0].mRenderFn = render;
    return writer.write();
}

// One room whose floor's vertex colour is a pale green; a wad of two prop
// collections: "Crate" (the lit pass) and "Lamp" (the vertex-lit pass). The
// camera looks down +x at a prop standing at the origin, the sun behind it.
class ClStaticPropObjTest : public ObjectDrawTest
{
protected:
    void SetUp() override
    {
        ObjectDrawTest::SetUp();
        // TearDown still runs after a skip or fatal failure here, but the rest of the setup needs
        // the base fixture to be ready.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        WorldWriter world = WorldWriter::chain(1);
        WorldChunkDesc chunk;
        WorldCollisionDesc floor{worldNodeId(0, 0), {}};
        // Two triangles form a 10 by 10 square at height 0. All their corners share one colour, so
        // the tint is the same wherever a prop stands: 0x80 is about 0.5 and 0xFF is 1, giving
        // (0.5, 1, 0.5).
        const uint32_t green = 0xFF80FF80u;
        floor.mTriangles.push_back({{{{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}}}, 1, -1, {green, green, green}});
        floor.mTriangles.push_back({{{{-5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}}, 1, -1, {green, green, green}});
        chunk.mCollision = {floor};
        world.mSectors[0].mChunks = {0};
        world.mChunks = {chunk};
        startRoom(world);
        ClEngineLightProperties sun;
        sun.mType = ClEngineLightProperties::eTypeSun;
        sun.mPosition = ClVector3d(1.0f, 0.0f, -0.2f); // pointing away from the camera
        // Sun 0.3 and ambient 0.1 add up to 0.4 on the face towards the camera, about 102 of 255
        // for an untinted white crate. Several tests below compute their expected pixels from this
        // sum.
        sun.mMinColor = ClVector3d(0.3f, 0.3f, 0.3f);
        ClDynamicLightManager::setSunProperties(sun);
        ClEngineLightProperties ambient;
        ambient.mType = ClEngineLightProperties::eTypeAmbient;
        ambient.mMinColor = ClVector3d(0.1f, 0.1f, 0.1f);
        ClDynamicLightManager::setAmbientProperties(ambient);

        AssetMapWriter map;
        map.addCollection("Crate", "Prop", {{"drawdata", "crate"}});
        map.addCollection("Lamp", "Prop", {{"drawdata", "lamp"}});
        // The extra "drawdataexp" entry is what gives a prop its mpExpPropInstance; "Crate" has
        // none, and there that pointer stays null. Values in the map must match the entry names
        // added to the wad.
        map.addCollection("Crates", "Prop", {{"drawdata", "crate2"}, {"drawdataexp", "crate2exp"}});
        map.addName("PropsMap").addName("AssetMap");
        addWad("Props", WadWriter()
                            .add("crate", "Prop", crate(ClShaderConfigWii::ePropBasepass, 0x3010), 32)
                            .add("lamp", "Prop", crate(ClShaderConfigWii::ePropVertexLight, 0x3060), 32)
                            .add("crate2", "Prop", PropWriter::twoPartCrate(0.5f, whiteImage()).write(), 32)
                            .add("crate2exp", "Prop", PropWriter::twoPartCrate(0.5f, whiteImage()).write(), 32)
                            .add("PropsMap", "AssetMap", map.write())
                            .writeInline());
        look(0.7853982f, ClVector3d(-2.0f, 0.0f, 0.5f), ClVector3d(1.0f, 0.0f, 0.5f));
    }

    // Returns an active prop at x 1, with its base at the given height. Sector and position are
    // set before activation, so the prop is registered where it stands. A physicsType of 1 gives
    // it a rigid body, while the default 0 is used for props that stay put.
    ClStaticPropObj* place(const char* collection, int physicsType = 0, float height = 0.0f)
    {
        auto* prop = new (ClMemory::allocate(sizeof(ClStaticPropObj), 16)) ClStaticPropObj();
        prop->initializeBySymbol(QzMakeSymbol("prop"), QzMakeSymbol(collection), 0, physicsType);
        prop->setSectorIndex(0);
        prop->setPosition(ClVector3d(1, 0, height));
        prop->activate();
        return prop;
    }
};

TEST_F(ClStaticPropObjTest, APlacedPropIsDrawnLitAndTintedByTheGroundUnderIt)
{
    ClStaticPropObj* prop = place("Crate");
    ASSERT_NE(prop->mpPropInstance, nullptr);
    EXPECT_EQ(prop->mpExpPropInstance, nullptr);
    EXPECT_EQ(prop->mNumSubobjs, 0);
    // The box has half size 0.5 on each axis, so its half diagonal is sqrt(3 * 0.25) = sqrt(0.75),
    // about 0.866.
    EXPECT_FLOAT_EQ(prop->mRadius, std::sqrt(0.75f)); // the prop's own box, for want of a record
    frame();
    // The face towards the camera: sun (0.3) and ambient (0.1) on white, times
    // the floor's colour (0.5, 1, 0.5).
    const auto lit = pixel(320, 240);
    // Red and blue come to 0.4 * 0.5 * 255 = 51 and green to 102; the margin of 6 takes up
    // rounding and the slight slant of the sun.
    EXPECT_NEAR(lit[0], 0.4 * 0.5 * 255, 6);
    EXPECT_NEAR(lit[1], 0.4 * 1.0 * 255, 6);
    EXPECT_NEAR(lit[2], 0.4 * 0.5 * 255, 6);
    EXPECT_EQ(pixel(20, 240), (std::array<int, 3>{0, 0, 0})) << "beside the crate";

    // Half faded: drawn in the alpha phase, over the black clear colour.
    prop->mpDrawAttrib->mState.mAlpha = 0.5f;
    frame();
    // Over black, half alpha simply halves the green of 102 to 51.
    EXPECT_NEAR(pixel(320, 240)[1], 0.5 * 0.4 * 255, 8);
    prop->mpDrawAttrib->mState.mAlpha = 1.0f;

    prop->deactivate();
    EXPECT_EQ(prop->mpDrawAttrib, nullptr);
    frame();
    EXPECT_EQ(pixel(320, 240), (std::array<int, 3>{0, 0, 0})) << "no longer drawn";
}

TEST_F(ClStaticPropObjTest, AHeldPropDrawsOnceWithoutTheGroundsColour)
{
    auto* held = new (ClMemory::allocate(sizeof(ClHeldPropObj), 16)) ClHeldPropObj();
    held->initializeBySymbol(QzMakeSymbol("held"), QzMakeSymbol("Crate"));
    ASSERT_NE(held->mpPropInstance, nullptr);
    held->setSectorIndex(0);
    held->setPosition(ClVector3d(1, 0, 0));
    // The pool count is taken before activation because the test cares about the change, not about
    // what else is registered.
    const unsigned int used = ClDrawManager::smManager.mPoolUsed;
    held->activate();
    held->activate();
    EXPECT_EQ(ClDrawManager::smManager.mPoolUsed, used + 1) << "activated twice, registered once";
    frame();
    const auto lit = pixel(320, 240);
    EXPECT_NEAR(lit[1], 0.4 * 255, 6);
    // Equal red and green, both near 102, show that the floor's (0.5, 1, 0.5) was not applied;
    // with it red would be about half of green.
    EXPECT_NEAR(lit[0], lit[1], 6) << "no green tint from the floor";
    held->deactivate();
    held->deactivate();
    // The second deactivate must not give back another entry, which would leave the count below
    // its starting value.
    EXPECT_EQ(ClDrawManager::smManager.mPoolUsed, used);
    frame();
    EXPECT_EQ(pixel(320, 240), (std::array<int, 3>{0, 0, 0}));

    // A collection without "drawdata": active, drawing nothing, radius 0.
    auto* bare = new (ClMemory::allocate(sizeof(ClHeldPropObj), 16)) ClHeldPropObj();
    bare->initializeBySymbol(SYMBOL_NULL, QzMakeSymbol("NoSuchCollection"));
    bare->activate();
    EXPECT_TRUE(bare->isActive());
    // The draw attribute exists even without a prop instance, so drawing has to cope with an
    // object that has nothing to show.
    ASSERT_NE(bare->mpDrawAttrib, nullptr);
    frame();
    EXPECT_EQ(pixel(320, 240), (std::array<int, 3>{0, 0, 0}));
    bare->deactivate();
}

TEST_F(ClStaticPropObjTest, VertexLitPropsTakeTheNearestDynamicLightsThatReachThem)
{
    ClStaticPropObj* lamp = place("Lamp");
    frame();
    // Sun and ambient alone, taken before a point light exists; each case is measured against this
    // pixel.
    const auto unlit = pixel(320, 240);
    const struct
    {
        const char* mCase;
        ClVector3d mAt;
        float mRadius;
        bool mAdds;
    } cases[] = {
        {"a red light between the camera and the lamp", ClVector3d(-1.0f, 0.0f, 0.5f), 10.0f, true},
        {"the same light out of reach", ClVector3d(-1.0f, 0.0f, 0.5f), 1.5f, false},
    };
    for (const auto& c : cases)
    {
        ClEngineLightProperties red;
        red.mType = ClEngineLightProperties::eTypePoint;
        red.mPosition = c.mAt;
        red.mMinColor = red.mMaxColor = ClVector3d(1.0f, 0.0f, 0.0f);
        red.mMinRadius = red.mMaxRadius = c.mRadius;
        // The returned index is also the light's bit in the draw mask, so a negative one has to
        // stop the test before it is used as a shift.
        const int index = ClDynamicLightManager::createLightObject(&red);
        ASSERT_GE(index, 0) << c.mCase;
        frame();
        // The mask names the light in both cases, also when it is out of reach; whether it adds
        // anything shows only in the pixel. Index 3, for example, would give a mask of 8.
        EXPECT_EQ(lamp->mFrameDrawLightMask, 1 << index) << c.mCase;
        const auto seen = pixel(320, 240);
        if (c.mAdds)
        {
            // Strength 1 - 4/100 of full red, on top of the sun and ambient.
            EXPECT_GT(seen[0], unlit[0] + 120) << c.mCase;
        }
        else
        {
            EXPECT_NEAR(seen[0], unlit[0], 1) << c.mCase;
        }
        // The light is pure red, so green must not move in either case.
        EXPECT_NEAR(seen[1], unlit[1], 1) << c.mCase;
        // Freed before the next case, since a leftover light would add its own bit to the mask and
        // its red to the pixel.
        ClDynamicLightManager::freeLightObject(index);
    }
}
TEST_F(ClStaticPropObjTest, ALevelScriptPlacesAStaticPropFromItsCollection)
{
    using R = ScriptCode::Reg;
    // Script state is shared between tests, so saved state and callbacks are cleared before
    // initialize. With no object factory set, the test builds the prop itself and binds it to the
    // script object further down.
    ClScript::clearSavedState();
    ClScript::setObjectFactoryCB(nullptr);
    ClScript::setObjectRepositoryCB(nullptr);
    ClScript::initialize();
    ScriptImageBuilder b;
    const int cls = b.addClass("Crate1", "ClStaticPropObj");
    for (const char* m : {"sauStaticPropInit", "sauSetPosition", "sauGetOnStrikePfxId"})
    {
        b.addMethod(cls, m);
    }
    b.addString("crate1");
    b.addString("Crate");
    const int object = b.addObject(cls, "crate1");
    const int result = b.addGlobals(1);
    // Each call pushes the object first and then its arguments, and the count passed to method()
    // includes the object: five for the init, four for a position of three floats, one for the
    // getter. The getter's result is stored in the global so that it can be read after the handler
    // returns.
    b.addHandler(cls, 0, "Run",
                 ScriptCode()
                     .pushInt(object)
                     .pushInt(int32_t(QzMakeSymbol("crate1")))
                     .pushInt(int32_t(QzMakeSymbol("Crate")))
                     .pushInt(0)
                     .pushInt(0)
                     .method("Crate1", "sauStaticPropInit", 5)
                     .pushInt(object)
                     .pushFloat(1.0f)
                     .pushFloat(0.0f)
                     .pushFloat(0.0f)
                     .method("Crate1", "sauSetPosition", 4)
                     .pushInt(object)
                     .method("Crate1", "sauGetOnStrikePfxId", 1)
                     .store(R::BASE, int16_t(result))
                     .ret(1, 0));
    const std::vector<uint8_t> bytes = b.build();
    ClScriptHeader* image = QzPlaceScriptImage(bytes);
    ASSERT_TRUE(image && ClScript::loadData(image, unsigned(bytes.size())));
    // The native methods have to be registered before "Run" is handled, because the handler calls
    // three of them.
    ClStaticPropObj::registerScriptMethods();
    auto* prop = new (ClMemory::allocate(sizeof(ClStaticPropObj), 16)) ClStaticPropObj();
    // Binds the C++ prop to the script's object, so that calls on "crate1" reach this instance.
    ClScript::initializeObject(ClScript::refToHeader(object), prop);
    ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(object), "Run"));
    ASSERT_NE(prop->mpPropInstance, nullptr);
    EXPECT_EQ(prop->mCollectionName, QzMakeSymbol("Crate"));
    EXPECT_EQ(prop->mLocation.mPosition.x, 1.0f);
    // Script memory is big-endian, so the global is read through QzReadBE32 and not as a native
    // integer.
    EXPECT_EQ(int32_t(QzReadBE32(ClScript::refToPtr(result))), -1) << "no record, no effect";
    // The handler only initializes and positions the prop; joining a sector and activating are
    // left to the caller.
    prop->setSectorIndex(0);
    prop->activate();
    frame();
    // Green is at full strength in the floor's colour, so 0.4 * 255 = 102 holds with the ground's
    // tint as well.
    EXPECT_NEAR(pixel(320, 240)[1], 0.4 * 255, 6);
    prop->deactivate();
    ClScript::reset();
}

// The two-part crate that breaks, with pools for its pieces, their bodies and
// its fades.
class ClStaticPropBreakTest : public ClStaticPropObjTest
{
protected:
    void SetUp() override
    {
        ClStaticPropObjTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        ClPhysicsManager::smManager.reset();
        // Four bodies are enough: the two-part crate takes two while it breaks, and a physics
        // crate takes one.
        ClPhysicsManager::smManager.initializePool(4);
        ClPropPieceManager::initialize();
        ClServiceManager::initialize(8, 0);
        // Restarting the random generators keeps a test's result independent of the tests run
        // before it.
        ClMathUtil::resetGenerators();
    }
    // The managers outlive the test, so services, targets, explosion entries and bodies are
    // cleared before the base fixture is taken down. This also runs when SetUp returned early, so
    // it must not rely on the pools having been made.
    void TearDown() override
    {
        ClServiceManager::initialize(0, 0);
        ClTargetableManager::smManager.removeAll();
        ClExplodeAttribManager::smManager.removeAll();
        ClPhysicsManager::smManager.reset();
        ClMathUtil::resetGenerators();
        ClStaticPropObjTest::TearDown();
    }

    // Valid only while the prop is active, as deactivation sets mpDrawAttrib to null.
    static float alpha(const ClStaticPropObj* prop) { return prop->mpDrawAttrib->mState.mAlpha; }
};

TEST_F(ClStaticPropBreakTest, ADestroyedCrateFliesApartFadesAndStaysBrokenUntilRebuilt)
{
    ClStaticPropObj* prop = place("Crates");
    ASSERT_NE(prop->mpExpPropInstance, nullptr);
    ASSERT_EQ(prop->mNumSubobjs, 2);
    prop->setPropStats(2.0f, 0.0f, 0.0f, false);
    frame();
    const auto whole = pixel(320, 240);
    EXPECT_GT(whole[1], 60);

    ClWeaponObj sword;
    // One strike exceeds the 2 hit points. Breaking is decided within this call, so the state,
    // pieces and bodies can be checked before another frame runs.
    EXPECT_TRUE(prop->struck(nullptr, &sword, 5, nullptr, 0, 0));
    EXPECT_EQ(prop->mExplodeState, ClStaticPropObj::E_EXPLODING);
    EXPECT_EQ(prop->mPieceList.getElementCount(), 2);
    // Each of the two parts takes one piece from the shared pool and one rigid body; both must
    // come back when the fade ends.
    EXPECT_EQ(ClPropPieceManager::getNumFree(), ClPropPieceManager::scNumPieces - 2);
    EXPECT_EQ(ClPhysicsManager::smManager.getRigidBodiesInUse(), 2);
    EXPECT_FALSE(prop->mIsTargetable);
    // Pushed from below: both halves rise and drift apart from the start.
    for (int i = 0; i < 4; ++i)
    {
        frame(1.0f / 30.0f);
    }
    EXPECT_GT(prop->mpSubobjMatrices[0].getTranslation().z, 0.05f);
    EXPECT_GT(prop->mpSubobjMatrices[1].getTranslation().z, 0.05f);
    EXPECT_TRUE(prop->isActive());

    // The death fade of 1.75 s.
    ClServiceManager::tick(1.0f);
    // One second into the fade alpha is 1 - 1/1.75, about 0.43. The four frames above do not
    // count: with their 0.13 s it would be about 0.35, outside the margin.
    EXPECT_NEAR(alpha(prop), 1.0f - 1.0f / 1.75f, 0.02f);
    ClServiceManager::tick(0.8f);
    // 1.0 + 0.8 = 1.8 s passes the 1.75 s of the fade, and its end deactivates the prop, marks it
    // exploded and returns pieces and bodies.
    EXPECT_FALSE(prop->isActive());
    EXPECT_EQ(prop->mExplodeState, ClStaticPropObj::E_EXPLODED);
    EXPECT_EQ(ClPropPieceManager::getNumFree(), ClPropPieceManager::scNumPieces);
    EXPECT_EQ(ClPhysicsManager::smManager.getRigidBodiesInUse(), 0);
    // E_EXPLODED makes activate() do nothing, so a broken prop cannot reappear until its state is
    // put back.
    prop->activate();
    EXPECT_FALSE(prop->isActive()) << "a broken prop is not activated";
    frame();
    EXPECT_EQ(pixel(320, 240), (std::array<int, 3>{0, 0, 0}));

    // Rebuilt where it stood, fading in over a second.
    prop->reconstruct();
    EXPECT_TRUE(prop->isActive());
    EXPECT_EQ(prop->mExplodeState, ClStaticPropObj::E_INITIAL_STATE);
    // The part matrices return to their resting place, so no flight offset is left over from the
    // explosion.
    EXPECT_FLOAT_EQ(prop->mpSubobjMatrices[1].getTranslation().z, 0.0f);
    ClServiceManager::tick(0.5f);
    EXPECT_NEAR(alpha(prop), 0.5f, 0.02f);
    ClServiceManager::tick(0.6f);
    // 0.5 + 0.6 = 1.1 s runs past the one-second fade, and alpha must stop at exactly 1.
    EXPECT_FLOAT_EQ(alpha(prop), 1.0f);
    EXPECT_TRUE(prop->isActive()) << "fading in ends in no death";
    frame();
    EXPECT_NEAR(pixel(320, 240)[1], whole[1], 4);
    // The damage was clamped at 0. Reconstruct restores the look and activity only, whereas
    // resurrect below also refills the 2 hit points.
    EXPECT_EQ(prop->mPropStats.mHP, 0) << "reconstruct leaves the hit points";

    // Resurrected during its next death fade: whole, targetable, full health.
    prop->sauManuallyDestroy();
    EXPECT_EQ(prop->mExplodeState, ClStaticPropObj::E_EXPLODING);
    prop->resurrect();
    EXPECT_EQ(prop->mExplodeState, ClStaticPropObj::E_INITIAL_STATE);
    EXPECT_EQ(prop->mPropStats.mHP, 2);
    EXPECT_TRUE(prop->mIsTargetable);
    EXPECT_EQ(ClPropPieceManager::getNumFree(), ClPropPieceManager::scNumPieces);
    // Longer than the whole 1.75 s death fade: had resurrect left it running, its end would
    // deactivate the prop here.
    ClServiceManager::tick(2.0f);
    EXPECT_TRUE(prop->isActive()) << "the death fade was taken away";
    prop->deactivate();
}

TEST_F(ClStaticPropBreakTest, WithoutFreePiecesACrateDiesWhole)
{
    // Empties the shared pool by allocating until null is returned; the pieces are deliberately
    // not kept, since the test only needs none to be free.
    while (ClPropPieceManager::allocatePropPiece())
    {
    }
    ClStaticPropObj* prop = place("Crates");
    prop->setPropStats(1.0f, 0.0f, 0.0f, false);
    prop->sauManuallyDestroy();
    // The explode state tells whether the prop came apart, not whether it is dead. Without pieces
    // it stays initial, yet the death fade still runs.
    EXPECT_EQ(prop->mExplodeState, ClStaticPropObj::E_INITIAL_STATE);
    EXPECT_TRUE(prop->mPieceList.getElementCount() == 0);
    frame(1.0f / 30.0f);
    EXPECT_FLOAT_EQ(prop->mpSubobjMatrices[1].getTranslation().z, 0.0f) << "nothing moves";
    // 1.8 s is just over the 1.75 s fade, so the prop ends inactive just as a broken one does.
    ClServiceManager::tick(1.8f);
    EXPECT_FALSE(prop->isActive());
}

TEST_F(ClStaticPropBreakTest, APhysicsCrateFallsAndComesToRestOnTheFloor)
{
    ClStaticPropObj* prop = place("Crate", 1, 2.0f);
    ASSERT_NE(prop->getRigidBody(), nullptr);
    // The prop's position is at its base while the body's is at the centre of the box: height 2.0
    // plus half size 0.5 gives 2.5. Code that moves one from the other has to keep this offset.
    EXPECT_FLOAT_EQ(prop->getRigidBody()->getPosition().z, 2.5f) << "the body at the box centre";
    // Three seconds at 60 frames a second.
    for (int i = 0; i < 180; ++i)
    {
        frame(1.0f / 60.0f);
    }
    // At rest the base is back on the floor at 0. The margins allow for contact and a little
    // sliding, and the velocity only has to be small, not zero.
    EXPECT_NEAR(prop->mLocation.mPosition.z, 0.0f, 0.03f);
    EXPECT_NEAR(prop->mLocation.mPosition.x, 1.0f, 0.08f);
    EXPECT_LT(prop->getRigidBody()->mFrame.mVelocity.magnitude3d(), 0.5f);
    EXPECT_GT(pixel(320, 240)[1], 60) << "seen standing on the floor";

    // A static prop takes no damage from explosions (it has no collision
    // volume), but its body is pushed.
    prop->setPropStats(5.0f, 0.0f, 0.0f, false);
    ClMsgExplosion blast;
    // One unit to the -x side and well within the radius of 3, so the push has to point along +x,
    // which the velocity check relies on.
    blast.mPosition = prop->mLocation.mPosition + ClVector3d(-1.0f, 0.0f, 0.0f);
    blast.mRadius = 3.0f;
    blast.mScale = 1.0f;
    blast.mDamage = 10;
    EXPECT_TRUE(prop->handleMessage(&blast));
    EXPECT_EQ(prop->mPropStats.mHP, 5);
    EXPECT_GT(prop->getRigidBody()->mFrame.mVelocity.x, 1.0f);

    prop->deactivate();
    EXPECT_EQ(ClPhysicsManager::smManager.getRigidBodiesInUse(), 0);
}

TEST_F(ClStaticPropBreakTest, AFixedColourReplacesTheGroundsColour)
{
    ClStaticPropObj* prop = place("Crate");
    prop->setFixedModulationColor(255);
    frame();
    const ClVector3d colour = prop->mpDrawAttrib->mState.mModulationColor;
    // The value 255 is 0x0000FF and comes out as (1, 0, 0), so the lowest byte is red.
    EXPECT_EQ(colour.x, 1.0f);
    EXPECT_EQ(colour.y, 0.0f);
    EXPECT_EQ(colour.z, 0.0f);
    const auto red = pixel(320, 240);
    EXPECT_GT(red[0], 60);
    // Modulation multiplies, so a green factor of 0 gives exactly 0 whatever the light; the
    // floor's green would otherwise show here.
    EXPECT_EQ(red[1], 0);
    prop->deactivate();
}
} // namespace

// These static functions accept a general object pointer and check its kind and the index
// themselves, so a caller may pass a weapon, a null pointer or an index out of range.
TEST_F(ClStaticPropBreakTest, CinematicsReadAndReplaceTheObjectsMatricesOfAStaticPropOnly)
{
    ClStaticPropObj* prop = place("Crates");
    ASSERT_EQ(ClStaticPropObj::getPropNumSubobjs(prop), 2);
    ClMatrix raised;
    raised.loadIdentity();
    raised.translate(ClVector3d(0.0f, 0.0f, 5.0f));
    ClStaticPropObj::setPropSubobjMatrix(prop, 1, raised);
    EXPECT_FLOAT_EQ(ClStaticPropObj::getPropSubobjMatrix(prop, 1).getTranslation().z, 5.0f);
    EXPECT_FLOAT_EQ(ClStaticPropObj::getPropSubobjMatrix(prop, 0).getTranslation().z, 0.0f);
    // Outside the objects, or not a static prop: nothing kept, identity read.
    ClStaticPropObj::setPropSubobjMatrix(prop, 2, raised);
    ClStaticPropObj::setPropSubobjMatrix(prop, -1, raised);
    ClWeaponObj sword;
    // The prop has two parts, so 2 is the first index past the end. Part 1 is still raised by 5,
    // so an index clamped to the last part would return 5 here and not the identity. The weapon is
    // asked for index 0 to show that the object's kind alone is enough to refuse.
    for (const auto& [object, index] : {std::pair<const ClAttributeObj*, int>{prop, 2}, {prop, -1}, {&sword, 0}})
    {
        const ClMatrix m = ClStaticPropObj::getPropSubobjMatrix(object, index);
        EXPECT_FLOAT_EQ(m._11, 1.0f);
        EXPECT_FLOAT_EQ(m.getTranslation().z, 0.0f);
    }
    EXPECT_EQ(ClStaticPropObj::getPropNumSubobjs(&sword), 0);
    EXPECT_EQ(ClStaticPropObj::getPropNumSubobjs(nullptr), 0);
    // Moving the prop works the matrices out again.
    prop->updateMatrix(prop->mLocation.mMatrix);
    // The 5 set above is gone: updateMatrix recomputes the part matrices, so a replaced matrix
    // lasts only until the next such update.
    EXPECT_FLOAT_EQ(ClStaticPropObj::getPropSubobjMatrix(prop, 1).getTranslation().z, 0.0f);
    prop->deactivate();
}

namespace
{
// The collision type a script gives a static prop makes its volume; it goes
// with deactivation and comes back with activation.
TEST_F(ClStaticPropObjTest, TheScriptsCollisionTypeGivesTheVolume)
{
    ClCollisionManager::smManager.reset();
    // Two entries are enough for three props because each is deactivated, and so gives up its
    // volume, before the next is made.
    ClCollisionManager::smManager.initializePool(2);
    const struct
    {
        int mType;
        ClCollisionAttrib::COLLISION_TYPE mShape; // CT_INVALID: no volume
    } cases[] = {{0, ClCollisionAttrib::CT_INVALID}, {1, ClCollisionAttrib::CT_OBB}, {2, ClCollisionAttrib::CT_MESH}};
    for (const auto& c : cases)
    {
        auto* prop = new (ClMemory::allocate(sizeof(ClStaticPropObj), 16)) ClStaticPropObj();
        prop->initializeBySymbol(QzMakeSymbol("prop"), QzMakeSymbol("Crate"), c.mType, 0);
        prop->setSectorIndex(0);
        // The second pass shows that the collision type is remembered by the prop: activation
        // builds the volume anew without another initialize.
        for (int pass = 0; pass < 2; ++pass)
        {
            prop->activate();
            // Compares two truth values, so type 0 must yield no volume just as firmly as the
            // other types must yield one.
            ASSERT_EQ(prop->mpCollisionAttrib != nullptr, c.mShape != ClCollisionAttrib::CT_INVALID) << c.mType;
            if (prop->mpCollisionAttrib)
            {
                EXPECT_EQ(prop->mpCollisionAttrib->mType, c.mShape) << c.mType;
                EXPECT_EQ(prop->mpCollisionAttrib->mMask, 8u);
                EXPECT_EQ(prop->mpCollisionAttrib->mpOwner, prop);
            }
            prop->deactivate();
            EXPECT_EQ(prop->mpCollisionAttrib, nullptr);
        }
    }
    ClCollisionManager::smManager.reset();
}
} // namespace
