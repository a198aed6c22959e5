#pragma once

struct ClVector3d;
class InCharacter;

class QzCharacterManagement
{
public:
    // The nearest active character within the distance of the point, or null.
    static InCharacter* getNearestActiveCharacter(const ClVector3d& point, float distance);
};
