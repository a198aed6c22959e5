/*
 * Answers input queries with neutral values: no buttons, axes or orientations, and an inactive
 * pointer resting at the centre of the screen. Code that reads through InDeviceMap_WII can
 * therefore treat an empty port like any other. The two sensitivities are the only state; isValid
 * and update merely judge a status and store nothing from it.
 */
#pragma once
#include "QzMachine/MachineHID/ClInputDeviceTypeId.h"
#include "QzMachine/MachineHID/InDeviceMap_WII.h"

// Nothing usable in the port: no controller, an error, or an attachment no map
// supports.
class ClNullDeviceMap_WII final : public InDeviceMap_WII
{
public:
    static const ClInputDeviceTypeId scmTypeId;

    // The sensitivities have no initializers, so reset gives them their first value of 1.0.
    ClNullDeviceMap_WII() { reset(); }

    unsigned int getButtonCount() const override { return 0; }
    const char* getButtonName(unsigned int) const override { return ""; }
    bool getButtonPressed(unsigned int) const override { return false; }
    unsigned int getAbsoluteAxisCount() const override { return 0; }
    const char* getAbsoluteAxisName(unsigned int) const override { return ""; }
    float getAbsoluteAxisValue(unsigned int) const override { return 0.0f; }
    unsigned int getRelativeAxisCount() const override { return 0; }
    const char* getRelativeAxisName(unsigned int) const override { return ""; }
    float getRelativeAxisValue(unsigned int) const override { return 0.0f; }
    unsigned int getOrientationCount() const override { return 0; }
    const char* getOrientationName(unsigned int) const override { return ""; }
    const ClQuaternion& getOrientationValue(unsigned int) const override;

    bool isActive() const override { return false; }
    float getScreenX() const override { return 0.5f; }
    float getScreenY() const override { return 0.5f; }
    float getRotation() const override { return 0.0f; }
    float getXSensitivity() const override { return mXSensitivity; }
    float getYSensitivity() const override { return mYSensitivity; }
    // Kept although the pointer is never active, so the getters return what was set until the next
    // reset.
    void setSensitivity(float x, float y) override
    {
        mXSensitivity = x;
        mYSensitivity = y;
    }

    void reset() override
    {
        mXSensitivity = 1.0f;
        mYSensitivity = 1.0f;
    }
    const char* getName() const override { return ""; }
    const ClInputDeviceTypeId& getTypeId() const override { return scmTypeId; }
    bool isValid(const KPADStatus* status) const override;
    // Looks at the first status only; an empty read gives false without touching the pointer.
    bool update(const KPADStatus* statuses, unsigned int count) override;

private:
    float mXSensitivity;
    float mYSensitivity;
};
