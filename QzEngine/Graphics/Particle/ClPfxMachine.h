#pragma once

// The particle machine.
// It joins with the particle work; until then it records its calls.
class ClPfxMachine
{
public:
    static void resetInstrumentation();
    static void resetPatternQueues();
    // The particles queued for a draw context and render pass type.
    static void renderQueuedParticles(int context, int passType);
};
