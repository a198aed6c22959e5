#pragma once

#include <cstdint>

#include "QzMath/ClVector3d.h"

class ClCamera;

// Rectangular cloth sheets (flags, banners): grids of particles joined by
// damped springs, moved by explicit steps under wind and gravity, with vertex
// normals and a bounding box for drawing. Apart from the control-point simulations.
class ClCloth
{
public:
    static constexpr int scMaxDrawnParticles = 100;
    // One strip over the longest grid of at most 100 particles (1 x 100):
    // 2 indices a particle pair of each row pair, 2 joining each next row pair.
    static constexpr int scMaxDrawnIndices = 2 * 1 * (scMaxDrawnParticles - 1) + 2 * (scMaxDrawnParticles - 2);
    static constexpr float scStepLimit = 0.033333f;
    static constexpr float scWindFactor = 0.2f;
    static constexpr float scVelocityRetention = 0.98f;
    static const float scStructuralKd[3];
    static const float scShearKd[3];
    static const float scFoldKd[3];
    static const float scStructuralKs[3];
    static const float scShearKs[3];
    static const float scFoldKs[3];
    static const float scVertexMass[3];
    static const ClVector3d scForceOfGravity;

    struct ClParticle
    {
        ClVector3d mPosition = ClVector3d(0.0f, 0.0f, 0.0f);
        ClVector3d mVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
        ClVector3d mForce = ClVector3d(0.0f, 0.0f, 0.0f);
        ClVector3d mNormal = ClVector3d(0.0f, 0.0f, 0.0f);
        float mU = 0.0f;
        float mV = 0.0f;
        int mbPinned = 0;
        float mMass = 0.0f;
        float mUnused = 0.0f;
    };
    static_assert(sizeof(ClParticle) == 21 * 4);

    struct ClSpring
    {
        enum eKind
        {
            eStructural = 0,
            eShear = 1,
            eFold = 2,
        };
        // Adds the damped spring force to both ends; coincident ends give none.
        void tick(float dt, int table);

        ClParticle* mpA = nullptr;
        ClParticle* mpB = nullptr;
        float mLength = 0.0f;
        int mKind = eStructural;
        float mRestLength = 0.0f;
        float mKs = 0.0f;
        float mKd = 0.0f;
        float mKsScale = 1.0f;
    };

    struct ClSim
    {
        // One step; a sheet whose first particle has no mass does not accelerate.
        void tick(float dt, const ClVector3d& wind);
        // Tests the box against the camera, then fills the draw buffers for a
        // visible sheet of at most 100 particles.
        void render(const ClCamera* camera);
        ClParticle* particle(int x, int y) const { return &mpParticles[x + mWidth * y]; }

        ClVector3d mMinimum = ClVector3d(0.0f, 0.0f, 0.0f);
        ClVector3d mMaximum = ClVector3d(0.0f, 0.0f, 0.0f);
        ClParticle* mpParticles = nullptr;
        ClSpring* mpSprings = nullptr;
        int mSpringCount = 0;
        int mSpringTable = 0;
        int mWidth = 0;
        int mHeight = 0;
        int mUnused = 0;
        int mbVisible = 0;
    };

    struct ClVertex
    {
        ClVector3d mPosition = ClVector3d(0.0f, 0.0f, 0.0f);
        uint32_t mColour = 0;
        float mU = 0.0f;
        float mV = 0.0f;
    };

    struct Data
    {
        ClSim* mpSheets = nullptr;
        int mSheetCount = 0;
    };

    static void tick(float dt);
    static void render(const ClCamera* camera);

    static Data smData;
    static ClVertex sVerts[scMaxDrawnParticles];
    static uint16_t sInds[scMaxDrawnIndices];
    // Indices the last drawn sheet filled.
    static int sIndexCount;
};
