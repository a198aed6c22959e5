#pragma once
#include "Tarvo/DB/ClDBTable.h"

// The rules of one voice line: repetition, chance, group and response lines,
// volume, and per speaking character its cue table.
class ClVoiceLogicRecord : public ClDBRecord
{
public:
    int mMaxRepetition;
    int mPercentChance;
    float mMinRepeatTime;
    float mGroupRadius;
    int mGroupLine;
    bool mGroupRequired;
    float mResponseRadius;
    int mResponseLine;
    int mNoRepeatSibiling;
    bool mResponseStandaloneAllowed;
    float mMinDowntime;
    float mVolume;
    bool mReverb;
    // One text per voice-logic character (null where the row has none); null
    // until postLoad, and without such characters.
    const char** mppCueTables;
};

// The "VoiceLogicDB" table.
class ClVoiceLogicDB : public ClDBTable<ClVoiceLogicRecord>
{
public:
    ClVoiceLogicDB();

    static ClVoiceLogicDB& instance();

    // Null for a negative id or one not below the row count, else the first
    // row with that id.
    const ClVoiceLogicRecord* getRecord(int id) const;
    // Fills the cue tables from the voice-logic characters of the AI
    // constants; the level calls it once those are bound.
    static void postLoad();
};
