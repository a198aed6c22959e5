#pragma once
#include <cstdint>

#include "QzMath/ClVector3d.h"

class ClCamera;
struct ClMatrix;
class ClModelBin;
class ClRuvoFigureWii;
class ClTextureAsset;

// What the figure passes read of the owner's draw state; without an owner or
// draw attribute the figure is opaque, unmodulated and casts a shadow.
struct ClFigureDrawState
{
    ClVector3d mModulation = ClVector3d(1.0f, 1.0f, 1.0f);
    float mDisintegration = 0.0f;
    float mAlpha = 1.0f; // alpha times alpha modulation
    bool mbShadow = true;
    bool mbSneaking = false;
    bool mbSelfIllum = false;
};

// Shared by the figure's diffuse, shadow, depth and disintegration passes.
ClFigureDrawState QzFigureDrawState(const ClRuvoFigureWii* figure);
// Position matrix = model to world times the camera's flipped view; the camera's projection.
void QzLoadFigureMatrices(const ClMatrix& toWorld, const ClCamera& camera);
// Positions, normals and texture coordinates as 16-bit indexed float arrays.
void QzBindFigureArrays(const uint8_t* positions, const uint8_t* normals, const uint8_t* texCoords);
// The texture combiner of a mesh: specular, additive or plain modulate.
void QzSetFigureCombiner(const ClModelBin& model, ClTextureAsset* diffuse, ClTextureAsset* gloss);
// One texture coordinate, channel and stage, unlit vertex colours, black
// ambient, alpha test passing, depth compared before texturing.
void QzRestoreFigureState();
// A strip at the given 24-bit depth, in the current write state, over the
// screen or over its rectangle from (left, top) to (right, bottom).
void QzFillScreenDepth(float depth);
void QzFillScreenDepth(float depth, float left, float top, float right, float bottom);
