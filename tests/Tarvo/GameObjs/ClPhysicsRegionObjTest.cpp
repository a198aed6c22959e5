// The physics region and the cloth object, made directly: the object
// factory does not make them.
#include "Tarvo/GameObjs/ClPhysicsRegionObj.h"

#include <gtest/gtest.h>

#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/ClClothSimObj.h"
#include "Tarvo/GameRepository/ClObjFactory.h"
#include "support/ExpectVector.h"

namespace
{
// Builds a script image with one class, one object and one handler for each of the two types. The
// tests run a handler by its object's id, so arguments reach the native methods through a real
// script call instead of being passed from C++.
class ClPhysicsRegionObjTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClTickManager::smManager.reset();
        // Two entries are enough for one attribute each for the region and the cloth, and leave
        // room for a wrongly repeated one to show in mPoolUsed.
        ClTickManager::smManager.initializePool(2);
        ClDrawManager::smManager.reset();
        ClDrawManager::smManager.initializePool(2);
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        ClCollisionManager::smManager.initializePool(2);
        ClCollisionManager::smManager.initAll();
        ScriptImageBuilder b;
        const int cls = b.addClass("Region", "ClPhysicsRegionObj");
        b.addMethod(cls, "sauSetupPhysicsRegion");
        const int cloth = b.addClass("Cloth", "ClClothSimObj");
        b.addMethod(cloth, "sauSetRippleParams");
        b.addMethod(cloth, "sauFree");
        mRegion = b.addObject(cls, "region");
        mCloth = b.addObject(cloth, "cloth");
        // The object is pushed first and counts as an argument: the region, its type and five
        // floats make the 7 given to method(). The floats are the sizes 2, 4 and 6, then direction
        // 90 and strength 3.
        b.addHandler(cls, 0, "Setup",
                     ScriptCode()
                         .pushInt(mRegion)
                         .pushInt(ClPhysicsRegionObj::REGION_WIND)
                         .pushFloat(2.0f)
                         .pushFloat(4.0f)
                         .pushFloat(6.0f)
                         .pushFloat(90.0f)
                         .pushFloat(3.0f)
                         .method("Region", "sauSetupPhysicsRegion", 7)
                         .ret(1, 0));
        // The same count applies here: the cloth and three values make 4, and sauFree takes the
        // cloth alone.
        b.addHandler(cloth, 0, "Use",
                     ScriptCode()
                         .pushInt(mCloth)
                         .pushInt(1)
                         .pushFloat(2.0f)
                         .pushFloat(0.5f)
                         .method("Cloth", "sauSetRippleParams", 4)
                         .pushInt(mCloth)
                         .method("Cloth", "sauFree", 1)
                         .ret(1, 0));
        ASSERT_TRUE(load(b));
        ClPhysicsRegionObj::registerScriptMethods();
        ClClothSimObj::registerScriptMethods();
        mpRegion = QzMakeScriptObject<ClPhysicsRegionObj>();
        mpCloth = QzMakeScriptObject<ClClothSimObj>();
        // Ties each C++ object to the header of its script object, so that the id a handler pushes
        // leads to mpRegion or mpCloth.
        ClScript::initializeObject(header(mRegion), mpRegion);
        ClScript::initializeObject(header(mCloth), mpCloth);
    }
    void TearDown() override
    {
        // The objects give their attributes back before the managers are reset, or they would hold
        // entries of a pool that had been cleared. Tests that deactivate an object themselves
        // reach this a second time, so deactivate has to bear being repeated.
        mpRegion->deactivate();
        mpRegion->removeAllAttributesAndServices();
        mpCloth->deactivate();
        mpCloth->removeAllAttributesAndServices();
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        ClDrawManager::smManager.reset();
        ClTickManager::smManager.reset();
        ScriptTest::TearDown();
    }

    int mRegion = 0, mCloth = 0;
    ClPhysicsRegionObj* mpRegion = nullptr;
    ClClothSimObj* mpCloth = nullptr;
};

