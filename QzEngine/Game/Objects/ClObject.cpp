/*
 * Sets up an engine object's links, type record and id, and gives it a copied name with its
 * symbol.
 */
#include "QzEngine/Game/Objects/ClObject.h"

#include <cstring>

#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzString.h"

const ClRTTI ClObject::msRTTI = {"ClObject", nullptr};
uint32_t ClObject::msUniqueIDCounter = 0;

ClObject::ClObject()
    : mpNext(nullptr), mpPrevious(nullptr), mpRTTI(&msRTTI), mpObjName(nullptr), mObjHashName(SYMBOL_NULL),
      mUniqueID(++msUniqueIDCounter)
{
}

void ClObject::setNameWithAlloc(const char* name)
{
    if (!name)
    {
        // A null name leaves the present one in place.
        return;
    }
    // One more for the terminator: "abc" needs 4 bytes.
    const unsigned int size = static_cast<unsigned int>(std::strlen(name)) + 1;
    char* copy = static_cast<char*>(ClMemory::allocate(size, 16));
    if (!copy)
    {
        return;
    }
    QzStrcpy(copy, size, name);
    mpObjName = copy;
    mObjHashName = QzMakeSymbol(copy);
}
