/*
 * Builds the linked list of sound entries and, on a trigger, queues the hook's bank, cue and
 * priority for every entry that shares a bit with the mask.
 */
#include "Tarvo/GameUI2/Actions/ClPlaySoundAction.h"

#include <new>

#include "QzEngine/EngineGUI/QzHudSound.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/DB/ClAudioHookDB.h"

void QzAddSoundMask(ClSoundMask*& head, int mask, const ClHashedString& sound)
{
    if (sound.getSymbol() == SYMBOL_NULL)
    {
        return;
    }
    void* memory = ClMemory::allocate(sizeof(ClSoundMask), 16);
    if (!memory)
    {
        return;
    }
    QzAppendEntry(head, new (memory) ClSoundMask{mask, sound, nullptr});
}

int ClPlaySoundAction::trigger(int mask)
{
    for (const ClSoundMask* entry = mpHead; entry; entry = entry->mpNext)
    {
        if ((entry->mMask & mask) == 0)
        {
            continue;
        }
        // A name without a hook record is skipped, and the walk goes on to later entries.
        if (const ClAudioHookRecord* hook = ClAudioHookDB::instance().getHook(entry->mSoundName))
        {
            QzHudSound::add(unsigned(hook->getBankId()), unsigned(hook->getCueId()), unsigned(hook->getPriority()));
        }
    }
    return mask;
}
