/*
 * Declares the read-only view of inputs that both InInputDevice and InDeviceMap_WII extend. A
 * caller takes the count of one kind of input, then uses an index below it for the name and the
 * value.
 */
#pragma once

struct ClQuaternion;

// Buttons, axes and orientations addressed by index, each with a lower-case name.
class InInputSource
{
public:
    virtual ~InInputSource() = default;
    virtual unsigned int getButtonCount() const = 0;
    virtual const char* getButtonName(unsigned int index) const = 0;
    virtual bool getButtonPressed(unsigned int index) const = 0;
    virtual unsigned int getAbsoluteAxisCount() const = 0;
    virtual const char* getAbsoluteAxisName(unsigned int index) const = 0;
    virtual float getAbsoluteAxisValue(unsigned int index) const = 0;
    virtual unsigned int getRelativeAxisCount() const = 0;
    virtual const char* getRelativeAxisName(unsigned int index) const = 0;
    virtual float getRelativeAxisValue(unsigned int index) const = 0;
    virtual unsigned int getOrientationCount() const = 0;
    virtual const char* getOrientationName(unsigned int index) const = 0;
    // Returned by reference, so an implementation needs a quaternion that outlives the call.
    virtual const ClQuaternion& getOrientationValue(unsigned int index) const = 0;
};
