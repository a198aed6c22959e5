/*
 * Gives tests an input device with fixed names and values, which also acts as a screen pointer.
 * Code under test walks a kind of input by its count and name and then reads the value by the same
 * index, so the three must agree. The public fields below are the knobs: a test sets them
 * directly, and the next read returns the new value.
 */
#pragma once
#include "QzMachine/MachineHID/ClDummyFeedbackModule.h"
#include "QzMachine/MachineHID/ClInputDeviceTypeId.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InScreenPointer.h"
#include "QzMath/ClQuaternion.h"

// A device with one button, one axis of each kind, an orientation and a pointer.
class FakeDevice final : public InInputDevice, public InScreenPointer
{
public:
    unsigned int getButtonCount() const override { return 1; }
    // An index past the end gives an empty name, and the value getters answer false or 0 for it.
    const char* getButtonName(unsigned int i) const override { return i == 0 ? "a" : ""; }
    bool getButtonPressed(unsigned int i) const override { return i == 0 && mPressed; }
    unsigned int getAbsoluteAxisCount() const override { return 1; }
    const char* getAbsoluteAxisName(unsigned int i) const override { return i == 0 ? "fs_x" : ""; }
    float getAbsoluteAxisValue(unsigned int i) const override { return i == 0 ? 0.25f : 0.0f; }
    unsigned int getRelativeAxisCount() const override { return 1; }
    const char* getRelativeAxisName(unsigned int i) const override { return i == 0 ? "accel_x" : ""; }
    float getRelativeAxisValue(unsigned int i) const override { return i == 0 ? -2.0f : 0.0f; }
    unsigned int getOrientationCount() const override { return 1; }
    const char* getOrientationName(unsigned int i) const override { return i == 0 ? "tilt" : ""; }
    // The index is ignored, so it is up to the caller to stay within the count of 1.
    const ClQuaternion& getOrientationValue(unsigned int) const override { return mOrientation; }

    const char* getName() const override { return "fake"; }
    const ClInputDeviceTypeId& getTypeId() const override { return mTypeId; }
    bool initialize() override { return true; }
    void terminate() override {}
    void reset() override {}
    void tick(float, float) override {}
    // Connection follows from the type id: assigning a default id to mTypeId unplugs the device,
    // without a separate flag to keep in step.
    bool isConnected() const override { return !mTypeId.isNull(); }
    unsigned int getPort() const override { return 0; }
    InForceFeedbackModule& getFeedbackModule() override { return mFeedback; }
    const InForceFeedbackModule& getFeedbackModule() const override { return mFeedback; }

    bool isActive() const override { return mPointerActive; }
    float getScreenX() const override { return mScreenX; }
    float getScreenY() const override { return 0.5f; }
    float getRotation() const override { return 0.0f; }
    float getXSensitivity() const override { return 1.0f; }
    float getYSensitivity() const override { return 1.0f; }
    void setSensitivity(float, float) override {}

    bool mPressed = true;
    bool mPointerActive = true;
    float mScreenX = 0.75f;
    // A unit quaternion, as 0.6 x 0.6 + 0.8 x 0.8 = 1, and unlike the identity in both nonzero
    // components.
    ClQuaternion mOrientation{{0.0f, 0.6f, 0.0f, 0.8f}};
    ClInputDeviceTypeId mTypeId{1, 1, 1, 0};
    ClDummyFeedbackModule mFeedback;
};
