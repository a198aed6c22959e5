#pragma once

// Screen effect; set up once at engine start-up.
class ClMotionBlur
{
public:
    static void initialize();
    static void setBlur(float amount);
    static void draw();
};
