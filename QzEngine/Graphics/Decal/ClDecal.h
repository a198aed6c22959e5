#pragma once

class ClWorldNode;
struct ClShaderPassItem;

// Decals.
// They join with the decal work; until then the class records its calls.
class ClDecal
{
public:
    static void tick(float dt);
    static int getNumActiveDecals();
    // Queues the active decals of a draw-tree node.
    static void draw(ClWorldNode* node, int clipFlags);
    // Render-queue hooks: they record their calls; render callbacks draw nothing yet.
    static void prePhase();
    static void postPhase();
    static int CB(ClShaderPassItem* item);
};
