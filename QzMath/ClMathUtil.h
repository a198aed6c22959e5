#pragma once
#include "QzMath/ClVector3d.h"

// Angle, heading and point helpers and two random generators. A heading h
// faces (sin h, -cos h, 0): 0 faces -y, pi/2 faces +x.
class ClMathUtil
{
public:
    // Turns the angle current towards target by the fraction rate x seconds
    // of the shorter difference; neither clamped nor wrapped afterwards.
    static float interpolateTowards(float current, float target, float rate, float seconds);
    // Moves from towards to by at most speed x seconds.
    static ClVector3d interpolateTowards(const ClVector3d& from, const ClVector3d& to, float speed, float seconds);
    static float lerpAngle(float a, float b, float t);
    // Heading from one point to another, in [0, 2 pi].
    static float computeHeading(const ClVector3d& from, const ClVector3d& to);
    // Whether you lies within halfAngle of the facing of me.
    static bool youInFrontOfMe(const ClVector3d& you, const ClVector3d& me, float heading, float halfAngle);
    static float distanceSquaredPointToLineSegment(const ClVector3d& p, const ClVector3d& a, const ClVector3d& b);

    // Values in [0, 1].
    static float randf();
    static float mtGetFloat();
    // Back to the program's start: randf from 0, the twister unseeded.
    static void resetGenerators();
};
