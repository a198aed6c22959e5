/*
 * Reads spline paths out of script object data. QzSplineDataBlock finds the block or logs why
 * there is none, and QzUnpackSplinePoints turns its big-endian bytes into points and a checked
 * count. The player spline object runs both in sauInitialize and keeps the results for a camera
 * spline object, which uses the same two functions on its own larger block.
 */
#include "Tarvo/GameCamera/ClPlayerSplineObj.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ClScriptMachine.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzBE.h"

const ClRTTI ClPlayerSplineObj::msRTTI = {"ClPlayerSplineObj", &ClScriptObj::msRTTI};

namespace
{
constexpr uint32_t scPointBytes = 12;
// The count follows the points: 32 × 12 = 384, and its 4 bytes end the player spline's block at
// 388.
constexpr uint32_t scCountOffset = ClBSpline::scMaxPoints * scPointBytes;

const char* nameOf(const ClScriptObj& object)
{
    return object.mpRTTI ? object.mpRTTI->mpName : "spline object";
}
} // namespace

const uint8_t* QzSplineDataBlock(const ClScriptObj& object, uint32_t bytes)
{
    // Starts at the full size, so a lookup that fails without reporting a shorter one gets the
    // second message.
    uint32_t available = bytes;
    const uint8_t* block = QzScriptObjectData(object.mpObjHeader, bytes, &available);
    if (block)
    {
        return block;
    }
    if (available < bytes)
    {
        ClDevConsole::printf("%s: {rERROR}: script data of %u bytes is shorter than its %u-byte block\n",
                             nameOf(object), available, bytes);
    }
    else
    {
        ClDevConsole::printf("%s: {rERROR}: no script data block of %u bytes\n", nameOf(object), bytes);
    }
    return nullptr;
}

unsigned int QzUnpackSplinePoints(const ClScriptObj& object, const uint8_t* block,
                                  ClVector3d (&points)[ClBSpline::scMaxPoints])
{
    // All slots are copied whatever the count says, so readers must go by the count and not by the
    // contents.
    for (uint32_t i = 0; i < ClBSpline::scMaxPoints; ++i)
    {
        const uint8_t* packed = block + i * scPointBytes;
        points[i] = ClVector3d(QzReadBEFloat(packed), QzReadBEFloat(packed + 4), QzReadBEFloat(packed + 8));
    }
    // Read as signed: a stored 0xFFFFFFFF becomes -1 and is refused, as is 33, while 0 and 32
    // pass.
    const int32_t count = int32_t(QzReadBE32(block + scCountOffset));
    if (count < 0 || count > ClBSpline::scMaxPoints)
    {
        ClDevConsole::printf("%s: {rERROR}: %d control points refused (0 to %d)\n", nameOf(object), count,
                             ClBSpline::scMaxPoints);
        return 0;
    }
    return unsigned(count);
}

ClPlayerSplineObj::ClPlayerSplineObj()
{
    mpRTTI = &msRTTI;
    for (ClVector3d& point : maUnpackedControlPoints)
    {
        point = ClVector3d(0.0f, 0.0f, 0.0f);
    }
}

void ClPlayerSplineObj::sauInitialize()
{
    mpNativeScriptData = QzSplineDataBlock(*this, scDataBytes);
    // A missing block sets the count back to 0, so points left from an earlier call no longer
    // count.
    mNumControlPoints =
        mpNativeScriptData ? QzUnpackSplinePoints(*this, mpNativeScriptData, maUnpackedControlPoints) : 0;
}

void ClPlayerSplineObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClPlayerSplineObj> scaMethods[] = {
        {"sauInitialize", &ClPlayerSplineObj::sauInitialize},
    };
    QzBindScriptMethods("ClPlayerSplineObj", scaMethods);
}
