#pragma once

// Screen effect; reset before each level load.
class ClFullScreenShimmer
{
public:
    static void initialize();
    static void tick(float dt);
};
