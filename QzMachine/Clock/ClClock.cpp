/*
 * Turns the counter of the console's time base into three time lines once per frame and keeps
 * totals, last deltas and requests in one static record, sData. tick reads the counter, limits the
 * physical delta to get the mission delta, and passes that through slowedTime, which applies the
 * freeze and slow requests and gives the game delta. Requests sit in two fixed tables without
 * gaps. A changed freeze request shows in isFrozen and reaches the listeners only at the next
 * tick.
 */
#include "QzMachine/Clock/ClClock.h"

#include <atomic>

#include "HostSdk/OS/OSTime.h"
#include "QzMachine/ClMachine.h"

namespace
{
constexpr float scEpsilon = 0.001f;

struct ClSlowRequest
{
    ClClock::RequestId mId = 0;
    float mTimeRemaining = -1.0f;
    float mMultiplier = 0.0f;
    bool mTimed = true;

    bool isEmpty() const { return mId == 0; }

    // Runs down by the share of the span it would have slowed alone.
    void tick(float span, float bestMultiplier)
    {
        if (!mTimed)
        {
            return;
        }
        // A multiplier near 0 cannot serve as a divisor below, so such a request runs down by the
        // full span.
        if (mMultiplier < scEpsilon)
        {
            mTimeRemaining -= span;
        }
        else
        {
            // A weaker request is charged less while a stronger one applies. With an own
            // multiplier of 0.5, a best of 0.25 and a span of 0.02 s, the share is 0.5 and 0.01 s
            // is used up.
            const float share = (bestMultiplier < mMultiplier ? bestMultiplier : mMultiplier) / mMultiplier;
            mTimeRemaining -= span * share;
        }
        if (mTimeRemaining < scEpsilon)
        {
            *this = ClSlowRequest();
        }
    }
};

// The stronger request first; of equal ones the untimed or the longer one.
bool ranksBefore(const ClSlowRequest& a, const ClSlowRequest* b)
{
    // An empty slot never ranks first, which ends the search in insertSlowRequest at the first
    // free slot.
    if (a.isEmpty())
    {
        return false;
    }
    if (!b || a.mMultiplier < b->mMultiplier)
    {
        return true;
    }
    const float difference = a.mMultiplier - b->mMultiplier;
    // Multipliers within 0.001 of each other count as equal; a held request with the same time
    // left stays ahead of the new one.
    return difference < scEpsilon && difference > -scEpsilon && (!a.mTimed || a.mTimeRemaining >= b->mTimeRemaining);
}

struct ClClockData
{
    uint32_t mFrameCount = 0;
    float mAbsoluteMilli = 0, mMissionAbsoluteMilli = 0, mPhysicalAbsoluteMilli = 0;
    float mAbsoluteSec = 0, mMissionAbsoluteSec = 0, mPhysicalAbsoluteSec = 0;
    // The load thread reads the game delta while the main thread ticks.
    std::atomic<float> mDeltaSec{0.0f};
    float mMissionDeltaSec = 0, mPhysicalDeltaSec = 0;
    float mDeltaMilli = 0, mMissionDeltaMilli = 0, mPhysicalDeltaMilli = 0;
    bool mDevFrozen = false;
    // Negative means no limit, both here and for the retick threshold.
    float mMaximumDelta = -1.0f;
    float mRetickThreshold = -1.0f;
    // Written only by slowedTime, so it holds the answer of the last tick and not the present
    // state of the requests.
    bool mFrozen = false;
    // Freeze and slow requests draw on the same counter and reset does not restart it, so an old
    // id matches no newer request until 32 bits wrap.
    ClClock::RequestId mLastRequestId = 0;
    ClListenerList<bool> mFreezeListeners;
    // Strongest first and without gaps: slowedTime takes slot 0 as the one that applies and stops
    // at the first empty slot.
    ClSlowRequest maSlowRequests[ClClock::scSlowRequestCount];
    ClClock::RequestId maFreezeRequests[ClClock::scFreezeRequestCount] = {};
};
ClClockData sData;
OSTick sHardwareTimer = 0;

ClClock::RequestId nextId()
{
    if (++sData.mLastRequestId == ClClock::NO_REQUEST)
    {
        ++sData.mLastRequestId;
    }
    return sData.mLastRequestId;
}

void compactSlowRequests()
{
    int used = 0;
    for (int i = 0; i < ClClock::scSlowRequestCount; ++i)
    {
        if (!sData.maSlowRequests[i].isEmpty())
        {
            sData.maSlowRequests[used++] = sData.maSlowRequests[i];
        }
    }
    for (int i = used; i < ClClock::scSlowRequestCount; ++i)
    {
        sData.maSlowRequests[i] = ClSlowRequest();
    }
}

// The game time of a mission delta; decides the frozen flag. The frame is split
// where timed requests run out, each piece slowed by the request then strongest.
float slowedTime(float t)
{
    // Freeze requests are packed from slot 0, so an empty first slot means that none is held.
    sData.mFrozen = !(ClMachine::hasSystemFocus() && sData.maFreezeRequests[0] == ClClock::NO_REQUEST);
    if (sData.mFrozen)
    {
        // Leaving here also stops timed slow requests from running down during a freeze.
        return 0.0f;
    }
    float remaining = t;
    float result = 0.0f;
    // With t = 0.030 s and a request of 0.5 with 0.010 s left, the first pass adds 0.005 and ends
    // the request; the second finds none and adds the remaining 0.020, giving 0.025 s. A rest of 1
    // ms or less adds nothing.
    while (remaining > scEpsilon)
    {
        const ClSlowRequest& best = sData.maSlowRequests[0];
        if (best.isEmpty())
        {
            result += remaining;
            break;
        }
        const float span = best.mTimed && best.mTimeRemaining < remaining ? best.mTimeRemaining : remaining;
        // Copied because best refers to slot 0, which the loop below may clear.
        const float bestMultiplier = best.mMultiplier;
        remaining -= span;
        result += span * bestMultiplier;
        for (int i = 0; i < ClClock::scSlowRequestCount && !sData.maSlowRequests[i].isEmpty(); ++i)
        {
            sData.maSlowRequests[i].tick(span, bestMultiplier);
        }
        compactSlowRequests();
    }
    return result;
}

float clampMultiplier(float multiplier)
{
    return multiplier < 0.0f ? 0.0f : multiplier > 1.0f ? 1.0f : multiplier;
}

ClClock::RequestId insertSlowRequest(const ClSlowRequest& request)
{
    ClSlowRequest* table = sData.maSlowRequests;
    // The table has no gaps, so a free last slot proves there is room and the shift below drops
    // nothing.
    if (!table[ClClock::scSlowRequestCount - 1].isEmpty())
    {
        return ClClock::NO_REQUEST;
    }
    int position = 0;
    while (ranksBefore(table[position], &request))
    {
        ++position;
    }
    for (int i = ClClock::scSlowRequestCount - 1; i > position; --i)
    {
        table[i] = table[i - 1];
    }
    table[position] = request;
    table[position].mId = nextId();
    return table[position].mId;
}
} // namespace

