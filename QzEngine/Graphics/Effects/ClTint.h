#pragma once

// Screen effect; reset before each level load.
class ClTint
{
public:
    static void initialize();
    // Render-queue phase operations; they record their calls until the effect is built.
    static void postPhase();
};
