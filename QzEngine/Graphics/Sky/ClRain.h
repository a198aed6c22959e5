#pragma once

class ClCamera;

// Rain and snow.
// They join with the sky work; until then the class records its calls.
class ClRain
{
public:
    static void initialize();
    static void tick(float dt, const ClCamera* camera);
    // No rain or snow is drawn on this console.
    static void setEnable(bool) {}
};
