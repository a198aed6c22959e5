#pragma once

// A pointer on the screen in relative coordinates, 0.5 being the centre.
class InScreenPointer
{
public:
    virtual ~InScreenPointer() = default;
    virtual bool isActive() const = 0;
    virtual float getScreenX() const = 0;
    virtual float getScreenY() const = 0;
    virtual float getRotation() const = 0;
    virtual float getXSensitivity() const = 0;
    virtual float getYSensitivity() const = 0;
    virtual void setSensitivity(float x, float y) = 0;
};
