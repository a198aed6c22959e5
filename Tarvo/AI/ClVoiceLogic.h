#pragma once

// Scheduling of the characters' voice lines.
// It joins with the AI work; until then it records its calls.
class ClVoiceLogic
{
public:
    static void initialize();
    static void terminate();
    static void tick(float dt);
};
