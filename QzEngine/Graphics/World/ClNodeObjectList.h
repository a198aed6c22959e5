#pragma once
#include <cstdint>

class ClAttribute;

// The elements that hold the attributes registered in collision-tree nodes:
// one fixed pool, so registering never allocates. The pool lives in console
// memory, since the world's nodes hold its elements' addresses.
class ClNodeObjectList
{
public:
    static constexpr int scPoolSize = 2000;

    struct ClListElement
    {
        int mId;
        ClAttribute* mpObject;
        ClListElement* mpNext;
        ClListElement* mpPrevious;

        // The free root, or null (with a log line) when the pool is empty.
        static ClListElement* getNodeObject();
        static void freeNodeObject(ClListElement* element);
    };

    // Takes the pool from the current memory frame and empties the loaded
    // world's node lists, which held the old pool's elements; false when it
    // cannot. A pool of memory started again since serves nothing.
    static bool initialize();
    // Null for an id outside the pool.
    static ClListElement* getNodeByID(int id);
    static int getObjectsInUse();
};
