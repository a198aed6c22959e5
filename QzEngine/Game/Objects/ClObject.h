#pragma once
#include <cstdint>

#include "QzEngine/Game/Objects/ClRTTI.h"
#include "QzMath/ClSymbol.h"

// The header of every engine object: repository links, type record, name and
// a unique id. Deliberately without virtual operations.
class ClObject
{
public:
    static const ClRTTI msRTTI;
    // The last id given out; the first object gets 1, so 0 is never an id.
    static uint32_t msUniqueIDCounter;

    ClObject();
    ClObject(const ClObject&) = delete;
    ClObject& operator=(const ClObject&) = delete;

    // Copies the name into the main heap's current frame; on a refused
    // allocation the object stays nameless.
    void setNameWithAlloc(const char* name);

    // True when the object's class is c or derives from it.
    bool isKindOf(const ClRTTI* c) const { return mpRTTI->isKindOf(c); }

    ClObject* mpNext;
    ClObject* mpPrevious;
    const ClRTTI* mpRTTI;
    char* mpObjName;
    SYMBOL mObjHashName;
    uint32_t mUniqueID;
};
