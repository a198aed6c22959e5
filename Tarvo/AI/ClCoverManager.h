#pragma once

// The active cover markers.
// They join with the AI work; until then the class records its calls.
class ClCoverManager
{
public:
    static void initialize();
};
