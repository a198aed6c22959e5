/*
 * Holds one remote's latest state and presents it through the InDeviceMap_WII interface as named
 * buttons, axes and a screen pointer. ClInputDevice_WII uses isValid to choose a map for a port,
 * then hands the samples it reads to update; a false result there makes the device reset its maps.
 * The inline pointer getters only return stored members, so they change nothing and may be called
 * at any time between updates. The state is protected because derived maps read their own controls
 * out of the same mStatus.
 */
#pragma once
#include "HostSdk/PAD/KPAD.h"
#include "QzMachine/MachineHID/ClInputDeviceTypeId.h"
#include "QzMachine/MachineHID/InDeviceMap_WII.h"

// A bare remote: eleven buttons, the acceleration and the pointer. The Nunchuk
// and Classic Controller maps extend it with their own tables after its own.
class ClCoreDeviceMap_WII : public InDeviceMap_WII
{
public:
    static const ClInputDeviceTypeId scmTypeId;
    // Also the index of the first button a derived map adds: with 11 here, indexes 0 to 10 belong
    // to the remote and 11 starts the extension's table. Changing it moves those indexes too.
    static constexpr unsigned int scButtonCount = 11;
    static constexpr unsigned int scRelativeAxisCount = 3;

    struct ButtonEntry
    {
        uint32_t mMask;
        const char* mName;
    };

    // A virtual call in a constructor stays in this class, so this runs ClCoreDeviceMap_WII::reset
    // even while a derived map is being built. It matters because the fields below have no
    // initialisers.
    ClCoreDeviceMap_WII() { reset(); }

    unsigned int getButtonCount() const override { return scButtonCount; }
    const char* getButtonName(unsigned int index) const override;
    bool getButtonPressed(unsigned int index) const override;
    unsigned int getAbsoluteAxisCount() const override { return 0; }
    const char* getAbsoluteAxisName(unsigned int) const override { return ""; }
    float getAbsoluteAxisValue(unsigned int) const override { return 0.0f; }
    unsigned int getRelativeAxisCount() const override { return scRelativeAxisCount; }
    const char* getRelativeAxisName(unsigned int index) const override;
    float getRelativeAxisValue(unsigned int index) const override;
    unsigned int getOrientationCount() const override { return 0; }
    const char* getOrientationName(unsigned int) const override { return ""; }
    const ClQuaternion& getOrientationValue(unsigned int) const override;

    // Both conditions are needed: the flag kept beside the status and a positive validity value
    // inside it.
    bool isActive() const override { return mPointerPresent && mStatus.mPointerValid > 0; }
    float getScreenX() const override { return mScreenX; }
    float getScreenY() const override { return mScreenY; }
    float getRotation() const override { return mRotation; }
    float getXSensitivity() const override { return mXSensitivity; }
    float getYSensitivity() const override { return mYSensitivity; }
    void setSensitivity(float x, float y) override
    {
        mXSensitivity = x;
        mYSensitivity = y;
    }

    void reset() override;
    const char* getName() const override { return "Wii Remote"; }
    const ClInputDeviceTypeId& getTypeId() const override { return scmTypeId; }
    bool isValid(const KPADStatus* status) const override;
    bool update(const KPADStatus* statuses, unsigned int count) override;

    // Error codes with which a status still describes the remote.
    static bool isValidErrorField(const KPADStatus* status);

protected:
    KPADStatus mStatus;
    uint32_t mAccelerationPresent;
    float mScreenX;
    float mScreenY;
    float mRotation;
    float mXSensitivity;
    float mYSensitivity;
    bool mPointerPresent;
};
