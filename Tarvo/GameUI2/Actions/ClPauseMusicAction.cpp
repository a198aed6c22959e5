/*
 * Walks a list of mask entries and pauses or resumes the music category, with mState remembering
 * whether this action has lifted a pause.
 */
#include "Tarvo/GameUI2/Actions/ClPauseMusicAction.h"

#include <new>

#include "QzEngine/Audio/ClAudio.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameUI2/Actions/ClSoundMask.h"

void ClPauseMusicAction::addMask(unsigned int mask, bool pause)
{
    void* memory = ClMemory::allocate(sizeof(ClMask), 16);
    if (!memory)
    {
        return;
    }
    QzAppendEntry(mpHead, new (memory) ClMask{int(mask), pause, nullptr});
}

int ClPauseMusicAction::trigger(int mask)
{
    for (const ClMask* entry = mpHead; entry; entry = entry->mpNext)
    {
        if ((entry->mMask & mask) == 0)
        {
            continue;
        }
        const bool paused = ClAudio::isCategoryPaused(scMusicCategory);
        // Paused music in the inactive state turns active, and playing music in the active state
        // turns inactive. Playing music in the inactive state compares false with true and is left
        // alone.
        if (paused == (mState == STATE_INACTIVE))
        {
            mState = paused ? STATE_ACTIVE : STATE_INACTIVE;
            if (entry->mPause)
            {
                ClAudio::pauseCategory(scMusicCategory);
            }
            else
            {
                ClAudio::resumeCategory(scMusicCategory);
            }
        }
    }
    return mask;
}
