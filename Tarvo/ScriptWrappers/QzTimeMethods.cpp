/*
 * Gives scripts control of game speed, delays and object timers. The natives read their arguments
 * through ClScript in the order of their table letters. A delay or timer is a service handed to
 * ClServiceManager along with an object, and a script holds a timer just as an integer handle,
 * with 0 for none. The handle is looked up again at each use, so a timer that has ended is simply
 * not found. QzRegTimeMethods binds the table.
 */
#include <iterator>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMath/QzBE.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/ClDelayService.h"
#include "Tarvo/ScriptWrappers/ClTimerEventService.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// The one clock slow request this family holds.
ClClock::RequestId sgClockRequest = ClClock::NO_REQUEST;

// Each call replaces the request made by the one before, so speeds do not pile up: after 0.5 and
// then 0.25, this family holds just the 0.25 request.
void sauSetClockSpeed()
{
    float speed = 1.0f;
    ClScript::getParam(speed);
    // The old request has to go first, because the next line overwrites the one copy of its id.
    ClClock::removeSlowRequest(sgClockRequest);
    sgClockRequest = ClClock::addSlowRequest(speed);
}

void sauDelay(ClScriptObj* caller)
{
    float seconds = 0.0f;
    ClScript::getParam(seconds);
    ClDelayService* service = caller ? QzConstructService<ClDelayService>(seconds) : nullptr;
    if (!service)
    {
        // Nothing could resume the caller later: it runs on at once.
        ClScript::runLatentCallerOn();
        return;
    }
    ClServiceManager::addService(service, caller);
}

// Returns 0 when there is no owner or no service could be made. A script may pass that 0 on, since
// the stop and elapsed natives take it as no timer.
int startTimer(ClScriptObj* owner, float period, const char* eventName)
{
    ClTimerEventService* timer = owner ? QzConstructService<ClTimerEventService>(period, eventName) : nullptr;
    if (!timer)
    {
        return 0;
    }
    ClServiceManager::addService(timer, owner);
    return ClServiceManager::getHandle(timer);
}

void sauSetTimer()
{
    ClScriptObj* owner = nullptr;
    float period = 0.0f;
    ClScript::getParam(owner);
    ClScript::getParam(period);
    ClScript::returnValue(startTimer(owner, period, "Timer"));
}

void sauSetTimerWithEvent()
{
    ClScriptObj* owner = nullptr;
    float period = 0.0f;
    const char* eventName = nullptr;
    ClScript::getParam(owner);
    ClScript::getParam(period);
    ClScript::getParam(eventName);
    ClScript::returnValue(startTimer(owner, period, eventName ? eventName : "Timer"));
}

ClTimerEventService* timerOf(int handle)
{
    // The cast checks nothing itself. It relies on scType, passed to the lookup, to keep out
    // services of other kinds.
    return static_cast<ClTimerEventService*>(ClServiceManager::getLiveService(handle, ClTimerEventService::scType));
}

void sauStopTimer()
{
    // Taken by reference so that the script's own variable can be zeroed; a second stop on it then
    // does nothing.
    int* handle = nullptr;
    ClScript::getParamByReference(handle);
    if (!handle)
    {
        return;
    }
    // The script's variable is big-endian in memory, so it is read and written through the BE
    // helpers and not as a plain int.
    const int value = static_cast<int>(QzReadBE32(handle));
    if (value == 0)
    {
        return;
    }
    // A stale handle names nothing any more; the variable is cleared all the same.
    if (ClTimerEventService* timer = timerOf(value))
    {
        timer->setDone(true);
    }
    QzWriteBE32(handle, 0);
}

// Gives -1 for handle 0 or a stale one, which a script can tell from a timer that has just started
// at age 0.
void sauGetTimerTimeElapsed()
{
    int handle = 0;
    ClScript::getParam(handle);
    const ClTimerEventService* timer = handle ? timerOf(handle) : nullptr;
    ClScript::returnValue(timer ? timer->mAge : -1.0f);
}

// These read what they are given and do nothing else.
void sauPauseGame()
{
    QzScriptParam<ClScriptObj*>();
    QzScriptParam<bool>();
}

void sauUnPauseGame() {}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauSetClockSpeed", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-', .mpFunc = &sauSetClockSpeed},
    {.mpName = "sauDelay", .mKind = ClScriptNativeDef::KIND_LATENT, .mpParams = "f", .mResult = '-', .mpLatent = &sauDelay},
    {.mpName = "sauSetTimer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "of", .mResult = 'i', .mpFunc = &sauSetTimer},
    {.mpName = "sauSetTimerWithEvent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ofs", .mResult = 'i', .mpFunc = &sauSetTimerWithEvent},
    {.mpName = "sauStopTimer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-', .mpFunc = &sauStopTimer},
    {.mpName = "sauGetTimerTimeElapsed", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = 'f', .mpFunc = &sauGetTimerTimeElapsed, .mDefault = -1.0f},
    {.mpName = "sauPauseGame", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &sauPauseGame},
    {.mpName = "sauUnPauseGame", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauUnPauseGame},
};
} // namespace

void QzRegTimeMethods()
{
    QzCallLog::record("QzRegTimeMethods");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
