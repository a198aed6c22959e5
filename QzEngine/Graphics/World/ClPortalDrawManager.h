#pragma once

// The animated draw parameters of teleportals, a scale and a rotation, that
// scripts steer towards goals over time.
class ClPortalDrawManager
{
public:
    // Room for `count` portals; false (with a log line) when it cannot be allocated.
    static bool initialize(int count);
    // False (with a log line) when every record is taken.
    static bool addPortal(int id, float scale, float rotationRate);
    static void setGoalScaling(int id, float seconds, float goal);
    static void setGoalRotationRate(int id, float seconds, float goal);
    static void tick(float seconds);
    static void getPortalDrawParams(int id, float& scale, float& rotation);
    static int getPortalCount();
};
