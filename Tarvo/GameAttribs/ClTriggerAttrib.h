#pragma once
#include <cstdint>

#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzMath/ClVector3d.h"

// A trigger volume of a script object: a plane, box, wedge or cylinder, with
// the kinds of characters it reports. The shape record lives in level memory.
class ClTriggerAttrib : public ClAttribute
{
public:
    enum TRIGGER_TYPE
    {
        TT_PLANE = 0,
        TT_BOX = 1,
        TT_WEDGE = 2,
        TT_CYLINDER = 3
    };

    enum DETECT_TYPE : uint32_t
    {
        DETECT_PLAYABLE = 0x1,
        DETECT_HOSTILE = 0x2,
        DETECT_OTHER = 0x4,
        DETECT_HUMAN = 0x8,
        DETECT_PLAYER1 = 0x10,
        DETECT_PLAYER2 = 0x20,
        DETECT_AI_VISIBLE = 0x40
    };

    struct ClFace
    {
        ClVector3d mPoint;
        ClVector3d mNormal; // out of the box
    };
    struct ClPlaneData
    {
        ClVector3d maCorners[4];
        ClVector3d mNormal;
    };
    struct ClWedgeData
    {
        ClVector3d maCorners[6];
        ClVector3d maNormals[2];
    };
    struct ClCylinderData
    {
        ClVector3d mBase;
        float mRadius;
        float mHeight;
    };

    ClTriggerAttrib();

    // Each allocates its record from level memory; false (and no shape) when it is full.
    bool initPlane(const ClVector3d* fourPoints);
    bool initBox(const ClFace* sixFaces);
    bool initWedge(const ClVector3d* sixPoints);
    bool initCylinder(const ClVector3d& base, float radius, float height);

    void addDetect(uint32_t bits) { mDetectionMask |= bits; }
    void removeDetect(uint32_t bits) { mDetectionMask &= ~bits; }
    bool canDetect(unsigned int mask) const { return (mDetectionMask & mask) != 0; }

    const ClPlaneData* getPlaneData() const { return mTriggerType == TT_PLANE ? static_cast<const ClPlaneData*>(mData) : nullptr; }
    const ClFace* getBoxData() const { return mTriggerType == TT_BOX ? static_cast<const ClFace*>(mData) : nullptr; }
    const ClWedgeData* getWedgeData() const { return mTriggerType == TT_WEDGE ? static_cast<const ClWedgeData*>(mData) : nullptr; }
    const ClCylinderData* getCylinderData() const
    {
        return mTriggerType == TT_CYLINDER ? static_cast<const ClCylinderData*>(mData) : nullptr;
    }
    void setPosition(const ClVector3d& position) { mPosition = position; }
    // Tells the owner the named event of instigator, with where the instigator is.
    void sendMessage(const char* name, ClAttributeObj* instigator) const;

    // Inside when on the inner side of (or on) every face.
    static bool isInsideBox(const ClFace* faces, const ClVector3d& point);

    TRIGGER_TYPE mTriggerType;
    float mRadius;
    void* mData;
    ClVector3d mPosition;
    uint32_t mDetectionMask;
};
