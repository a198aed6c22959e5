#pragma once

class ClCamera;

// The draw attributes and the objects drawn each frame.
// They join with the draw work; until then the class records its calls.
class ClDrawManager
{
public:
    static void initializePool(int count);
    static void reset();
    static void process();
    static const ClCamera* smpCurCamera;
};
