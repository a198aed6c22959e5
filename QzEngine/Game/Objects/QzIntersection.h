#pragma once

#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

struct BoundingInfo;

// Geometric tests of moving spheres, points, segments, boxes and cylinders.
// They keep no state and write only their out-parameters. A box matrix's rows
// 0 to 2 are the box's unit axes and row 3 its centre.

// The real roots of a t^2 + b t + c; a linear equation gives its root twice.
bool QzCalculateRoots(float a, float b, float c, float& first, float& second);
// The first time (at least 0.01, not limited to 1) at which two moving
// spheres touch.
bool QzIsSphereCollision(const ClVector3d& positionA, const ClVector3d& motionA, float radiusA,
                         const ClVector3d& positionB, const ClVector3d& motionB, float radiusB, float& t);
// The same in x and y; t is negative when the circles overlap at the start.
bool QzIsCircleIntersection(const ClVector3d& positionA, const ClVector3d& motionA, float radiusA,
                            const ClVector3d& positionB, const ClVector3d& motionB, float radiusB, float& t);
// Keeps the part of the segment where n . p + offset >= 0; the points written.
int QzClipLine(const ClVector3d& normal, float offset, const ClVector3d* segment, ClVector3d* output);
// A moving sphere against a vertical cylinder: axisPoint gives x and y, range
// is (bottom z, top z, cylinder radius). The normal is not written.
bool QzIsCylinderIntersection(const ClVector3d& start, const ClVector3d& motion, float radius, ClVector3d& axisPoint,
                              ClVector3d& range, ClVector3d& normal, float& t);
ClVector3d QzClosestPointOnSegment(const ClVector3d& start, const ClVector3d& motion, const ClVector3d& point);
// A moving sphere against an oriented box by slabs; the normal is the entering
// face's in the box's own frame, t a fraction of the motion.
bool QzIsOBBCollision(ClVector3d start, ClVector3d motion, float radius, const ClMatrix& box, const ClVector3d& extents,
                      ClVector3d& normal, float& t);
// As QzIsOBBCollision, also when the sphere starts deep inside.
bool QzIsOBBIntersection(ClVector3d start, ClVector3d motion, float radius, const ClMatrix& box,
                         const ClVector3d& extents, ClVector3d& normal, float& t);
// The same on a box's six world face planes; the normal is in world space.
bool QzIsOBBCollision(ClVector3d& start, ClVector3d& motion, float radius, BoundingInfo& box, ClVector3d& normal,
                      float& t);
// An ellipsoid at centre (which moved by motion) overlapping an oriented box.
bool QzIsOBBPenetrating(ClVector3d centre, ClVector3d motion, const ClVector3d& radii, const ClMatrix& box,
                        const ClVector3d& extents, ClVector3d& normal);
// The separating-axis test of two oriented boxes.
bool QzIsOBBOBBIntersection(const ClMatrix& boxA, const ClVector3d& extentsA, const ClMatrix& boxB,
                            const ClVector3d& extentsB);
