#pragma once
#include <cstdint>

// Field offsets of the shader instance and pass records that model, prop and
// world files carry (big-endian; pointer fields hold file offsets).

namespace ShaderInstanceRecord
{
constexpr uint32_t scVersion = 0;   // signed 16 bits
constexpr uint32_t scInstType = 2;  // signed 8 bits
constexpr uint32_t scExtraData = 4; // signed
constexpr uint32_t scNumPasses = 8; // signed
constexpr uint32_t scPasses = 12;   // the first of the consecutive passes
constexpr uint32_t scSize = 16;
} // namespace ShaderInstanceRecord

namespace ShaderPassRecord
{
constexpr uint32_t scInst = 0;
constexpr uint32_t scTextureIndex = 4; // `mTexture`: `mIndex`, then tex0, tex1, tex2
constexpr uint32_t scTex0 = 8;
constexpr uint32_t scTex1 = 12;
constexpr uint32_t scTex2 = 16;
constexpr uint32_t scSortIndex = 20;
constexpr uint32_t scUCodeId = 24; // 16 bits
constexpr uint32_t scPhaseId = 26; // 16 bits
constexpr uint32_t scFnPrePass = 28;
constexpr uint32_t scFnRender = 32; // a render-function id in a file
constexpr uint32_t scFnPostPass = 36;
constexpr uint32_t scRenderDataSize = 40; // 16 bits
constexpr uint32_t scExtraDataSize = 42;  // 16 bits
constexpr uint32_t scRenderData = 44;
constexpr uint32_t scExtraData = 48;
constexpr uint32_t scSize = 52;
} // namespace ShaderPassRecord
