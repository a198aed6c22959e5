/*
 * Leaf nodes that fetch their value from the frame's signal source by channel and name, or from
 * the clock. Without a source, a button reads false and an axis reads 0.
 */
#include "QzMachine/Signals/Translation/Adapters/ClDeviceAdapters.h"

#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/MachineHID/ClInputDescription.h"
#include "QzMachine/Signals/Translation/ClSignalSource.h"
#include "QzMath/ClQuaternion.h"

void ClBooleanAdapter::buildDescription(ClInputDescription* description)
{
    description->appendButton(mChannel, mName);
}

bool ClBooleanAdapter::getBooleanValue(const ClSignalSource* source)
{
    return source ? source->getBooleanValue(mChannel, mName) : false;
}

void ClFloatAdapter::buildDescription(ClInputDescription* description)
{
    description->appendButton(mChannel, mName);
}

float ClFloatAdapter::getFloatValue(const ClSignalSource* source)
{
    return source ? source->getFloatValue(mChannel, mName) : 0.0f;
}

float ClQuaternionAdapter::getFloatValue(const ClSignalSource* source)
{
    const ClVector3d unitX(1.0f, 0.0f, 0.0f);
    ClQuaternion orientation;
    // Starts from a rotation by angle zero, so that without a source unit x stays unturned and the
    // result is simply the x component of mAxis.
    orientation.set(0.0f, unitX);
    if (source)
    {
        source->getQuaternionValue(mChannel, mName, orientation);
    }
    return dotProduct3d(mAxis, orientation.multVec(unitX));
}

float ClClockDeltaAdapter::getFloatValue(const ClSignalSource*)
{
    return ClClock::getDeltaSec();
}
