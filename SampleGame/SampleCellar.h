#pragma once
// The sample disc's "Cellar" level (`QzSampleCellarWad`): a goblin walks a
// chain of markers over the level's navigation mesh from the first room to
// the third, then follows the child back and fights it; the child finishes
// it with its kill move.

// The camera row the level's follow camera takes once the goblin has reached
// its first marker: it fades the child from 16 units in.
constexpr const char* QzSampleCellarCamera = "CellarCamera";
// The child stands in the first room's south half facing east, towards
// the doorways; the goblin's way to them (along y = 0) passes ahead of it
// on its left, in the view of the camera that follows it from behind.
constexpr float QzSampleCellarChildAt[2] = {0.5f, -3.0f};
constexpr float QzSampleCellarChildYaw = 1.5707964f;
// Seconds after the level is set up that the goblin is given its markers.
constexpr float QzSampleCellarPatrolDelay = 18.0f;
// The patrolling goblin's skin colour, where it starts and its markers (in
// rooms 1, 2 and 3), each of whose scripts logs "marker <n> reached".
constexpr unsigned int QzSampleCellarGoblinColour = 0x40C040FFu;
constexpr float QzSampleCellarGoblinAt[2] = {-3.5f, 0.0f};
constexpr float QzSampleCellarMarkers[3][2] = {{3.0f, 0.0f}, {10.0f, 0.0f}, {20.0f, 0.0f}};
// Once the goblin is beaten, the way on ahead of the child.
constexpr float QzSampleCellarWayOnAt[2] = {3.0f, -3.0f};
