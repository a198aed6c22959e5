#pragma once
#include <cstdint>

#include "HostSdk/GX/GX.h"

// The state every full-screen pass draws with: an orthographic projection
// over the display with depth 0..1, identity model-view, no depth test, no
// culling, no alpha test, one colour channel from the vertex and one stage.
void QzScreenPassState();
// The same projection with depth 0 to 1 running the way the scene's does,
// nearer is greater: a depth coordinate z lands on the 24-bit depth
// (1 + z) x 0xFFFFFF, so the far-depth passes test against the far scene.
void QzScreenPassFarProjection();
// One strip over the display at depth -0.5, in `colour`, with texture
// coordinates (0, 0) to (1, 1) when `textured`.
void QzScreenPassStrip(GXColor colour, bool textured);
// The stage's colour and alpha outputs: d + lerp(a, b, c), clamped, into
// the previous-stage register.
void QzScreenPassSum(GXTevStageID stage);
