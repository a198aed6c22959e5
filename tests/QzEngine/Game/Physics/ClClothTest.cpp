/*
 * Checks the cloth: spring forces, the time step, normals and bounds, and the triangle strip built
 * for drawing. Sheet makes a flat grid of particles and springs and fills in a ClSim that points
 * into its own vectors. Tests either tick that ClSim directly or register it in the static smData,
 * through which the static tick and render reach it. Ticks of length zero serve to refresh derived
 * values such as normals without moving anything.
 */
#include "QzEngine/Game/Physics/ClCloth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Physics/ClWindManager.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "support/ExpectVector.h"

namespace
{
using Particle = ClCloth::ClParticle;
using Spring = ClCloth::ClSpring;

// A flat sheet in the xy plane, one unit between neighbours, with a structural
// spring along every grid edge; the particles of the top row (y = 0) pinned on request.
struct Sheet
{
    // The particle vector gets its full size here and must not grow later, since each spring keeps
    // raw pointers into it.
    Sheet(int width, int height, bool pinTop = false) : mParticles(size_t(width * height))
    {
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                Particle& p = mParticles[size_t(x + width * y)];
                p = {};
                p.mPosition.set(float(x), float(y), 0.0f);
                p.mVelocity.set(0, 0, 0);
                p.mU = float(x) / float(width);
                p.mV = float(y) / float(height);
                p.mbPinned = pinTop && y == 0;
                p.mMass = ClCloth::scVertexMass[0];
            }
        }
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                if (x + 1 < width)
                {
                    link(x + width * y, x + 1 + width * y);
                }
                if (y + 1 < height)
                {
                    link(x + width * y, x + width * (y + 1));
                }
            }
        }
        // Filled in only after the last link call, because adding springs can move the vector's
        // storage. A copy of a sheet would still point at the vectors of the first one.
        mSim = {};
        mSim.mpParticles = mParticles.data();
        mSim.mpSprings = mSprings.data();
        mSim.mSpringCount = int(mSprings.size());
        mSim.mWidth = width;
        mSim.mHeight = height;
    }
    void link(int a, int b)
    {
        // The rest length of 1 equals the grid spacing, so a fresh sheet has no spring force. The
        // length and both constants start at 0 because the spring's tick writes them.
        mSprings.push_back({&mParticles[size_t(a)], &mParticles[size_t(b)], 0.0f, Spring::eStructural, 1.0f, 0, 0, 1});
    }
    Particle& at(int x, int y) { return mParticles[size_t(x + mSim.mWidth * y)]; }

    std::vector<Particle> mParticles;
    std::vector<Spring> mSprings;
    ClCloth::ClSim mSim;
};

class ClClothTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
        ClCloth::smData = {};
        ClWind::smData.mWindVector.set(0, 0, 0);
    }
    void TearDown() override { ClCloth::smData = {}; }
};
} // namespace

