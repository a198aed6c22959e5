#pragma once
#include "QzMachine/Dev/ClLinkedList.h"

class ClPropPiece;

// The level's 128 prop pieces, shared by breaking props and projectiles: each
// level takes them from its own memory, which frees them when it unloads.
class ClPropPieceManager
{
public:
    static constexpr int scNumPieces = 128;

    // From the level's set-up: the pool made afresh, every piece free.
    static void initialize();
    // The first free piece; null when none is left.
    static ClPropPiece* allocatePropPiece();
    // Back at the end of the free list: the last to be handed out again.
    static void deallocatePropPiece(ClPropPiece* piece);
    // Empties a prop's piece list: each piece's body and the piece go back.
    static void releasePieces(ClLinkedList& pieces);
    static int getNumFree() { return sPropPieceFreeList.getElementCount(); }

    static ClPropPiece* sPropPiecePool[scNumPieces];
    static ClLinkedList sPropPieceFreeList;
};
