#pragma once

#include "QzEngine/Game/Services/ClService.h"
#include "QzMath/ClVector3d.h"

struct ClObjHeader;

// Keeps a sound cue playing on its owner (following it when the cue is
// positional); a one-shot cue tells the script "SoundDonePlaying" and ends.
class ClSoundEmitterService final : public ClService
{
public:
    static constexpr int scType = 12;

    ClSoundEmitterService()
        : ClService(scType), mpScriptHeader(nullptr), mLastPosition(0, 0, 0), mCue(0), mbOneShot(false),
          mbFinished(false), mbFollows(false)
    {
    }

    void process(float dt) override;
    // Frees the cue; the service is done.
    void keyOff();

    ClObjHeader* mpScriptHeader;
    ClVector3d mLastPosition;
    int mCue;
    bool mbOneShot;
    bool mbFinished;
    bool mbFollows;
};

// Null when the cue does not exist or no cue or slot can be had.
ClSoundEmitterService* QzCreateSoundEmitterService(ClObjHeader* header, ClAttributeObj* owner, int bank, int cue,
                                                   bool oneShot);
