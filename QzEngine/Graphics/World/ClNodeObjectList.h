#pragma once

// The objects placed in the world's collision nodes.
// They join with the world work; until then the class records its calls.
class ClNodeObjectList
{
public:
    static void initialize();
};
