#pragma once

// The AI's named id tables, bound per level to their constants assets.
// The tables join with the AI work; until then the class records its calls.
class ClAiConstants
{
public:
    static void staticInitialize();
    static void staticTerminate();
};
