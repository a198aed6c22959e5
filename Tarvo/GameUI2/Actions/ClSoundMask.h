#pragma once
#include "QzMath/ClHashedString.h"

// One entry of a sound action's list: the trigger bits and the audio-hook
// name they play. Taken from the general heap and never freed.
struct ClSoundMask
{
    int mMask;
    ClHashedString mSoundName;
    ClSoundMask* mpNext;
};

// Appends an entry for the mask and sound; nothing for the empty name or
// without memory.
void QzAddSoundMask(ClSoundMask*& head, int mask, const ClHashedString& sound);

// Appends at the end of a singly linked list, so entries are visited in the
// order they were added.
template <typename T> void QzAppendEntry(T*& head, T* entry)
{
    T** link = &head;
    while (*link)
    {
        link = &(*link)->mpNext;
    }
    *link = entry;
}
