/*
 * Checks the grass, decal and plant renderers through the data they keep, without drawing a frame.
 * The grass test writes its own patches into console memory. The decal test goes through the
 * world's set-up, which creates the decal instances and their shader passes. The plant test only
 * advances time and reads the resulting sway.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Decal/ClDecal.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/World/ClGrass.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldPlant.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/MachineFixtures.h"

namespace
{
// A grass patch of `blades` blades in console memory, every tip at `tip`.
ClGrass::grassDataType* patch(int blades, float centreX, float tipZ)
{
    const uint32_t size = sizeof(ClGrass::grassDataType) + ClGrass::scBladeSize * uint32_t(blades);
    auto* grass = static_cast<ClGrass::grassDataType*>(ClMemory::allocate(size, 32));
    std::memset(static_cast<void*>(grass), 0, size);
    grass->mNumBlades = blades;
    grass->maCentre[0] = centreX;
    grass->mRadius = 1.0f;
    // The blades follow the header directly, eight big-endian floats each, with the tip at floats
    // 4 to 6. Blade 1's tip height is therefore float 8 + 4 + 2 = 14.
    QzBE<float>* blade = reinterpret_cast<QzBE<float>*>(grass + 1);
    for (int b = 0; b < blades; ++b)
    {
        blade[8 * b + 4 + 2] = tipZ;
        blade[8 * b + 4] = 1.0f;
    }
    return grass;
}

float tip(const ClGrass::grassDataType* grass, int blade, int c)
{
    return reinterpret_cast<const QzBE<float>*>(grass + 1)[8 * blade + 4 + c];
}

class WorldRenderersTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        // Shader state is static and outlives a test, so it is reset before the shader system and
        // its configuration are set up.
        ClShaderSystem::hostReset();
        ClShaderSystem::Initialize();
        ClShaderConfigWii::Initialize();
    }
};

TEST_F(WorldRenderersTest, GrassBladesSpringBackOnlyNearTheCamera)
{
    ClGrass::grassDataType* grass = patch(2, 0.0f, 1.0f);
    ClGrass::tick(0.5f, grass, 2);
    // The last blade is checked, so the tick must reach the whole patch. Its tip goes 0.375 of the
    // way: height from 1 towards 3 gives 1.75, x from 1 towards 0 gives 0.625.
    EXPECT_FLOAT_EQ(tip(grass, 1, 2), 1.0f + (3.0f - 1.0f) * 0.375f);
    EXPECT_FLOAT_EQ(tip(grass, 1, 0), 1.0f - 0.375f);
    // A count larger than the data is cut to what the data holds.
    EXPECT_EQ(ClGrass::bladesIn(grass, sizeof(ClGrass::grassDataType) + ClGrass::scBladeSize), 1);
    // Eight bytes do not even hold the header, so no blade may be counted.
    EXPECT_EQ(ClGrass::bladesIn(grass, 8), 0);

    ClCamera camera;
    camera.projection(0.7853982f, 4.0f, 3.0f, 1.0f, 500.0f);
    camera.tick();
    struct Case
    {
        float ahead;
        // The patch has radius 1, and the limit must fall between 40.5 and 41.5 ahead.
        bool near;
    } cases[] = {{10.0f, true}, {40.5f, true}, {41.5f, false}, {400.0f, false}};
    for (const Case& k : cases)
    {
        grass = patch(2, 0.0f, 1.0f);
        grass->maCentre[1] = k.ahead; // view y is ahead
        EXPECT_EQ(ClGrass::isNear(camera, *grass), k.near) << k.ahead;
    }
    ClShaderPass pass{};
    ClShaderPassItem item{nullptr, &pass, 0, 1, 0, &camera, nullptr};
    EXPECT_EQ(ClGrass::CB(&item), 1); // no render or extra data: nothing to do
}

TEST_F(WorldRenderersTest, DecalsRegisterTheirInstancesAndFadeAfterTheirLifetime)
{
    // The world's set-up makes them.
    ClWorld::initialize(1024.0f);
    ASSERT_NE(ClDecal::getInstance(159), nullptr);
    EXPECT_EQ(ClDecal::getInstance(160), nullptr);
    const ClShaderPass* pass = ClDecal::getInstance(7)->mpPasses.get();
    EXPECT_NE(pass->mPhaseId, ClShaderSystem::scNoPhase);
    // The extra data carries the instance's own index, stored big-endian.
    EXPECT_EQ(QzReadBE32(pass->mpExtraData.get()), 7u);
    EXPECT_EQ(ClDecal::getNumActiveDecals(), 0);
    EXPECT_EQ(ClDecal::CB(nullptr), 0);

    // Nothing adds one here; a record made active by hand fades and goes.
    ClDecal::decalType& decal = ClDecal::getDecal(2);
    // Two seconds of life, then one of fading: at 2.5 s the alpha is 0.5, and at 3.1 s the record
    // is past its end and inactive.
    decal = ClDecal::decalType{true, 2.0f, 1.0f, 0.0f, 1.0f, ClVector3d(0, 0, 0), 1.0f};
    ClDecal::tick(2.5f);
    EXPECT_FLOAT_EQ(decal.mAlpha, 0.5f);
    EXPECT_TRUE(decal.mbActive);
    EXPECT_EQ(ClDecal::getNumActiveDecals(), 1);
    ClDecal::tick(0.6f);
    EXPECT_FALSE(decal.mbActive);
    EXPECT_EQ(ClDecal::getNumActiveDecals(), 0);
}

TEST(ClWorldPlant, TwoNoisesSwayWithinTheirAmplitudes)
{
    ClWorldPlant::initialize();
    EXPECT_EQ(ClWorldPlant::getWindDirection(), 0.0f);
    for (int i = 0; i < 40; ++i)
    {
        ClWorldPlant::tick(0.1f);
    }
    // The small slack covers float rounding at the edge of the amplitude.
    EXPECT_LE(std::fabs(ClWorldPlant::getNoise(0).getValue(0).x), 3.14159265f / 64.0f + 1e-6f);
    EXPECT_LE(std::fabs(ClWorldPlant::getNoise(1).getValue(3).y), 3.14159265f / 16.0f + 1e-6f);
    EXPECT_EQ(ClWorldPlant::CB(nullptr), 1);
}
} // namespace
