#pragma once

class ClAttributeObj;
class ClObject;
struct ClRTTI;

// The one list of live objects. New objects go to the front, so walks meet the
// most recently added first.
class ClObjRepository
{
public:
    // Forgets every object; their links are not touched.
    static void reset();
    // The object then registers with its attribute managers.
    static void addObject(ClAttributeObj* object);
    // Unlinks the object and strips it of attributes, services and its place in
    // the transform graph.
    static void removeObject(ClAttributeObj* object);
    static ClAttributeObj* getObjectByName(unsigned int hash);
    // Whether the object is in the list; compares addresses only, so a freed
    // object may be asked about.
    static bool holdsObject(const ClObject* object);
    // From after `from` (the head when null): the first object of class c or of
    // one derived from it; with no class, the next object.
    //   for (o = walk(C, null); o; o = walk(C, o))
    static ClAttributeObj* walkRepository(const ClRTTI* c, ClObject* from);
};
