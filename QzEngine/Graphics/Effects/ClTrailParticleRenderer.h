#pragma once

struct ClMatrix;
struct ClVector3d;

// What the particle renderer brackets its bolts and trails with; the trails
// draw themselves on this console, so the operations do nothing.
class ClTrailParticleRenderer
{
public:
    static void setConstants(const ClMatrix* drawMatrix, const ClVector3d* viewAxis, float nearPlane);
    static void beginRendering();
    static void endRendering();
};
