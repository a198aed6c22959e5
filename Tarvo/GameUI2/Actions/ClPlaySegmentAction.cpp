#include "Tarvo/GameUI2/Actions/ClPlaySegmentAction.h"

#include "QzEngine/Audio/ClAudio.h"
#include "Tarvo/DB/ClAudioHookDB.h"

int ClPlaySegmentAction::trigger(int mask)
{
    if (mCueHandle != 0)
    {
        // A held cue that is not playing (refused at key-on, or freed by an
        // audio reset) would block the row for good: free it and go on.
        if (ClAudio::isCuePlaying(mCueHandle) && !ClAudio::isCueIdle(mCueHandle))
        {
            return mask;
        }
        ClAudio::freeCue(mCueHandle);
    }
    for (const ClSoundMask* entry = mpHead; entry; entry = entry->mpNext)
    {
        if ((entry->mMask & mask) == 0)
        {
            continue;
        }
        const ClAudioHookRecord* hook = ClAudioHookDB::instance().getHook(entry->mSoundName);
        if (!hook)
        {
            continue;
        }
        ClAudio::ClCueParameters params;
        params.mBankID = hook->getBankId();
        params.mCueID = hook->getCueId();
        bool looping = false;
        if (ClAudio::isCueLooping(params, looping) && looping)
        {
            continue;
        }
        mCueHandle = ClAudio::allocateCue(params);
        if (mCueHandle != 0)
        {
            ClAudio::keyOnCue(mCueHandle);
        }
        break;
    }
    return mask;
}
