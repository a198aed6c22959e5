#pragma once

// Blends the previous frame into the current one: each frame keeps the share
// `blur` of the one stored before it, which carries the earlier frames.
class ClMotionBlur
{
public:
    // The display-sized store and no blur; at engine start-up.
    static void initialize();
    static void setBlur(float amount);
    static float getBlur();
    // At the end of the level's 3D drawing: blends the stored frame in, then
    // stores the result. A blur of 0 or less forgets the stored frame.
    static void draw();
};
