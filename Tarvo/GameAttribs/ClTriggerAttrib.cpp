/*
 * Builds the shape record of a trigger volume together with a bounding sphere, and passes trigger
 * events on to the owner. Each init function allocates its record first and changes the attribute
 * only when that succeeds, so a failed call leaves the earlier state as it was. mTriggerType and
 * mData are set together because the typed getters choose their cast by the type.
 */
#include "Tarvo/GameAttribs/ClTriggerAttrib.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
// Nothing here destroys the records, so T must not depend on its destructor being run.
template <typename T> T* allocateRecord(unsigned int count = 1)
{
    void* memory = ClMemory::allocate(static_cast<unsigned int>(sizeof(T) * count), 16);
    return memory ? new (memory) T[count] : nullptr;
}

// count must be above zero, as the sum is divided by it.
ClVector3d mean(const ClVector3d* points, int count)
{
    ClVector3d sum(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < count; ++i)
    {
        sum = sum + points[i];
    }
    const float inv = 1.0f / static_cast<float>(count);
    return ClVector3d(sum.x * inv, sum.y * inv, sum.z * inv);
}

// The length of the per-axis largest offset from the centre.
float spread(const ClVector3d* points, int count, const ClVector3d& centre)
{
    // The axes are taken separately, so the result is never less than the distance of the farthest
    // point. Offsets (3, 0, 0) and (0, 4, 0) give (3, 4, 0), length 5.
    ClVector3d most(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < count; ++i)
    {
        most.x = std::max(most.x, std::fabs(points[i].x - centre.x));
        most.y = std::max(most.y, std::fabs(points[i].y - centre.y));
        most.z = std::max(most.z, std::fabs(points[i].z - centre.z));
    }
    return most.magnitude3d();
}

ClVector3d normalOf(const ClVector3d& a, const ClVector3d& b)
{
    // Swapping the arguments turns the normal round; parallel edges give it no direction.
    ClVector3d n = crossProduct3d(a, b);
    normalize3d(n);
    return n;
}
} // namespace

ClTriggerAttrib::ClTriggerAttrib()
    : ClAttribute(eAttribTrigger), mTriggerType(TT_PLANE), mRadius(0.0f), mData(nullptr),
      mPosition(0.0f, 0.0f, 0.0f), mDetectionMask(0)
{
}

bool ClTriggerAttrib::initPlane(const ClVector3d* c)
{
    ClPlaneData* data = allocateRecord<ClPlaneData>();
    if (!data)
    {
        return false;
    }
    std::copy(c, c + 4, data->maCorners);
    // The corner order picks the side: (0,0,0), (1,0,0), (1,1,0), (0,1,0) gives the normal
    // (0,0,1). Crossing tests depend on this direction.
    data->mNormal = normalOf(c[1] - c[3], c[1] - c[0]);
    mTriggerType = TT_PLANE;
    mData = data;
    mPosition = mean(c, 4);
    // Three corners are enough for a parallelogram.
    mRadius = spread(c, 3, mPosition);
    return true;
}

bool ClTriggerAttrib::initBox(const ClFace* faces)
{
    ClFace* data = allocateRecord<ClFace>(6);
    if (!data)
    {
        return false;
    }
    std::copy(faces, faces + 6, data);
    ClVector3d points[6];
    for (int i = 0; i < 6; ++i)
    {
        points[i] = faces[i].mPoint;
    }
    mTriggerType = TT_BOX;
    mData = data;
    mPosition = mean(points, 6);
    // With the face centres of an axis-aligned box of half sizes 1, 2 and 3, this gives the root
    // of 14, about 3.74, which reaches the corners.
    mRadius = spread(points, 6, mPosition);
    return true;
}

bool ClTriggerAttrib::initWedge(const ClVector3d* c)
{
    ClWedgeData* data = allocateRecord<ClWedgeData>();
    if (!data)
    {
        return false;
    }
    std::copy(c, c + 6, data->maCorners);
    // One normal for each sloping quad, in the pairing the crossing test uses: the first for
    // corners 0, 1, 2, 5 and the second for 2, 3, 4, 5.
    data->maNormals[0] = normalOf(c[1] - c[2], c[1] - c[0]);
    data->maNormals[1] = normalOf(c[3] - c[4], c[3] - c[2]);
    mTriggerType = TT_WEDGE;
    mData = data;
    mPosition = mean(c, 6);
    mRadius = spread(c, 6, mPosition);
    return true;
}

bool ClTriggerAttrib::initCylinder(const ClVector3d& base, float radius, float height)
{
    ClCylinderData* data = allocateRecord<ClCylinderData>();
    if (!data)
    {
        return false;
    }
    data->mBase = base;
    data->mRadius = radius;
    data->mHeight = height;
    mTriggerType = TT_CYLINDER;
    mData = data;
    const float half = 0.5f * height;
    // Centred halfway up, the sphere just reaches both rims: radius 3 and height 8 give half 4 and
    // a sphere radius of 5.
    mPosition = ClVector3d(base.x, base.y, base.z + half);
    mRadius = std::sqrt(radius * radius + half * half);
    return true;
}

bool ClTriggerAttrib::isInsideBox(const ClFace* faces, const ClVector3d& point)
{
    for (int i = 0; i < 6; ++i)
    {
        if (dotProduct3d(point - faces[i].mPoint, faces[i].mNormal) > 0.0f)
        {
            return false;
        }
    }
    return true;
}

void ClTriggerAttrib::sendMessage(const char* name, ClAttributeObj* instigator) const
{
    // Without an owner the event is dropped. The instigator must not be null, as its position is
    // read below.
    if (!mpOwner)
    {
        return;
    }
    ClMsgObjectPosition msg;
    msg.setReceiver(mpOwner);
    msg.setName(name);
    msg.setInstigator(instigator);
    msg.mPosition = instigator->mLocation.mPosition;
    mpOwner->handleMessage(&msg);
}
