#pragma once

struct ClObjHeader;

// The registry of script objects that hear cooperative script events, in
// registration order.
class ClScriptCoopManager
{
public:
    static constexpr int scCapacity = 300;

    // Empties the registry (each level load and respawn).
    static void reset();
    // False for null or when full (even for a header already held); true when
    // the header is (now) registered.
    static bool registerObjForCoopEvents(ClObjHeader* header);
    // Sends "ResetHumanTriggers" to every registered object in order; a
    // created object's header whose object is gone is dropped instead.
    static void resetHumanTriggers();
    static int getCount();
    static ClObjHeader* getRegistered(int index);
};
