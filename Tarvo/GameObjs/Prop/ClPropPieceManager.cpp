/*
 * Keeps the level's pieces in circulation through one free list: initialize fills it,
 * allocatePropPiece takes from the head and deallocatePropPiece returns to the tail. The array
 * only remembers the pieces; the list alone says which are free. initialize has to run before a
 * level's first allocation, since it drops the old list.
 */
#include "Tarvo/GameObjs/Prop/ClPropPieceManager.h"

#include <new>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameObjs/Prop/ClPropPiece.h"

ClPropPiece* ClPropPieceManager::sPropPiecePool[scNumPieces] = {};
ClLinkedList ClPropPieceManager::sPropPieceFreeList;

void ClPropPieceManager::initialize()
{
    QzCallLog::record("ClPropPieceManager::initialize");
    // The last level's pieces went with its memory.
    sPropPieceFreeList = ClLinkedList();
    for (int i = 0; i < scNumPieces; ++i)
    {
        void* memory = ClMemory::allocate(sizeof(ClPropPiece), 16);
        sPropPiecePool[i] = memory ? new (memory) ClPropPiece() : nullptr;
        if (!sPropPiecePool[i])
        {
            ClDevConsole::printf("ClPropPieceManager: {yWARNING}: memory for %d of %d pieces only\n", i, scNumPieces);
            // Goes on with the same i, so no slot keeps a pointer into the last level's memory. A
            // failure at i = 100 nulls slots 100 to 127 and leaves 100 usable pieces.
            for (; i < scNumPieces; ++i)
            {
                sPropPiecePool[i] = nullptr;
            }
            return;
        }
        sPropPiecePool[i]->mpBody = nullptr;
        sPropPieceFreeList.addAtTail(sPropPiecePool[i]);
    }
}

ClPropPiece* ClPropPieceManager::allocatePropPiece()
{
    if (sPropPieceFreeList.getElementCount() < 1)
    {
        return nullptr;
    }
    return static_cast<ClPropPiece*>(sPropPieceFreeList.removeFirstElement());
}

void ClPropPieceManager::deallocatePropPiece(ClPropPiece* piece)
{
    sPropPieceFreeList.addAtTail(piece);
}

void ClPropPieceManager::releasePieces(ClLinkedList& pieces)
{
    while (ClListElement* element = pieces.removeFirstElement())
    {
        ClPropPiece* piece = static_cast<ClPropPiece*>(element);
        piece->releaseRigidBody();
        deallocatePropPiece(piece);
    }
}
