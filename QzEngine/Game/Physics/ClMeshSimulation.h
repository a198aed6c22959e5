#pragma once

struct ClShaderPassItem;

// Simulated meshes. Until they are built their render callbacks record their
// calls and draw nothing.
class ClMeshSimulation
{
public:
    static int renderBaseCB(ClShaderPassItem* item);
    static int renderSpecCB(ClShaderPassItem* item);
};