void ClClock::initialize()
{
    sHardwareTimer = OSGetTick();
    reset();
}

// The frame count is kept as well. Restarting the timer at the end keeps time spent before the
// reset out of the next delta.
void ClClock::reset()
{
    ClClockData& d = sData;
    d.mAbsoluteMilli = d.mMissionAbsoluteMilli = d.mPhysicalAbsoluteMilli = 0;
    d.mAbsoluteSec = d.mMissionAbsoluteSec = d.mPhysicalAbsoluteSec = 0;
    d.mDeltaSec.store(0.0f, std::memory_order_relaxed);
    d.mMissionDeltaSec = d.mPhysicalDeltaSec = 0;
    d.mDeltaMilli = d.mMissionDeltaMilli = d.mPhysicalDeltaMilli = 0;
    d.mDevFrozen = false;
    clearSlowRequests();
    clearFreezeRequests();
    // The frozen flag is left as it was, so the next tick tells the listeners
    // when dropping the requests has changed it.
    sHardwareTimer = OSGetTick();
}

void ClClock::incrementFrameCount()
{
    ++sData.mFrameCount;
}

uint32_t ClClock::getFrameCount()
{
    return sData.mFrameCount;
}

// Each call takes the time since the previous one and restarts the measurement, so a call from
// outside tick shortens the next frame's delta.
float ClClock::getHardwareDeltaSec()
{
    const OSTick now = OSGetTick();
    const OSTick ticks = now - sHardwareTimer; // unsigned: a wrap of the counter still gives the distance
    sHardwareTimer = now;
    // In 64 bits: ticks * 8 overflows 32 bits after about 9 s, exactly the long stalls
    // whose time must still be counted.
    const uint64_t microseconds = static_cast<uint64_t>(ticks) * 8u / (OS_TIMER_CLOCK / 125000u);
    return static_cast<float>(static_cast<double>(microseconds) / 1000000.0);
}

