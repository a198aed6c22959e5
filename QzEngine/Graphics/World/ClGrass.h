#pragma once

struct ClShaderPassItem;

// Grass patches carried in world passes. Until they are built their render
// callbacks record their calls and draw nothing.
class ClGrass
{
public:
    static int CB(ClShaderPassItem* item);
    static int geomCB(ClShaderPassItem* item);
};
