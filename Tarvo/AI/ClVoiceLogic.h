#pragma once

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
    // Asks for a voice line of a character.
    static void say(const ClCharacterObj* character, int voiceLine);
};
