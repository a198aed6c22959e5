#pragma once

// The conversations of a level.
// They join with the conversation work; until then it records its calls.
class QzDialogManagement
{
public:
    static void initialize();
    static void reset();
    static void postLoadInit();
    static void tick(float dt, float missionDt);
};
