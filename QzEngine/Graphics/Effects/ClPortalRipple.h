#pragma once

struct ClShaderPassItem;

// The portal ripple effect (nothing to do on this console).
class ClPortalRipple
{
public:
    static void tick(float dt);
    // Render-queue hooks: they record their calls; render callbacks draw nothing yet.
    static int CB(ClShaderPassItem* item);
    // No ripple is drawn on this console.
    static void initialize();
    static void setParams(float a, float b, float c);
};
