/*
 * Represents one remote port, forwarding its getters to the map that fits the attached hardware.
 * Each tick first tries to connect an unconnected port, then probes for removal, sends events,
 * reads samples into the current map and finally drives the rumble. Connecting judges the samples
 * left by an earlier tick, since reading comes later in the same one. The current map is one of
 * the pointers in mapMaps or null, so it must be dropped together with them.
 */
#include "QzMachine/MachineHID/ClInputDevice_WII.h"

#include <cstring>

#include "HostSdk/PAD/WPAD.h"
#include "QzMachine/MachineHID/ClInputDeviceTypeId.h"
#include "QzMachine/MachineHID/InDeviceMap_WII.h"
#include "QzMachine/MachineHID/QzDeviceMapFactory_WII.h"
#include "QzMath/ClQuaternion.h"

ClInputDevice_WII::ClInputDevice_WII()
{
    reset();
}

// Like the getters below, this falls back to a neutral value without a current map, which is the
// state after terminate and after a connection attempt that finds no fitting map.
unsigned int ClInputDevice_WII::getButtonCount() const
{
    return mpCurrentMap ? mpCurrentMap->getButtonCount() : 0;
}

const char* ClInputDevice_WII::getButtonName(unsigned int index) const
{
    return mpCurrentMap ? mpCurrentMap->getButtonName(index) : "";
}

bool ClInputDevice_WII::getButtonPressed(unsigned int index) const
{
    return mpCurrentMap && mpCurrentMap->getButtonPressed(index);
}

unsigned int ClInputDevice_WII::getAbsoluteAxisCount() const
{
    return mpCurrentMap ? mpCurrentMap->getAbsoluteAxisCount() : 0;
}

const char* ClInputDevice_WII::getAbsoluteAxisName(unsigned int index) const
{
    return mpCurrentMap ? mpCurrentMap->getAbsoluteAxisName(index) : "";
}

float ClInputDevice_WII::getAbsoluteAxisValue(unsigned int index) const
{
    return mpCurrentMap ? mpCurrentMap->getAbsoluteAxisValue(index) : 0.0f;
}

unsigned int ClInputDevice_WII::getRelativeAxisCount() const
{
    return mpCurrentMap ? mpCurrentMap->getRelativeAxisCount() : 0;
}

const char* ClInputDevice_WII::getRelativeAxisName(unsigned int index) const
{
    return mpCurrentMap ? mpCurrentMap->getRelativeAxisName(index) : "";
}

float ClInputDevice_WII::getRelativeAxisValue(unsigned int index) const
{
    return mpCurrentMap ? mpCurrentMap->getRelativeAxisValue(index) : 0.0f;
}

unsigned int ClInputDevice_WII::getOrientationCount() const
{
    return mpCurrentMap ? mpCurrentMap->getOrientationCount() : 0;
}

const char* ClInputDevice_WII::getOrientationName(unsigned int index) const
{
    return mpCurrentMap ? mpCurrentMap->getOrientationName(index) : "";
}

const ClQuaternion& ClInputDevice_WII::getOrientationValue(unsigned int index) const
{
    return mpCurrentMap ? mpCurrentMap->getOrientationValue(index) : ClQuaternion::scmIdentity;
}

const char* ClInputDevice_WII::getName() const
{
    return mpCurrentMap ? mpCurrentMap->getName() : "";
}

const ClInputDeviceTypeId& ClInputDevice_WII::getTypeId() const
{
    return mpCurrentMap ? mpCurrentMap->getTypeId() : ClInputDeviceTypeId::scmNullId;
}

bool ClInputDevice_WII::isConnected() const
{
    // Connection is not stored anywhere: it follows from the current map's type id, so changing
    // the map is what connects or disconnects the device.
    return !getTypeId().isNull();
}

bool ClInputDevice_WII::isActive() const
{
    return mpCurrentMap && mpCurrentMap->isActive();
}

