/*
 * Holds one pending request in a file-level slot: add overwrites it, play passes it to ClAudio and
 * empties it.
 */
#include "QzEngine/EngineGUI/QzHudSound.h"

#include "QzEngine/Audio/ClAudio.h"

namespace
{
struct ClStoredSound
{
    ClAudio::ClCueParameters mParams;
    // 0: nothing pending.
    unsigned int mPriority;
};
ClStoredSound sSound = {};
} // namespace

void QzHudSound::add(unsigned int bank, unsigned int cue, unsigned int priority)
{
    // With priority 5 pending, another 5 is dropped and a 6 replaces it; priority 0 never gets in.
    if (priority <= sSound.mPriority || bank == 0 || cue == 0)
    {
        return;
    }
    sSound.mParams = {};
    sSound.mParams.mBankID = int(bank);
    sSound.mParams.mCueID = int(cue);
    sSound.mPriority = priority;
}

void QzHudSound::play()
{
    if (sSound.mPriority == 0)
    {
        return;
    }
    ClAudio::playCue(sSound.mParams);
    sSound = {};
}
