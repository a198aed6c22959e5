#pragma once
#include <cstdint>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzMath/ClBSpline.h"

// A path along which the player moves; a camera spline object tied to it
// keeps its camera as far along its own path as the player is along this one.
class ClPlayerSplineObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr uint32_t scDataBytes = 388;

    ClPlayerSplineObj();

    // Binds the data block and copies its points out.
    void sauInitialize();
    // Valid points of the bound block; 0 before it is bound or when refused.
    unsigned int getNumControlPoints() const { return mNumControlPoints; }
    static void registerScriptMethods();

    const uint8_t* mpNativeScriptData = nullptr;
    ClVector3d maUnpackedControlPoints[ClBSpline::scMaxPoints];
    unsigned int mNumControlPoints = 0;
};

// The data block a spline object's script class declares after its header,
// read in place: null, with a log line, when `bytes` would run past the
// object's script data.
const uint8_t* QzSplineDataBlock(const ClScriptObj& object, uint32_t bytes);
// The 32 packed points of a bound block copied out, and the valid count at
// byte 384; a count outside 0..32 is refused with a log line and gives 0.
unsigned int QzUnpackSplinePoints(const ClScriptObj& object, const uint8_t* block,
                                  ClVector3d (&points)[ClBSpline::scMaxPoints]);
