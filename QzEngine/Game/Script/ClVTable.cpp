/*
 * Relocates one script class of an image by adding base to its state table, each state, each
 * state's handlers and its method table.
 */
#include "QzEngine/Game/Script/ClVTable.h"

#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzMachine/Memory/QzAddress.h"

void ClVTable::fixupPointers(unsigned int base)
{
    mpStateTable = base + mStateTableOffset.get();
    QzBE<uint32_t>* const states = static_cast<QzBE<uint32_t>*>(QzFromAddress(mpStateTable.get()));
    for (uint32_t s = 0; s < mStateCount.get(); ++s)
    {
        // The entry is relocated before it is followed, since the handler list is found right
        // behind the state. Entries are overwritten, so this may run only once.
        states[s] = base + states[s].get();
        ClScriptState* const state = static_cast<ClScriptState*>(QzFromAddress(states[s].get()));
        QzBE<uint32_t>* const handlers = reinterpret_cast<QzBE<uint32_t>*>(state + 1);
        for (uint32_t h = 0; h < state->mHandlerCount.get(); ++h)
        {
            handlers[h] = base + handlers[h].get();
        }
    }
    mpMethodTable = base + mMethodTableOffset.get();
}
