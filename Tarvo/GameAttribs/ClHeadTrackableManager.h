#pragma once

// The head-trackable attribute manager: queues of objects that heads turn to.
// Its attributes join with the game objects; until then it records its calls.
class ClHeadTrackableManager
{
public:
    static void processQueues();
    static void reset();
};
