#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "Tarvo/GameObjs/Prop/ClHeldPropObj.h"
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
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        WorldWriter world = WorldWriter::chain(1);
        WorldChunkDesc chunk;
        WorldCollisionDesc floor{worldNodeId(0, 0), {}};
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
        sun.mMinColor = ClVector3d(0.3f, 0.3f, 0.3f);
        ClDynamicLightManager::setSunProperties(sun);
        ClEngineLightProperties ambient;
        ambient.mType = ClEngineLightProperties::eTypeAmbient;
        ambient.mMinColor = ClVector3d(0.1f, 0.1f, 0.1f);
        ClDynamicLightManager::setAmbientProperties(ambient);

        AssetMapWriter map;
        map.addCollection("Crate", "Prop", {{"drawdata", "crate"}});
        map.addCollection("Lamp", "Prop", {{"drawdata", "lamp"}});
        map.addName("PropsMap").addName("AssetMap");
        addWad("Props", WadWriter()
                            .add("crate", "Prop", crate(ClShaderConfigWii::ePropBasepass, 0x3010), 32)
                            .add("lamp", "Prop", crate(ClShaderConfigWii::ePropVertexLight, 0x3060), 32)
                            .add("PropsMap", "AssetMap", map.write())
                            .writeInline());
        look(0.7853982f, ClVector3d(-2.0f, 0.0f, 0.5f), ClVector3d(1.0f, 0.0f, 0.5f));
    }

    ClStaticPropObj* place(const char* collection)
    {
        auto* prop = new (ClMemory::allocate(sizeof(ClStaticPropObj), 16)) ClStaticPropObj();
        prop->initializeBySymbol(QzMakeSymbol("prop"), QzMakeSymbol(collection), 0, 0);
        prop->setSectorIndex(0);
        prop->setPosition(ClVector3d(1, 0, 0));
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
    EXPECT_FLOAT_EQ(prop->mRadius, std::sqrt(0.75f)); // the prop's own box, for want of a record
    frame();
    // The face towards the camera: sun (0.3) and ambient (0.1) on white, times
    // the floor's colour (0.5, 1, 0.5).
    const auto lit = pixel(320, 240);
    EXPECT_NEAR(lit[0], 0.4 * 0.5 * 255, 6);
    EXPECT_NEAR(lit[1], 0.4 * 1.0 * 255, 6);
    EXPECT_NEAR(lit[2], 0.4 * 0.5 * 255, 6);
    EXPECT_EQ(pixel(20, 240), (std::array<int, 3>{0, 0, 0})) << "beside the crate";

    // Half faded: drawn in the alpha phase, over the black clear colour.
    prop->mpDrawAttrib->mState.mAlpha = 0.5f;
    frame();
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
    const unsigned int used = ClDrawManager::smManager.mPoolUsed;
    held->activate();
    held->activate();
    EXPECT_EQ(ClDrawManager::smManager.mPoolUsed, used + 1) << "activated twice, registered once";
    frame();
    const auto lit = pixel(320, 240);
    EXPECT_NEAR(lit[1], 0.4 * 255, 6);
    EXPECT_NEAR(lit[0], lit[1], 6) << "no green tint from the floor";
    held->deactivate();
    held->deactivate();
    EXPECT_EQ(ClDrawManager::smManager.mPoolUsed, used);
    frame();
    EXPECT_EQ(pixel(320, 240), (std::array<int, 3>{0, 0, 0}));

    // A collection without "drawdata": active, drawing nothing, radius 0.
    auto* bare = new (ClMemory::allocate(sizeof(ClHeldPropObj), 16)) ClHeldPropObj();
    bare->initializeBySymbol(SYMBOL_NULL, QzMakeSymbol("NoSuchCollection"));
    bare->activate();
    EXPECT_TRUE(bare->isActive());
    ASSERT_NE(bare->mpDrawAttrib, nullptr);
    frame();
    EXPECT_EQ(pixel(320, 240), (std::array<int, 3>{0, 0, 0}));
    bare->deactivate();
}

TEST_F(ClStaticPropObjTest, VertexLitPropsTakeTheNearestDynamicLightsThatReachThem)
{
    ClStaticPropObj* lamp = place("Lamp");
    frame();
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
        const int index = ClDynamicLightManager::createLightObject(&red);
        ASSERT_GE(index, 0) << c.mCase;
        frame();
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
        EXPECT_NEAR(seen[1], unlit[1], 1) << c.mCase;
        ClDynamicLightManager::freeLightObject(index);
    }
}
TEST_F(ClStaticPropObjTest, ALevelScriptPlacesAStaticPropFromItsCollection)
{
    using R = ScriptCode::Reg;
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
    ClStaticPropObj::registerScriptMethods();
    auto* prop = new (ClMemory::allocate(sizeof(ClStaticPropObj), 16)) ClStaticPropObj();
    ClScript::initializeObject(ClScript::refToHeader(object), prop);
    ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(object), "Run"));
    ASSERT_NE(prop->mpPropInstance, nullptr);
    EXPECT_EQ(prop->mCollectionName, QzMakeSymbol("Crate"));
    EXPECT_EQ(prop->mLocation.mPosition.x, 1.0f);
    EXPECT_EQ(int32_t(QzReadBE32(ClScript::refToPtr(result))), -1) << "no record, no effect";
    prop->setSectorIndex(0);
    prop->activate();
    frame();
    EXPECT_NEAR(pixel(320, 240)[1], 0.4 * 255, 6);
    prop->deactivate();
    ClScript::reset();
}
} // namespace
