#pragma once

// Drawing tests and benchmarks start from the same state: a pixel projection
// over 640 x 480 (y down, far -16777215 so z is the 24-bit depth), identity
// position matrix, one colour channel taking the vertex colour, one stage
// passing it, no textures.
void GXTestScreenState();
