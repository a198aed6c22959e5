#pragma once

class ClMorpher;
class ClRuvoActor;
class ClRuvoSkeleton;

// The drawable side of an animated model, tied to its actor, the actor's
// skeleton and morpher.
class ClRuvoFigure
{
public:
    ClRuvoActor* mpRuvoActor = nullptr;
    ClRuvoSkeleton* mpSkeleton = nullptr;
    ClMorpher* mpMorpher = nullptr;
};
