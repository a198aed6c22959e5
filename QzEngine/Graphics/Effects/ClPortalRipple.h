#pragma once

// The portal ripple effect (nothing to do on this console).
class ClPortalRipple
{
public:
    static void tick(float dt);
};
