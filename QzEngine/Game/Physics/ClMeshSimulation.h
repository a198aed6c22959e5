#pragma once

#include <cstdint>

#include "QzEngine/Game/Physics/ClSimulationBase.h"
#include "QzEngine/Graphics/Shader/ClShaderTex.h"
#include "QzMath/ClVector3d.h"

struct ClImageWii;
struct ClShaderPassItem;

// A rippling sheet of points drawn with a shader. Nothing builds or ticks one
// yet: it keeps its ripple axis and its two render callbacks.
class ClMeshSimulation : public ClSimulationBase
{
public:
    static constexpr int scMaxPoints = 256;

    struct ClVertex
    {
        float s, t, q;
        uint32_t mColour;
        float x, y, z;
    };

    ClMeshSimulation();

    // No record builds a mesh simulation.
    bool initialize(const ClSimulationHeader*, uint32_t) override { return false; }
    void tick(float) override {}
    void postTick() override {}
    void draw(const ClCamera&, int, int, ClVector3d) override {}
    int cut(int, float) override { return -1; }

    // The axis in world space (through the simulation's matrix), unit length
    // unless it is zero.
    void setRippleAxis(const ClVector3d& axis);
    // Render callbacks of its two shader passes: each answers that it drew the
    // item (1) and draws nothing.
    static int renderBaseCB(ClShaderPassItem* item);
    static int renderSpecCB(ClShaderPassItem* item);

    ClVector3d mRootPoint;
    ClVector3d mOrientation;
    ClMatrix mInvMatrix;
    int mHeight = 0;
    int mWidth = 0;
    ClControlPoint* mapControlPoints[scMaxPoints] = {};
    ClImageWii* mpMeshTexture = nullptr;
    ClVector3d mModulationColor;
    int mLightMask = 0;
    ClShaderTex mShaderTexture = {};
    float mTimeElapsed = 0.0f;
    ClVector3d mRippleAxis;
    float mRippleSpeed = 0.0f;
    float mRippleMag = 0.0f;

    static ClVertex saVertexBuffer[scMaxPoints];
    static ClVector3d saNormals[scMaxPoints];
    static ClMatrix sStqMatrix;
};
