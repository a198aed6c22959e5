#pragma once

// The pool of prop pieces.
// Pieces join with the game objects; until then it records its calls.
class ClPropPieceManager
{
public:
    static void initialize();
};
