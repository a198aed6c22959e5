#pragma once
#include <cstdint>

#include "QzMachine/Signals/Callbacks/ClListener.h"

// The time of the program, worked out once per frame from the console's time base:
// - physical: what really elapsed;
// - mission: physical limited to the longest allowed frame, never frozen or slowed
//   (the development freeze apart);
// - game (getDeltaSec): mission passed through freeze and slow-motion requests.
class ClClock
{
public:
    using RequestId = uint32_t;
    static constexpr RequestId NO_REQUEST = 0;
    static constexpr int scSlowRequestCount = 20;
    static constexpr int scFreezeRequestCount = 10;

    static void initialize();
    // Times back to 0, development flags off, no requests; the frame-rate settings,
    // the listeners and the request ids carry on.
    static void reset();

    static void incrementFrameCount();
    static uint32_t getFrameCount();
    static void tick();

    static void setMinimumFramerate(unsigned int fps);
    static void setRetickThreshold(float seconds);

    static float getAbsoluteSec();
    static void setAbsoluteSec(float seconds);
    static float getAbsoluteMilli();
    static float getMissionAbsoluteSec();
    static void setMissionAbsoluteSec(float seconds);
    static float getPhysicalAbsoluteSec();

    static float getDeltaSec();
    static float getDeltaMilli();
    static float getMissionDeltaSec();
    static float getMissionDeltaMilli();
    static float getPhysicalDeltaSec();
    static float getPhysicalDeltaMilli();

    static bool isFrozen();
    // NO_REQUEST when all are held.
    static RequestId addFreezeRequest();
    static void removeFreezeRequest(RequestId id);
    static void clearFreezeRequests();
    // Told the new frozen value whenever it changes. The owner removes its
    // listener before destroying it.
    static void addFreezeListener(ClListener<bool>& listener);
    static void removeFreezeListener(ClListener<bool>& listener);

    // Multiplier clamped to [0, 1]; the strongest (smallest) request applies.
    static RequestId addSlowRequest(float multiplier);
    // A duration below 1 ms makes the request untimed.
    static RequestId addSlowRequest(float multiplier, float seconds);
    static void removeSlowRequest(RequestId id);
    static void clearSlowRequests();

    static void setDevFrozen(bool frozen);
    static bool isDevFrozen();
    static bool isDevSlowed() { return false; }

    // Seconds since the previous reading of the time base.
    static float getHardwareDeltaSec();
};