TEST_F(ClClothTest, SpringForces)
{
    struct Case
    {
        const char* name;
        int kind;
        float scale;
        ClVector3d b; // A at the origin, rest length 1
        ClVector3d velocityA;
        ClVector3d expectedOnA;
    };
    // The spring constant is 3 times the scale, the damping 1. Stretched to L = 2, d is (-2, 0, 0)
    // and the factor -(3 x 1) / 2, giving +3 on A. With vA = (1, 0, 0) the damping term is -2, so
    // the factor becomes -(3 - 2) / 2 and the force 1. Coincident ends get no force, as L = 0
    // gives no direction.
    const Case cases[] = {
        {"at rest length, no motion", Spring::eStructural, 1.0f, ClVector3d(1, 0, 0), ClVector3d(0, 0, 0),
         ClVector3d(0, 0, 0)},
        // f = d (-(Ks (L - rest) + Kd (vA - vB) . d) / L) with d = A - B.
        {"stretched structural", Spring::eStructural, 1.0f, ClVector3d(2, 0, 0), ClVector3d(0, 0, 0),
         ClVector3d(3, 0, 0)},
        {"stretched shear, scale 2", Spring::eShear, 2.0f, ClVector3d(2, 0, 0), ClVector3d(0, 0, 0),
         ClVector3d(6, 0, 0)},
        {"compressed fold", Spring::eFold, 1.0f, ClVector3d(0, 0.5f, 0), ClVector3d(0, 0, 0), ClVector3d(0, -1.5f, 0)},
        {"closing in damps", Spring::eStructural, 1.0f, ClVector3d(2, 0, 0), ClVector3d(1, 0, 0), ClVector3d(1, 0, 0)},
        {"coincident ends", Spring::eStructural, 1.0f, ClVector3d(0, 0, 0), ClVector3d(1, 0, 0), ClVector3d(0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        Particle a = {};
        Particle b = {};
        a.mPosition.set(0, 0, 0);
        a.mVelocity = c.velocityA;
        a.mForce.set(0, 0, 0);
        b.mPosition = c.b;
        b.mVelocity.set(0, 0, 0);
        b.mForce.set(0, 0, 0);
        Spring s = {&a, &b, 0.0f, c.kind, 1.0f, 0, 0, c.scale};
        s.tick(0.01f, 0);
        expectVector(a.mForce, c.expectedOnA, c.name);
        expectVector(b.mForce, c.expectedOnA * -1.0f, c.name);
        EXPECT_FLOAT_EQ(s.mLength, c.b.magnitude3d()) << c.name;
        EXPECT_FLOAT_EQ(s.mKs, 3.0f * c.scale) << c.name;
        EXPECT_FLOAT_EQ(s.mKd, 1.0f) << c.name;
    }
}

TEST_F(ClClothTest, SheetStepsWithTheStepLimitAndKeepsPinnedParticles)
{
    Sheet sheet(3, 3, true);
    ClCloth::smData = {&sheet.mSim, 1};
    ClWind::smData.mWindVector.set(1, 0, 0);
    ClCloth::tick(0.05f); // stepped by 1/30 s
    // Positions advance with the velocity from before the step, so the first tick builds v1 but
    // moves nothing, and the springs are still at rest length in the second.
    ClCloth::tick(0.05f);
    const float h = ClCloth::scStepLimit;
    const float m = ClCloth::scVertexMass[0];
    // At rest length every spring is quiet: wind x 0.2 plus gravity alone.
    const ClVector3d force(0.2f, 0.0f, -0.2f);
    // Each step adds force x h / m and then keeps 98 percent of the velocity.
    const ClVector3d v1 = force * (h / m) * 0.98f;
    const ClVector3d v2 = (v1 + force * (h / m)) * 0.98f;
    const Particle& loose = sheet.at(1, 2);
    expectVector(loose.mPosition, ClVector3d(1, 2, 0) + v1 * h, "position moved by the first step's velocity");
    expectVector(loose.mVelocity, v2, "velocity", 1e-4f);

    const Particle& pinned = sheet.at(1, 0);
    expectVector(pinned.mPosition, ClVector3d(1, 0, 0), "pinned stays");
    expectVector(pinned.mVelocity, ClVector3d(0, 0, 0), "pinned keeps its velocity");
    EXPECT_NEAR(pinned.mNormal.magnitude3d(), 1.0f, 1e-5f);
    EXPECT_GT(std::fabs(pinned.mNormal.z), 0.9f);

    // The box of the four corners.
    expectVector(sheet.mSim.mMinimum, ClVector3d(0, 0, loose.mPosition.z), "minimum");
    // The bottom corners have drifted by v1 x h in x and sunk in z, while the pinned top corners
    // hold the smallest x and the largest z.
    expectVector(sheet.mSim.mMaximum, ClVector3d(2 + v1.x * h, 2, 0), "maximum");
}

TEST_F(ClClothTest, FlatSheetNormalsPointUp)
{
    Sheet sheet(3, 2);
    sheet.mSim.tick(0.0f, ClVector3d(0, 0, 0));
    for (const Particle& p : sheet.mParticles)
    {
        expectVector(p.mNormal, ClVector3d(0, 0, 1), "normal");
    }
    // Coincident particles and a massless sheet give no NaN.
    for (Particle& p : sheet.mParticles)
    {
        p.mPosition.set(0, 0, 0);
        p.mMass = 0.0f;
    }
    // Every spring length and mass is 0 here; an unguarded division by either would show up as NaN
    // or infinity.
    sheet.mSim.tick(0.02f, ClVector3d(1, 1, 1));
    for (const Particle& p : sheet.mParticles)
    {
        EXPECT_TRUE(std::isfinite(p.mPosition.z) && std::isfinite(p.mVelocity.z) && std::isfinite(p.mNormal.z));
    }
}

TEST_F(ClClothTest, VisibleSheetsBuildOneStrip)
{
    ClCamera camera;
    camera.projection(0.7853982f, 4.0f, 3.0f, 1.0f, 500.0f);
    camera.lookAt(ClVector3d(0, -20, 0), ClVector3d(0, 0, 0));
    camera.tick();

    struct Case
    {
        const char* name;
        int width;
        int height;
        ClVector3d offset;
        bool visible;
        int indices; // -1: no draw data built
    };
    // A row pair takes 2 x width indices and each join 2 more: 3 x 3 gives 2 x 6 + 2 = 14, and 1 x
    // 100 gives 99 x 2 + 98 x 2 = 394. The 110 particles of 11 x 10 are flagged visible but build
    // no strip.
    const Case cases[] = {
        {"3 x 2", 3, 2, ClVector3d(-1, 0, 0), true, 6},
        {"3 x 3 with a join", 3, 3, ClVector3d(-1, 0, 0), true, 14},
        {"1 x 100, the longest strip", 1, 100, ClVector3d(0, -10, 0), true, ClCloth::scMaxDrawnIndices},
        {"11 x 10: tested, not built", 11, 10, ClVector3d(-5, 0, 0), true, -1},
        {"behind the camera", 3, 2, ClVector3d(0, -60, 0), false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sheet sheet(c.width, c.height);
        for (Particle& p : sheet.mParticles)
        {
            p.mPosition = ClVector3d(p.mPosition.x, 0, p.mPosition.y * 0.1f) + c.offset;
        }
        sheet.mSim.tick(0.0f, ClVector3d(0, 0, 0));
        // Marks the count, so that a sheet that builds nothing can be told from one that does.
        ClCloth::sIndexCount = -1;
        ClCloth::smData = {&sheet.mSim, 1};
        ClCloth::render(&camera);
        EXPECT_EQ(sheet.mSim.mbVisible != 0, c.visible);
        EXPECT_EQ(ClCloth::sIndexCount, c.indices);
        if (c.indices > 0)
        {
            EXPECT_EQ(ClCloth::sVerts[1].mColour, 0xFFFFFFFFu);
            EXPECT_FLOAT_EQ(ClCloth::sVerts[1].mV, 1.0f - sheet.mParticles[1].mV);
        }
    }
    // The 3 x 3 strip: two row pairs joined by repeating 4 (last of the first) and 3.
    Sheet sheet(3, 3);
    sheet.mSim.tick(0.0f, ClVector3d(0, 0, 0));
    for (Particle& p : sheet.mParticles)
    {
        p.mPosition = ClVector3d(p.mPosition.x - 1, 0, p.mPosition.y * 0.1f);
    }
    sheet.mSim.tick(0.0f, ClVector3d(0, 0, 0));
    sheet.mSim.render(&camera);
    const std::vector<uint16_t> strip(ClCloth::sInds, ClCloth::sInds + ClCloth::sIndexCount);
    // 0 3 1 4 2 5 zigzags over rows 0 and 1, and 3 6 4 7 5 8 over rows 1 and 2. The 5 and 3
    // between them repeat the last index and the next one, which gives triangles without area.
    EXPECT_EQ(strip, (std::vector<uint16_t>{0, 3, 1, 4, 2, 5, 5, 3, 3, 6, 4, 7, 5, 8}));

    // Without sheets nothing happens.
    ClCloth::smData = {};
    // The list is emptied first because it still named the last sheet of the loop, which no longer
    // exists.
    ClCloth::tick(0.02f);
    ClCloth::render(&camera);
}
