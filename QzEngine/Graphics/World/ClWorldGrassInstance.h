#pragma once
#include <cstdint>

#include "QzMath/ClMatrix.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/QzBEMath.h"

class ClCamera;
class ClStreamingDataHeader;
struct ClWorldDrawData;

// A patch of world grass in a chunk. It sways in the level's wind and bends
// away from a character running through it; its draw data is drawn with the
// sway as its object matrix. Two elements of the instance matrix that a
// placement does not use (_14, _24) cache the nearest character's squared
// distance and squared speed between look-ups.
class ClWorldGrassInstance
{
public:
    QzBEMatrix mInstanceMatrix;
    // Run time only (zero in the file): the matrix queued with the draw data,
    // in the host's order, as the render queue reads object matrices.
    ClMatrix mSwayMatrix;
    QzBEAddr<ClWorldDrawData> mpDrawData;
    QzBE<uint32_t> mNodeId; // sector index in the upper 16 bits
    QzBE<int32_t> mSlot;
    QzBE<float> mBendAmount;

    // The sway of this frame from the world options and the clock.
    static void tick(float dt);
    static uint32_t getTickCount();

    int getSectorIndex() const { return int32_t(mNodeId.get()) >> 16; }
    // Relocates the draw data and fixes it up, its passes registered with the
    // chunk's slot so that they are given back when the chunk goes.
    void correctPointers(ClStreamingDataHeader* slot);
    // This frame's sway matrix: the wind's shear, bent towards the fast sway
    // by a nearby moving character, placed by the instance matrix.
    ClMatrix computeSwayMatrix();
    // Queues the instance's draw data for a camera (the draw tree's walk).
    void draw(const ClCamera& camera, unsigned int clipFlags, unsigned int lightMask);

    static float sSkewX;
    static float sSkewY;
    static float sFastSkewX;
    static float sFastSkewY;
    static float sDistanceScale;
    static float sVelocityScale;
    static uint32_t sLastRand;
};
static_assert(sizeof(ClWorldGrassInstance) == 144);
