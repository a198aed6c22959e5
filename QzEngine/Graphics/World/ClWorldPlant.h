#pragma once

// World plants; set up at start-up and before each level load.
class ClWorldPlant
{
public:
    static void initialize();
    static void setWindDirection(float direction);
    static float getWindDirection();
    static void tick(float) {}
};
