#pragma once

class ClTextureAsset;
struct ClVector3d;

// Light glow sprites; none are drawn on this console.
class ClLightGlow
{
public:
    static void initialize();
    static void addGlow(ClTextureAsset* texture, const ClVector3d& position, float size, bool occlude);
};