TEST_F(ClPhysicsRegionObjTest, NeitherClassIsMadeByTheFactoryAndEveryMemberStartsSet)
{
    EXPECT_EQ(ClObjFactory::createObject(QzMakeSymbol("ClPhysicsRegionObj")), nullptr);
    EXPECT_EQ(ClObjFactory::createObject(QzMakeSymbol("ClClothSimObj")), nullptr);
    EXPECT_EQ(mpRegion->mRegionType, ClPhysicsRegionObj::REGION_NONE);
    EXPECT_EQ(mpRegion->mWidth, 0.0f);
    EXPECT_EQ(mpRegion->mpCollisionAttrib, nullptr);
    // An id of -1 means that the cloth has no simulation.
    EXPECT_EQ(mpCloth->mSimulationId, -1);
    EXPECT_EQ(mpCloth->mFrameDrawLightMask, 0);
}

TEST_F(ClPhysicsRegionObjTest, TheRegionIsABoxFromItsOriginToItsSizeUnderMask0x40)
{
    // Moved off the origin first, so that the zero position checked below can only come from the
    // handler's call.
    mpRegion->setPosition(ClVector3d(7.0f, 8.0f, 9.0f));
    ASSERT_TRUE(run(mRegion, "Setup"));
    expectVector(mpRegion->mLocation.mPosition, ClVector3d(0, 0, 0), "reset to the identity first", 0.0f);
    EXPECT_EQ(mpRegion->mRegionType, ClPhysicsRegionObj::REGION_WIND);
    EXPECT_FLOAT_EQ(mpRegion->mDirection, 90.0f);
    EXPECT_FLOAT_EQ(mpRegion->mStrength, 3.0f);
    mpRegion->activate();
    // The second activate is deliberate: if it took new attributes, the pools would show 2 in use
    // instead of 1.
    mpRegion->activate();
    EXPECT_EQ(ClCollisionManager::smManager.mPoolUsed, 1u) << "each attribute taken once";
    EXPECT_EQ(ClTickManager::smManager.mPoolUsed, 1u);
    const ClCollisionAttrib* box = mpRegion->mpCollisionAttrib;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->mType, ClCollisionAttrib::CT_OBB);
    EXPECT_EQ(box->mMask, 0x40u);
    // The sizes 2, 4 and 6 are halved to 1, 2 and 3. With the centre offset by the same amounts,
    // the box runs from 0 to 2, 0 to 4 and 0 to 6 instead of straddling the origin.
    expectVector(box->mObbExtents, ClVector3d(1, 2, 3), "half sizes", 0.0f);
    expectVector(box->mLocalOffset, ClVector3d(1, 2, 3), "from the origin", 0.0f);
    mpRegion->deactivate();
    EXPECT_EQ(ClCollisionManager::smManager.mPoolUsed, 0u);
    EXPECT_EQ(ClTickManager::smManager.mPoolUsed, 0u);
    EXPECT_EQ(ClDrawManager::smManager.mPoolUsed, 0u);
}

TEST_F(ClPhysicsRegionObjTest, TheClothTicksInPhasesOneAndSixAndWithoutASimulationItsMethodsDoNothing)
{
    // Both native methods run here with no simulation behind them. The handler must still finish,
    // and the id must stay -1.
    ASSERT_TRUE(run(mCloth, "Use"));
    EXPECT_EQ(mpCloth->mSimulationId, -1);
    mpCloth->activate();
    ASSERT_NE(mpCloth->mpTickAttrib, nullptr);
    EXPECT_NE(mpCloth->mpTickAttrib->getPhasedTick(1), nullptr);
    EXPECT_NE(mpCloth->mpTickAttrib->getPhasedTick(6), nullptr);
    // An empty phase 0 shows that the cloth fills particular phases and not the whole table.
    EXPECT_EQ(mpCloth->mpTickAttrib->getPhasedTick(0), nullptr);
    // The position has to be set before process runs, since the tick copies the current matrix
    // into mPrevMatrix; row 3 holds the translation.
    mpCloth->setPosition(ClVector3d(1.0f, 2.0f, 3.0f));
    ClTickManager::smManager.process(1.0f / 30.0f);
    expectVector(mpCloth->mPrevMatrix.getRow3(), ClVector3d(1, 2, 3), "the frame's first matrix", 0.0f);
    mpCloth->deactivate();
    EXPECT_EQ(ClTickManager::smManager.mPoolUsed, 0u);
    EXPECT_EQ(ClDrawManager::smManager.mPoolUsed, 0u);
}
} // namespace
