#pragma once

// The graphics processor state of 2D drawing, and the engine's complete default
// state (restored after the HOME-button menu has used the hardware).
class ClGraphics
{
public:
    // Pixel orthographic projection, no depth test, blending by source alpha;
    // one stage passing the vertex colour, or modulating texture map 0 with it.
    static void setState2d(bool textured);
    // Positions in pixels: an orthographic projection whose z is the stored
    // depth, and an identity position matrix made current.
    static void setScreenSpace();
    static void setViewport2d() {}
    static void setSystemDefaults();
};
