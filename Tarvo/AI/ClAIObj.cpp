#include "Tarvo/AI/ClAIObj.h"

#include <new>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

ClAIObj::ClAIObj(ClCharacterObj* pCharacter) : mpCharacter(pCharacter), mpInputs(nullptr)
{
    void* block = ClMemory::allocate(sizeof(ClAiInputs), 16);
    if (!block)
    {
        ClDevConsole::printf("ClAIObj: {rERROR}: no level memory for the AI inputs\n");
        return;
    }
    mpInputs = new (block) ClAiInputs();
}
