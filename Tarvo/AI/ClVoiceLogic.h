#pragma once
#include "QzMath/ClVector3d.h"

class ClCharacterObj;

// Scheduling of the characters' voice lines.
// It joins with the AI work; until then it records its calls.
class ClVoiceLogic
{
public:
    // Binds its script natives by name.
    static void registerScriptMethods();
    static void initialize();
    static void terminate();
    static void tick(float dt);
    // A line said by a character of the faction near the point; the
    // scheduling joins with the voice logic, until then the call is recorded.
    static void sayIfNear(const ClVector3d& position, float radius, int line, int character, int faction);
    // Asks for a voice line of a character.
    static void say(const ClCharacterObj* character, int voiceLine);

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
