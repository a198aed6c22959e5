/*
 * Turns a numeric aux id into a symbol, which a failed read leaves untouched.
 */
#include "Tarvo/StateMachine/ClStateInstanceData.h"

#include "Tarvo/AI/ClAiConstants.h"

bool ClAuxReader::navType(SYMBOL& symbol)
{
    int id = 0;
    if (!integer(id))
    {
        return false;
    }
    symbol = ClAiConstants::idToSymbol(ClAiConstants::eNavTargets, id);
    return true;
}
