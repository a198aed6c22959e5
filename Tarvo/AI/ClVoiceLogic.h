#pragma once
#include <cstdint>

#include "QzMath/ClVector3d.h"

class ClAttributeObj;
class ClCharacterObj;
struct ClObjHeader;
class ClScriptObj;
class ClVoiceLogicRecord;

// Which character says which recorded line, one voice at a time: the lines'
// rules (repetition, chance, buddies, responses), the least-used variation,
// and a queue of eight played as positional segments or bank cues.
class ClVoiceLogic
{
public:
    static constexpr int scMaxQueueEntries = 8;
    static constexpr int scMaxVariations = 16;
    // A variation name longer than this would not fit an entry's file name.
    static constexpr int scMaxVariationName = 24;
    static constexpr float scMinTimeBetweenVoices = 5.0f;

    // A queued or playing voice.
    struct ClVoiceEntry
    {
        ClObjHeader* mpInstigator;
        ClAttributeObj* mpSpeaker;
        // A dynamic character, checked with the character manager before use.
        bool mSpeakerIsManaged;
        int mBankID;
        int mCueID;
        // A segment's file name; empty for a bank cue.
        char mstrFileName[32];
        // The line count for a sound that is no voice line.
        int mVoiceLine;
        // The speaker had died when the entry was queued: its death's own
        // line, which its death does not drop.
        bool mbSaidInDeath;
    };

    // Binds its script natives by name.
    static void registerScriptMethods();
    // Builds the line table from the voice-logic tables and the database;
    // after the level's databases and constants are loaded.
    static bool initialize();
    static void terminate();
    // Cinematics switch it off (silencing the voice and the queue) and on.
    static void enable();
    static void disable();
    static void tick(float dt);
    // Asks for a voice line of a character; the rules decide whether it is said.
    static void say(const ClCharacterObj* speaker, int line);
    // `say` for every voiced character near the point whose faction passes
    // both filters (-1: no filter).
    static void sayIfNear(const ClVector3d& position, float radius, int line, int inclFactionId, int exclFactionId);
    // A bank cue spoken by the object, queued like a voice.
    static void queueSound(ClObjHeader* instigator, ClScriptObj* speaker, int bankID, int cueID, bool onlyIfIdle);
    static bool isVoiceBank(int bank);
    // A voice plays or waits.
    static bool isActive();

    static int getNumLines();
    static int getNumQueued();
    // Null past the queue's end.
    static const ClVoiceEntry* getQueued(int index);
    // The entry that plays now, null when none does.
    static const ClVoiceEntry* getCurrent();
    // How often the voice has said the line (0 for anything out of range).
    static int getTimesSaid(int line, int voice);

    // The requests made since the last clear, in order (the first 64 kept);
    // sayIfNear's have no speaker.
    struct ClRequest
    {
        const ClCharacterObj* mpSpeaker;
        int mLine;
    };
    static constexpr int scMaxRequests = 64;
    static int getNumRequests();
    static const ClRequest* getRequests();
    static void clearRequests();
};