void ClClock::tick()
{
    ClClockData& d = sData;
    const bool wasFrozen = d.mFrozen;

    float delta = getHardwareDeltaSec();
    if (delta > 100000.0f)
    {
        delta = 0.0f;
    }
    d.mPhysicalDeltaSec = delta;
    d.mPhysicalAbsoluteSec += delta;
    // The first reading is already in the total. The second measures only the instant since then:
    // with a threshold of 1 s and a stall of 5 s, the total gains a little over 5 s while the
    // frame gets just that little.
    if (d.mRetickThreshold >= 0.0f && delta > d.mRetickThreshold)
    {
        // A stall (typically a load) counts in the physical total but gives no huge frame.
        d.mPhysicalDeltaSec = getHardwareDeltaSec();
        d.mPhysicalAbsoluteSec += d.mPhysicalDeltaSec;
    }

    // The development freeze zeroes the mission delta and with it the game delta, but the frozen
    // flag and its listeners do not react to it.
    if (d.mDevFrozen)
    {
        d.mMissionDeltaSec = 0.0f;
    }
    else
    {
        d.mMissionDeltaSec = d.mPhysicalDeltaSec;
        if (d.mMaximumDelta >= 0.0f && d.mMissionDeltaSec > d.mMaximumDelta)
        {
            d.mMissionDeltaSec = d.mMaximumDelta;
        }
    }
    const float gameDelta = slowedTime(d.mMissionDeltaSec);
    // Only this one value is meant to cross threads, so relaxed order is enough; it promises
    // nothing about the other fields.
    d.mDeltaSec.store(gameDelta, std::memory_order_relaxed);

    d.mAbsoluteSec += gameDelta;
    d.mMissionAbsoluteSec += d.mMissionDeltaSec;

    d.mAbsoluteMilli = 1000.0f * d.mAbsoluteSec;
    d.mMissionAbsoluteMilli = 1000.0f * d.mMissionAbsoluteSec;
    d.mPhysicalAbsoluteMilli = 1000.0f * d.mPhysicalAbsoluteSec;
    d.mDeltaMilli = 1000.0f * gameDelta;
    d.mMissionDeltaMilli = 1000.0f * d.mMissionDeltaSec;
    d.mPhysicalDeltaMilli = 1000.0f * d.mPhysicalDeltaSec;

    // Told last, so a listener that reads the clock sees this frame's finished values.
    if (d.mFrozen != wasFrozen)
    {
        d.mFreezeListeners.notify(d.mFrozen);
    }
}

void ClClock::setMinimumFramerate(unsigned int fps)
{
    // At 30 fps the limit is 1/30 s, so a 0.1 s frame moves mission time by about 0.033 s. For 0
    // the limit is switched off, which also avoids the division.
    sData.mMaximumDelta = fps ? 1.0f / static_cast<float>(fps) : -1.0f;
}

void ClClock::setRetickThreshold(float seconds)
{
    sData.mRetickThreshold = seconds;
}