float ClInputDevice_WII::getScreenX() const
{
    return mpCurrentMap ? mpCurrentMap->getScreenX() : 0.0f;
}

float ClInputDevice_WII::getScreenY() const
{
    return mpCurrentMap ? mpCurrentMap->getScreenY() : 0.0f;
}

float ClInputDevice_WII::getRotation() const
{
    return mpCurrentMap ? mpCurrentMap->getRotation() : 0.0f;
}

float ClInputDevice_WII::getXSensitivity() const
{
    // The device's own copy answers while there is no map to ask.
    return mpCurrentMap ? mpCurrentMap->getXSensitivity() : mXSensitivity;
}

float ClInputDevice_WII::getYSensitivity() const
{
    return mpCurrentMap ? mpCurrentMap->getYSensitivity() : mYSensitivity;
}

void ClInputDevice_WII::setSensitivity(float x, float y)
{
    mXSensitivity = x;
    mYSensitivity = y;
    if (mpCurrentMap)
    {
        // Only the current map is told; the others keep their values.
        mpCurrentMap->setSensitivity(x, y);
    }
}

void ClInputDevice_WII::setPort(unsigned int port)
{
    mPort = port;
    mFeedbackModule.setPort(port);
}

bool ClInputDevice_WII::initialize()
{
    // A start begins without what an earlier run of the process read or timed:
    // its last status would be taken for this run's first, its settling and
    // attachment times would run on.
    mSampleCount = 0;
    std::memset(static_cast<void*>(maStatus), 0, sizeof(maStatus));
    mConnectTimer = 0.0f;
    mAttachmentTimer = 0.0f;
    for (unsigned int i = 0; i < scMapCount; ++i)
    {
        // The slot number is the factory's map type, so the order of that enum is also the order
        // in which connect tries the maps.
        mapMaps[i] = QzDeviceMapFactory_WII::createDeviceMap(static_cast<QzDeviceMapFactory_WII::eMapType>(i));
    }
    // Has to follow the creation of the maps, as it selects slot 0 as the current one.
    reset();
    if (mPort != scNoPort)
    {
        const int32_t chan = static_cast<int32_t>(mPort);
        KPADSetPosParam(chan, 0.0f, 1.0f);
        KPADSetHoriParam(chan, 0.0f, 1.0f);
        KPADSetDistParam(chan, 0.0f, 1.0f);
        KPADSetAccParam(chan, 0.0f, 1.0f);
        KPADSetBtnRepeat(chan, 1.0f, 1.0f);
        KPADDisableAimingMode(chan);
    }
    return true;
}

void ClInputDevice_WII::terminate()
{
    if (mPort != scNoPort)
    {
        WPADDisconnect(static_cast<int32_t>(mPort));
    }
    mFeedbackModule.terminate();
    // The maps live in memory the caller may give back next.
    for (InDeviceMap_WII*& map : mapMaps)
    {
        map = nullptr;
    }
    // Cleared with the slots, because it points to one of the same maps. The getters then give
    // their fallbacks.
    mpCurrentMap = nullptr;
}

void ClInputDevice_WII::reset()
{
    mXSensitivity = 1.0f;
    mYSensitivity = 1.0f;
    for (InDeviceMap_WII* map : mapMaps)
    {
        // Slots can be null: terminate clears them, and the constructor resets before initialize
        // has filled them.
        if (map)
        {
            map->reset();
        }
    }
    // Slot 0 is the resting state. If that slot is empty, the current map becomes null.
    mpCurrentMap = mapMaps[0];
    mFeedbackModule.reset();
}

void ClInputDevice_WII::sendEvent(DeviceEventType type)
{
    // The type id is read at the time of sending, so the map must already have been changed. The
    // event itself is a local, passed to the listeners only for the length of the call.
    const ClDeviceEvent event = {type, &getTypeId(), mPort};
    mEventListeners.notify(event);
}

