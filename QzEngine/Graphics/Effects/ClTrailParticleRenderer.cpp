/*
 * Gives the particle renderer three drawing hooks with empty bodies, so calling them changes
 * nothing.
 */
#include "QzEngine/Graphics/Effects/ClTrailParticleRenderer.h"

void ClTrailParticleRenderer::setConstants(const ClMatrix*, const ClVector3d*, float)
{
}

void ClTrailParticleRenderer::beginRendering()
{
}

void ClTrailParticleRenderer::endRendering()
{
}
