#pragma once
#include "QzEngine/EngineCharacter/InCharacter.h"

class ClCharacterObj;

// The engine's view of a game character. Every character owns one; without a
// character it answers as nobody: not playable, id 0, at the origin.
class ClGameCharacter : public InCharacter
{
public:
    explicit ClGameCharacter(ClCharacterObj* character = nullptr) : mpChar(character) {}

    bool setPointer(ClCharacterObj* character)
    {
        mpChar = character;
        return true;
    }
    ClCharacterObj* getPointer() const { return mpChar; }

    bool isPlayable() const override;
    uint32_t getId() const override;
    const ClVector3d& getPosition() const override;
    const ClVector3d& getRotation() const override;
    const ClVector3d& getVelocity() const override;
    const ClMatrix& getMatrix() const override;
    void updateInputs(const ClControlState& state) override;

private:
    ClCharacterObj* mpChar;
};