void ClInputDevice_WII::tick(float dt, float gameDt)
{
    // Taken before anything can change the map; the events below come from comparing it with the
    // state after connecting and probing.
    const bool wasConnected = isConnected();
    if (mPort != scNoPort && !wasConnected)
    {
        connect(dt);
    }
    const int32_t chan = static_cast<int32_t>(mPort);
    uint32_t type = 0;
    if (mPort != scNoPort && WPADProbe(chan, &type) == WPAD_ERR_NO_CONTROLLER)
    {
        // Comes before the state is read again, so the comparison below sees its effect. A port
        // that connects and fails the probe in the same tick is compared after both steps.
        reset();
    }

    const bool connected = isConnected();
    if (wasConnected && !connected)
    {
        sendEvent(EVENT_DEVICE_LOST);
    }
    else if (!wasConnected && connected)
    {
        sendEvent(EVENT_DEVICE_GAINED);
    }

    if (connected)
    {
        // A bare remote for more than a second: the game wants its attachment.
        if (getTypeId().getData4() == 0)
        {
            mAttachmentTimer += dt;
            // The timer is not restarted by the event, so it is sent again on each tick for as
            // long as the bare remote stays.
            if (mAttachmentTimer > scAttachmentTime)
            {
                sendEvent(EVENT_DEVICE_CHANGED);
            }
        }
        else
        {
            // Time with an attachment does not count, so the wait starts from zero when a later
            // tick finds a bare remote.
            mAttachmentTimer = 0.0f;
        }
    }

    if (mPort != scNoPort)
    {
        const int32_t count = KPADRead(chan, maStatus, scStatusCount);
        // A negative result counts as no samples; cast directly it would become a huge unsigned
        // number.
        mSampleCount = count > 0 ? static_cast<uint32_t>(count) : 0;
        if (mSampleCount > scStatusCount)
        {
            mSampleCount = scStatusCount;
        }
        // A read without samples leaves the map and its last values alone. With samples, a missing
        // map or one that rejects them sends the device back to its resting state.
        if (mSampleCount != 0 && (!mpCurrentMap || !mpCurrentMap->update(maStatus, mSampleCount)))
        {
            reset();
        }
    }

    // Rumble is refused while the map in slot 3 is current. The null test matters when both that
    // slot and the current map are null: they would compare equal and refuse it.
    mFeedbackModule.setDeviceAllowed(!mapMaps[3] || mpCurrentMap != mapMaps[3]);
    // Runs without a connection too, so requests still age and the motor command is still sent.
    mFeedbackModule.tick(dt, gameDt);
}

void ClInputDevice_WII::connect(float dt)
{
    if (mPort == scNoPort || !mapMaps[0])
    {
        return;
    }
    // Exactly 0.0 means idle. The first status that any map accepts starts the wait, and counting
    // down begins on the next tick.
    if (mConnectTimer == 0.0f)
    {
        for (InDeviceMap_WII* map : mapMaps)
        {
            if (map && map->isValid(&maStatus[0]))
            {
                mConnectTimer = scConnectTime;
                break;
            }
        }
        return;
    }
    // The settling ends when the timer reaches 0.0: a timer left at exactly 0.0
    // would read as idle next frame and start over, and the port would never
    // connect at frame times that divide the settling time.
    mConnectTimer -= dt;
    if (mConnectTimer > 0.0f)
    {
        return;
    }
    mConnectTimer = 0.0f;
    // Dropped first, so that if no map accepts the status now, the old one does not stay current.
    mpCurrentMap = nullptr;
    for (InDeviceMap_WII* map : mapMaps)
    {
        // Checked anew instead of remembering the earlier match, because the status may have
        // changed during the wait. The first map that accepts it wins.
        if (map && map->isValid(&maStatus[0]))
        {
            mpCurrentMap = map;
            // Clears what the map kept from an earlier connection before update gives it new
            // samples.
            map->reset();
            break;
        }
    }
}
