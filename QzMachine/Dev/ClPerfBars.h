#pragma once

// The development performance bars. Their timers and drawing join with the
// performance work; until then the frame brackets do nothing.
class ClPerfBars
{
public:
    static void initialize();
    static void beginFrame(int thread);
    static void endFrame(int thread);
};
