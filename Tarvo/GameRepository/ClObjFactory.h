#pragma once
#include "QzMath/ClSymbol.h"

class ClAttributeObj;
class ClObject;
class ClScriptObj;

// Makes the native object of a level script's object from its class name's hash.
class ClObjFactory
{
public:
    struct Entry
    {
        const char* mpName;
        SYMBOL mHash;
        ClObject* (*mpCreate)(const char* name);
    };

    // The table is complete from the start.
    static void initialize() {}
    // A default object of the class from the current heap (16-byte aligned);
    // null for a class not in the table or when the heap is exhausted.
    static ClObject* createObject(SYMBOL type);

    static const Entry sFactoryTypes[];
    static const unsigned int sNumFactoryTypes;
};

// The script machine's creation callbacks: only script objects can stand under
// a script's object; any other class is refused.
ClScriptObj* objFactoryCreate(SYMBOL type);
void objRepositoryAdd(ClAttributeObj* object);
