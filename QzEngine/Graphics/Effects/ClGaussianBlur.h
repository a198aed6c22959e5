#pragma once

// Screen effect; set up once at engine start-up.
class ClGaussianBlur
{
public:
    static void initialize();
    // Render-queue phase operations; they record their calls until the effect is built.
    static void draw();
};
