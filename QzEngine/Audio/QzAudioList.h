#pragma once

// The sound interface's tables keep their live records at the front of a list
// of pointers; each record holds its own place (`mListIndex`). Freeing swaps
// the record with the last live one, so the list stays packed.
template <typename T> void QzAudioListRelease(T** list, int& active, T& record)
{
    const int last = active - 1;
    T* moved = list[last];
    list[record.mListIndex] = moved;
    list[last] = &record;
    moved->mListIndex = record.mListIndex;
    record.mListIndex = last;
    --active;
}
