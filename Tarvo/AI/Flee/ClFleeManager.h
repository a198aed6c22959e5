#pragma once

class ClAttributeObj;
class ClFleeObj;

// The active flee markers, the most recently activated first, and a random
// one of those near an object.
class ClFleeManager
{
public:
    static constexpr int scMaxCandidates = 16;

    // Empties the list; the level calls it after loading.
    static void initialize();
    static ClFleeObj* getFirstActiveFleeObj();
    // At the head unless already listed.
    static void addToActiveFleeObjList(ClFleeObj* flee);
    // Nothing for a marker that is not listed.
    static void removeFromActiveFleeObjList(ClFleeObj* flee);
    // One of the first sixteen markers in list order nearer the object than
    // the range, at random; null when none is.
    static ClFleeObj* findBestFleeObj(ClAttributeObj* object, float range);
};
