#pragma once

class ClMorpher;
class ClRuvoActor;
class ClRuvoSkeleton;

// The drawable side of an animated model, tied to its actor, the actor's
// skeleton and morpher.
class ClRuvoFigure
{
public:
    virtual ~ClRuvoFigure() = default;

    // The distance from the camera, for the lighting fade and shadow cut-offs.
    virtual void setDistanceToCam(float distance) = 0;
    virtual void enableSkinningLOD(bool on) = 0;
    virtual void activateHighResHead(bool on) = 0;

    ClRuvoActor* mpRuvoActor = nullptr;
    ClRuvoSkeleton* mpSkeleton = nullptr;
    ClMorpher* mpMorpher = nullptr;
};
