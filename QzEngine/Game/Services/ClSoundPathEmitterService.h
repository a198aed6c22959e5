#pragma once

#include "QzEngine/Game/Services/ClService.h"
#include "QzMath/ClVector3d.h"

// Keeps a positional cue at the point of a path of up to eight points that is
// nearest to the listener, until keyOff.
class ClSoundPathEmitterService final : public ClService
{
public:
    static constexpr int scType = 16;
    static constexpr int scMaxPoints = 8;

    ClSoundPathEmitterService() : ClService(scType), mCuePosition(0, 0, 0), mPointCount(0), mCue(0) {}

    void process(float dt) override;
    void keyOff();

    ClVector3d maPathPoints[scMaxPoints];
    ClVector3d mCuePosition;
    int mPointCount;
    int mCue;
};

// Null when no cue or slot can be had, or without points.
ClSoundPathEmitterService* QzCreateSoundPathEmitterService(ClAttributeObj* owner, int bank, int cue, int count,
                                                           const ClVector3d* points);
