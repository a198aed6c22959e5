#pragma once
#include <cstdint>

#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/QzBEMath.h"

#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"

class ClCamera;
struct ClWorldDrawData;
struct ClWorldGeometryInstance;
class ClWorldGrassInstance;

// A node of a sector's draw tree, in the world file. Chunks attach their draw
// data and their geometry and grass instances to it while they are resident.
class ClWorldNode
{
public:
    static constexpr int scMaxChildren = 8;
    static constexpr uint32_t scFlagDrawDataAttached = 1;

    QzBEVector3d mMinimum;
    QzBEVector3d mMaximum;
    QzBEAddr<ClWorldNode> mapChild[scMaxChildren];
    QzBEAddr<uint8_t> mpNode64;
    QzBE<int32_t> mChildCount;
    QzBEAddr<uint8_t> mpNode72;
    QzBE<int32_t> mGeometrySlotCount;
    QzBE<int32_t> mGrassSlotCount;
    QzBE<uint32_t> mNodeId; // sector index in the upper 16 bits
    QzBEAddr<ClWorldDrawData> mpDrawData;
    QzBE<uint32_t> mFlags; // bit 0 draw data attached, bits 1-31 the draw stamp
    QzBEAddr<QzBEAddr<ClWorldGeometryInstance>> mpGeometrySlots;
    QzBEAddr<QzBEAddr<uint8_t>> mpGrassSlots;

    // Raised once a frame; a node keeps the value of the frame it last drew.
    static uint32_t smDrawCount;

    void correctPointersRecursive(bool, unsigned);
    // Culls against the camera's frustum (children too unless wholly inside),
    // keeps the lights that reach the box and hands the node's draw data and
    // instances to the render queue, once a frame.
    void drawRecursive(int sector, const ClCamera& camera, ClDynamicLightManager::ClEngineLightList* lights, bool test);
    // Depth first, children in order: the node with `id`, or null.
    ClWorldNode* getNode(uint32_t id);
    bool attachDrawDataRecursive(ClWorldDrawData* data, uint32_t id);
    bool detachDrawDataRecursive(uint32_t id);
    // Puts `instance` (or null) in slot `slot` of the geometry or grass slots of
    // the node with `id`; false when there is no such node or slot.
    bool attachGeometryInstanceRecursive(uint32_t id, int slot, const void* instance);
    bool attachGrassInstanceRecursive(uint32_t id, int slot, const void* instance);
};
static_assert(sizeof(ClWorldNode) == 104);
