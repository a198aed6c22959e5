#pragma once

// The pool of target nodes.
// It joins with the AI work; until then the class records its calls.
class ClTarget
{
public:
    static void initializePools();
};
