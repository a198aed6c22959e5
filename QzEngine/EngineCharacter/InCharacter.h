#pragma once
#include <cstdint>

#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

class ClControlState;

// The engine's view of a character: players bind one and feed it their
// controller's state each I/O tick.
class InCharacter
{
public:
    virtual ~InCharacter() = default;
    virtual bool isPlayable() const = 0;
    virtual uint32_t getId() const = 0;
    virtual const ClVector3d& getPosition() const = 0;
    virtual const ClVector3d& getRotation() const = 0;
    virtual const ClVector3d& getVelocity() const = 0;
    virtual const ClMatrix& getMatrix() const = 0;
    virtual void updateInputs(const ClControlState& state) = 0;
};
