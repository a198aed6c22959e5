#pragma once

struct ClVector3d;
class InCharacter;

// The game's character manager as the engine asks it. The game installs its
// own; until it does, no character is ever near.
class InCharacterManagerStub
{
public:
    static InCharacterManagerStub& instance();
    // Null puts the built-in manager back.
    static void setInstance(InCharacterManagerStub* manager);

    virtual InCharacter* getNearestActiveCharacter(const ClVector3d& point, float distance) = 0;

protected:
    ~InCharacterManagerStub() = default;
};
