/*
 * Checks ClCamera's projection, its conversions between world and screen, and the depth it
 * predicts for a distance. Cases that need a view start from ahead(), which sets a projection and
 * ticks once so that the derived matrices are current. The camera then looks along world +y, with
 * x to the right and z up. Depth runs backwards, from 16777215 at the near plane to 0 at 10000
 * units, and the last test draws squares to see that the depth buffer agrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Wii/ClWii.h"
#include "support/GXScreen.h"

namespace
{
class ClCameraTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Needed before the tests make a camera, because a new camera's viewport width is compared
        // with ClDisplay::smWidthInt.
        ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
    }

    // A camera at the origin looking along world +y, near 1, far 500.
    static ClCamera ahead()
    {
        ClCamera camera;
        camera.projection(0.7853982f, 4.0f, 3.0f, 1.0f, 500.0f);
        camera.tick();
        return camera;
    }
};

TEST_F(ClCameraTest, DepthBiasIsClampedAndRoundedToMultiplesOf256)
{
    // A bias is held between 65536 and 16777216 and cut down to a multiple of 256: 70000.7 holds
    // 273 whole steps, and 273 * 256 is 69888. Such numbers and their quarters are exact as
    // floats, so EXPECT_EQ can be used.
    const struct
    {
        float mBias;
        float mStored;
    } cases[] = {{1000.0f, 65536.0f}, {3.0e7f, 16777216.0f}, {70000.7f, 69888.0f}, {65536.0f, 65536.0f}};
    for (const auto& c : cases)
    {
        ClCamera camera;
        camera.setZBufferBias(c.mBias);
        EXPECT_EQ(camera.mNearZ, c.mStored) << c.mBias;
        EXPECT_EQ(camera.mDeviceScaleMatrix._33, -0.25f * c.mStored) << c.mBias;
        EXPECT_EQ(camera.mDeviceScaleMatrix._43, 0.25f * c.mStored) << c.mBias;
    }
    const ClCamera fresh;
    // 4194304 is a quarter of 16777216, so a new camera starts with the largest bias.
    EXPECT_EQ(fresh.mDeviceScaleMatrix._33, -4194304.0f);
    EXPECT_EQ(fresh.mDeviceScaleMatrix._43, 4194304.0f);
    EXPECT_FLOAT_EQ(fresh.mFOV, 0.7853982f);
    EXPECT_EQ(fresh.mDrawContext, 1);
    EXPECT_EQ(fresh.mViewport.mWidth, ClDisplay::smWidthInt);
}

TEST_F(ClCameraTest, FrustumEndsAtTheFarPlaneWhileDepthRunsToTenThousand)
{
    const ClCamera camera = ahead();
    ClVector3d corners[8];
    camera.getFrustumLocalPoints(corners);
    EXPECT_FLOAT_EQ(corners[0].y, 1.0f);
    EXPECT_FLOAT_EQ(corners[4].y, 500.0f);
    ClVector3d deltas[8];
    camera.getFrustumDeltas(deltas);
    for (int i = 0; i < 8; ++i)
    {
        // A delta is the corner's direction scaled to one unit forward, so a near corner and the
        // far corner on the same ray share it.
        EXPECT_FLOAT_EQ(deltas[i].y, 1.0f);
        EXPECT_NEAR(deltas[i].x, corners[i].x / corners[i].y, 1e-5f);
    }
    const struct
    {
        // Depth is 16777215 * near * (10000 - d) / (d * (10000 - near)), held at the limits
        // outside that range. At d = 500 it is still about 31880, so the far plane given to
        // projection does not end the depth range.
        float mDistance;
        double mDepth;
    } cases[] = {
        {1.0f, 16777215.0},
        {10.0f, 16777215.0 * 1.0 * (10000.0 - 10.0) / (10.0 * (10000.0 - 1.0))},
        {500.0f, 16777215.0 * 1.0 * (10000.0 - 500.0) / (500.0 * (10000.0 - 1.0))},
        {10000.0f, 0.0},
        {20000.0f, 0.0},
        {0.5f, 16777215.0},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(double(camera.getZBufferValueForFog(c.mDistance)), c.mDepth, 4.0) << c.mDistance;
        EXPECT_EQ(camera.getZBufferValue(c.mDistance), 0u);
    }
}

TEST_F(ClCameraTest, WorldScreenAndUVConversions)
{
    ClCamera camera = ahead();
    ClVector3d p(0.0f, 10.0f, 0.0f);
    camera.xformGlobalToScreenUV(p);
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_FLOAT_EQ(p.z, 10.0f);
    p = ClVector3d(1.0f, 10.0f, 1.0f);
    camera.xformGlobalToScreenUV(p);
    EXPECT_GT(p.x, 0.5f);
    EXPECT_LT(p.y, 0.5f);
    // The edge of the vertical field of view lands on the top edge.
    p = ClVector3d(0.0f, 10.0f, 10.0f * std::tan(0.7853982f / 2.0f));
    camera.xformGlobalToScreen(p);
    EXPECT_NEAR(p.x, 0.5f * float(ClDisplay::smWidthInt), 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);

    camera.moveTo(5.0f, 0.0f, 2.0f);
    const ClVector3d position = camera.getCamPosition();
    EXPECT_EQ(position, ClVector3d(5.0f, 0.0f, 2.0f)) << "no tick needed";
    camera.tick();
    const struct
    {
        // On the way back to the world, z is a fraction of the way from near to far, linear in
        // distance: 0.5 gives 1 + 0.5 * 499 = 250.5.
        float mDepth;
        float mForward;
    } depths[] = {{0.0f, 1.0f}, {1.0f, 500.0f}, {0.5f, 250.5f}};
    for (const auto& d : depths)
    {
        ClVector3d world;
        camera.screenUVToWorld(world, ClVector3d(0.5f, 0.5f, d.mDepth));
        EXPECT_NEAR(world.x, 5.0f, 1e-4f);
        EXPECT_NEAR(world.y, d.mForward, 1e-3f);
        EXPECT_NEAR(world.z, 2.0f, 1e-4f);
    }
    // Round trip off the axis.
    ClVector3d world;
    camera.screenUVToWorld(world, ClVector3d(0.25f, 0.75f, 0.2f));
    camera.xformGlobalToScreenUV(world);
    // Only x and y are compared: z went in as the fraction 0.2 but comes back as a distance ahead,
    // about 100.8.
    EXPECT_NEAR(world.x, 0.25f, 1e-4f);
    EXPECT_NEAR(world.y, 0.75f, 1e-4f);
}

TEST_F(ClCameraTest, EitherViewMatrixIsTheMasterAndCopiesCompareEqual)
{
    ClCamera free = ahead();
    free.mbFreeCam = 1;
    free.mViewToWorldMatrix._41 = 3.0f;
    // mbFreeCam picks the matrix that tick starts from: when set, view-to-world is the source and
    // world-to-view is derived; otherwise it is the other way round. Without rotation the inverse
    // just flips the sign of the translation.
    free.tick();
    EXPECT_FLOAT_EQ(free.mWorldToViewMatrix._41, -3.0f);

    ClCamera held = ahead();
    held.mWorldToViewMatrix._42 = -7.0f;
    held.tick();
    EXPECT_FLOAT_EQ(held.mViewToWorldMatrix._42, 7.0f);

    const ClCamera copy = held;
    EXPECT_TRUE(copy == held);
    ClCamera assigned;
    assigned = held;
    EXPECT_TRUE(assigned == held);
    assigned.moveTo(0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(assigned == held);
    EXPECT_TRUE(ClCamera() == ClCamera()) << "fresh cameras share every byte";
}

// A draw that loads the camera's two matrices puts depth where the camera says.
TEST_F(ClCameraTest, DrawnDepthMatchesTheDepthValues)
{
    OSInit();
    ASSERT_TRUE(ClWii::initialize());
    if (!GXHostHasContext())
    {
        GTEST_SKIP() << "no GL context";
    }
    GXTestScreenState();
    const ClCamera camera = ahead();
    Mtx44 projection;
    std::memcpy(projection, camera.getProjMatrix().m, sizeof(projection));
    GXSetProjection(projection, GX_PERSPECTIVE);
    Mtx view;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            // The indices are swapped because the engine keeps the translation in the fourth row,
            // as _41 to _43, while a GX matrix has it in the fourth column.
            view[row][column] = camera.getWorldToViewFlipped().get(column, row);
        }
    }
    GXLoadPosMtxImm(view, GX_PNMTX0);
    // The squares are drawn from near to far at the same pixel. With GX_ALWAYS each one overwrites
    // the depth before it; a test for nearer depth would reject the later ones.
    GXSetZMode(true, GX_ALWAYS, true);
    GXSetCullMode(GX_CULL_NONE);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    for (const float distance : {2.0f, 50.0f, 500.0f, 9000.0f})
    {
        // A square facing the camera, wider than the view.
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        const float corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        for (const auto& c : corners)
        {
            GXPosition3f32(c[0] * distance, distance, c[1] * distance);
            GXColor1u32(0xFFFFFFFF);
        }
        GXEnd();
        // 9000 lies far beyond the frustum's far plane of 500 and must still leave its depth,
        // about 186.
        EXPECT_NEAR(double(GXHostReadDepth(320, 240)), double(camera.getZBufferValueForFog(distance)), 8.0) << distance;
    }
}
} // namespace
