#pragma once
#include <cstdint>

#include "HostSdk/GX/GX.h"

// The state every full-screen pass draws with: an orthographic projection
// over the display with depth 0..1, identity model-view, no depth test, no
// culling, no alpha test, one colour channel from the vertex and one stage.
void QzScreenPassState();
// One strip over the display at depth -0.5, in `colour`, with texture
// coordinates (0, 0) to (1, 1) when `textured`.
void QzScreenPassStrip(GXColor colour, bool textured);
// The stage's colour and alpha outputs: d + lerp(a, b, c), clamped, into
// the previous-stage register.
void QzScreenPassSum(GXTevStageID stage);
