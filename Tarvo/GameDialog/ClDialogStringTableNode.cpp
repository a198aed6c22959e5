/*
 * Plays a list of lines one at a time: each input advances the index and raises a flag, and the
 * next updateDisplay uses up that flag to send text, cue and animation once.
 */
#include "Tarvo/GameDialog/ClDialogStringTableNode.h"

#include "Tarvo/DB/ClConversationDB.h"
#include "Tarvo/GameDialog/QzDialogManagement.h"

void ClDialogStringTableNode::buildFromRecord(const ClConversationRecord* record)
{
    InDialogNode::buildFromRecord(record);
    if (record)
    {
        mapStrings = record->mapStrings;
        mapAudio = record->mapAudioCues;
        mPlayerFirst = record->mbPlayerFirst;
    }
}

bool ClDialogStringTableNode::onActivate()
{
    // A finished run leaves the index at the count, so it restarts at 0; an index still inside the
    // list is resumed.
    if (mCurrentString >= getStringCount())
    {
        mCurrentString = 0;
    }
    mDoUpdateString = true;
    return true;
}

void ClDialogStringTableNode::updateDisplay()
{
    if (!mDoUpdateString || mCurrentString < 0 || mCurrentString >= getStringCount())
    {
        return;
    }
    mDoUpdateString = false;
    const uint32_t line = static_cast<uint32_t>(mCurrentString);
    const char* text = mapStrings->get(line);
    QzDialogManagement::setActiveDialogString(text ? QzMakeSymbol(text) : SYMBOL_NULL);
    // A cue list shorter than the lines leaves the later lines silent.
    const int cue = mapAudio && line < mapAudio->getCount() ? mapAudio->get(line) : -1;
    QzDialogManagement::playActiveDialogCue(scVoiceBank, cue);
    const bool even = (line % 2) == 0;
    QzDialogManagement::triggerDialogAnim(even == mPlayerFirst ? QzDialogManagement::DSPEAKER_PLAYER
                                                               : QzDialogManagement::DSPEAKER_NPC);
}

InDialogNode* ClDialogStringTableNode::updateLogic()
{
    ++mCurrentString;
    if (mCurrentString < getStringCount())
    {
        mDoUpdateString = true;
        return this;
    }
    return getNext();
}