float ClClock::getAbsoluteSec()
{
    return sData.mAbsoluteSec;
}
float ClClock::getAbsoluteMilli()
{
    return sData.mAbsoluteMilli;
}
float ClClock::getMissionAbsoluteSec()
{
    return sData.mMissionAbsoluteSec;
}
float ClClock::getPhysicalAbsoluteSec()
{
    return sData.mPhysicalAbsoluteSec;
}
float ClClock::getDeltaSec()
{
    return sData.mDeltaSec.load(std::memory_order_relaxed);
}
float ClClock::getDeltaMilli()
{
    return sData.mDeltaMilli;
}
float ClClock::getMissionDeltaSec()
{
    return sData.mMissionDeltaSec;
}
float ClClock::getMissionDeltaMilli()
{
    return sData.mMissionDeltaMilli;
}
float ClClock::getPhysicalDeltaSec()
{
    return sData.mPhysicalDeltaSec;
}
float ClClock::getPhysicalDeltaMilli()
{
    return sData.mPhysicalDeltaMilli;
}
bool ClClock::isFrozen()
{
    return sData.mFrozen;
}
bool ClClock::isDevFrozen()
{
    return sData.mDevFrozen;
}
void ClClock::setDevFrozen(bool frozen)
{
    sData.mDevFrozen = frozen;
}

void ClClock::setAbsoluteSec(float seconds)
{
    sData.mAbsoluteSec = seconds;
    sData.mAbsoluteMilli = 1000.0f * seconds;
}

void ClClock::setMissionAbsoluteSec(float seconds)
{
    sData.mMissionAbsoluteSec = seconds;
    sData.mMissionAbsoluteMilli = 1000.0f * seconds;
}

ClClock::RequestId ClClock::addFreezeRequest()
{
    for (RequestId& slot : sData.maFreezeRequests)
    {
        if (slot == NO_REQUEST)
        {
            slot = nextId();
            return slot;
        }
    }
    return NO_REQUEST;
}

void ClClock::removeFreezeRequest(RequestId id)
{
    if (id == NO_REQUEST)
    {
        return;
    }
    RequestId* table = sData.maFreezeRequests;
    for (int i = 0; i < scFreezeRequestCount; ++i)
    {
        if (table[i] == id)
        {
            // Closing the gap keeps slot 0 filled while any request is held; slowedTime looks at
            // that slot alone.
            for (int j = i; j + 1 < scFreezeRequestCount; ++j)
            {
                table[j] = table[j + 1];
            }
            table[scFreezeRequestCount - 1] = NO_REQUEST;
            return;
        }
    }
}

void ClClock::clearFreezeRequests()
{
    for (RequestId& slot : sData.maFreezeRequests)
    {
        slot = NO_REQUEST;
    }
}

void ClClock::addFreezeListener(ClListener<bool>& listener)
{
    sData.mFreezeListeners.add(&listener);
}

void ClClock::removeFreezeListener(ClListener<bool>& listener)
{
    sData.mFreezeListeners.remove(&listener);
}

ClClock::RequestId ClClock::addSlowRequest(float multiplier)
{
    ClSlowRequest request;
    request.mMultiplier = clampMultiplier(multiplier);
    request.mTimeRemaining = -1.0f;
    request.mTimed = false;
    return insertSlowRequest(request);
}

ClClock::RequestId ClClock::addSlowRequest(float multiplier, float seconds)
{
    // Written as a negated test so that NaN becomes 0 as well as negative durations.
    if (!(seconds >= 0.0f))
    {
        seconds = 0.0f;
    }
    if (seconds < scEpsilon)
    {
        return addSlowRequest(multiplier);
    }
    ClSlowRequest request;
    request.mMultiplier = clampMultiplier(multiplier);
    request.mTimeRemaining = seconds;
    request.mTimed = true;
    return insertSlowRequest(request);
}

void ClClock::removeSlowRequest(RequestId id)
{
    if (id == NO_REQUEST)
    {
        return;
    }
    ClSlowRequest* table = sData.maSlowRequests;
    for (int i = 0; i < scSlowRequestCount; ++i)
    {
        if (table[i].mId == id)
        {
            // Shifting down keeps the order of strength, so no new sort is needed.
            for (int j = i; j + 1 < scSlowRequestCount; ++j)
            {
                table[j] = table[j + 1];
            }
            table[scSlowRequestCount - 1] = ClSlowRequest();
            return;
        }
    }
}

void ClClock::clearSlowRequests()
{
    for (ClSlowRequest& request : sData.maSlowRequests)
    {
        request = ClSlowRequest();
    }
}
