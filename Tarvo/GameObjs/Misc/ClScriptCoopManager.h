#pragma once

struct ClObjHeader;

// The registry of script objects that hear cooperative script events.
class ClScriptCoopManager
{
public:
    static constexpr int scCapacity = 300;

    // Empties the registry (each level load).
    static void reset();
    // True when the header is (now) registered; false for null or when full.
    static bool registerObjForCoopEvents(ClObjHeader* header);
    // Sends "ResetHumanTriggers" to every registered object.
    static void resetHumanTriggers();
    static int getCount();
};
