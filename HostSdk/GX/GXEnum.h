/*
 * Unscoped enums give symbolic names to the graphics library's numeric codes, from vertex layout
 * through texturing, lighting and colour combining to blending, fog and indirect lookups. Many of
 * them reuse the same small numbers, so a bare code has meaning only together with the enum or
 * attribute it belongs to. Several sets are laid out so that a code can be computed from an index
 * or split into bit fields, and that arithmetic breaks if entries are reordered or renumbered.
 */
#pragma once
#include <cstdint>

// The graphics library's names and codes. Codes that data files store (texture
// formats, wrap and filter modes, primitive opcodes, vertex attribute formats)
// keep these values on disc; docs/graphics.md lists them.

enum GXProjectionType
{
    GX_PERSPECTIVE = 0,
    GX_ORTHOGRAPHIC = 1,
};

// Matrix memory slots: position/normal matrices in steps of 3, texture matrices from 30.
enum GXPosNrmMtx
{
    // Slots count matrix rows, and a 3x4 matrix fills three, so matrix n starts at 3 * n.
    // GX_PNMTX9 covers rows 27 to 29, which is why GX_TEXMTX0 begins at 30.
    GX_PNMTX0 = 0,
    GX_PNMTX1 = 3,
    GX_PNMTX2 = 6,
    GX_PNMTX3 = 9,
    GX_PNMTX4 = 12,
    GX_PNMTX5 = 15,
    GX_PNMTX6 = 18,
    GX_PNMTX7 = 21,
    GX_PNMTX8 = 24,
    GX_PNMTX9 = 27,
};
enum GXTexMtx
{
    GX_TEXMTX0 = 30,
    GX_TEXMTX1 = 33,
    GX_TEXMTX2 = 36,
    GX_TEXMTX3 = 39,
    GX_TEXMTX4 = 42,
    GX_TEXMTX5 = 45,
    GX_TEXMTX6 = 48,
    GX_TEXMTX7 = 51,
    GX_TEXMTX8 = 54,
    GX_TEXMTX9 = 57,
    GX_IDENTITY = 60,
};
enum GXTexMtxType
{
    GX_MTX3x4 = 0,
    GX_MTX2x4 = 1,
};

enum GXAttr
{
    // Attribute n of a run is its first code plus n: the matrix index for texture coordinate 3 is
    // 1 + 3 = 4, and the coordinate itself is 13 + 3 = 16.
    GX_VA_PNMTXIDX = 0,
    GX_VA_TEX0MTXIDX = 1,
    GX_VA_TEX1MTXIDX = 2,
    GX_VA_TEX2MTXIDX = 3,
    GX_VA_TEX3MTXIDX = 4,
    GX_VA_TEX4MTXIDX = 5,
    GX_VA_TEX5MTXIDX = 6,
    GX_VA_TEX6MTXIDX = 7,
    GX_VA_TEX7MTXIDX = 8,
    GX_VA_POS = 9,
    GX_VA_NRM = 10,
    GX_VA_CLR0 = 11,
    GX_VA_CLR1 = 12,
    GX_VA_TEX0 = 13,
    GX_VA_TEX1 = 14,
    GX_VA_TEX2 = 15,
    GX_VA_TEX3 = 16,
    GX_VA_TEX4 = 17,
    GX_VA_TEX5 = 18,
    GX_VA_TEX6 = 19,
    GX_VA_TEX7 = 20,
    // One past the last real attribute, so it can size a table indexed by attribute; GX_VA_NULL
    // lies outside such a table.
    GX_VA_MAX_ATTR = 21,
    GX_VA_NULL = 0xFF,
};

enum GXAttrType
{
    GX_NONE = 0,
    GX_DIRECT = 1,
    GX_INDEX8 = 2,
    GX_INDEX16 = 3,
};

enum GXVtxFmt
{
    GX_VTXFMT0 = 0,
    GX_VTXFMT1,
    GX_VTXFMT2,
    GX_VTXFMT3,
    GX_VTXFMT4,
    GX_VTXFMT5,
    GX_VTXFMT6,
    GX_VTXFMT7,
    // Evaluates to 8, so a valid format fits the three low bits that a primitive opcode leaves
    // free.
    GX_MAX_VTXFMT,
};

// Component counts, by attribute.
enum GXCompCnt
{
    // The same number means different things per attribute: 1 is XYZ for a position, NBT for a
    // normal, RGBA for a colour and ST for a texture coordinate.
    GX_POS_XY = 0,
    GX_POS_XYZ = 1,
    GX_NRM_XYZ = 0,
    GX_NRM_NBT = 1,
    GX_NRM_NBT3 = 2,
    GX_CLR_RGB = 0,
    GX_CLR_RGBA = 1,
    GX_TEX_S = 0,
    GX_TEX_ST = 1,
};

// Component types: numbers for positions, normals and texture coordinates,
// packings for colours.
enum GXCompType
{
    // Colour packings restart at 0, so code 3 is GX_S16 for a position but GX_RGBA4 for a colour.
    // Decode only once the attribute is known.
    GX_U8 = 0,
    GX_S8 = 1,
    GX_U16 = 2,
    GX_S16 = 3,
    GX_F32 = 4,
    GX_RGB565 = 0,
    GX_RGB8 = 1,
    GX_RGBX8 = 2,
    GX_RGBA4 = 3,
    GX_RGBA6 = 4,
    GX_RGBA8 = 5,
};

// Primitive opcodes of immediate mode and display lists (the low three bits
// carry the vertex format).
enum GXPrimitive
{
    // Opcodes are multiples of 8, which keeps the format bits clear: 0x90 | 2 = 0x92 draws
    // triangles with GX_VTXFMT2, and masking with 0xF8 gives back 0x90.
    GX_QUADS = 0x80,
    GX_TRIANGLES = 0x90,
    GX_TRIANGLESTRIP = 0x98,
    GX_TRIANGLEFAN = 0xA0,
    GX_LINES = 0xA8,
    GX_LINESTRIP = 0xB0,
    GX_POINTS = 0xB8,
};

enum GXTexFmt
{
    GX_TF_I4 = 0x0,
    GX_TF_I8 = 0x1,
    GX_TF_IA4 = 0x2,
    GX_TF_IA8 = 0x3,
    GX_TF_RGB565 = 0x4,
    GX_TF_RGB5A3 = 0x5,
    GX_TF_RGBA8 = 0x6,
    // The C formats store palette indices, not colours, so they need a lookup table whose entries
    // use a GXTlutFmt packing.
    GX_TF_C4 = 0x8,
    GX_TF_C8 = 0x9,
    GX_TF_C14X2 = 0xA,
    GX_TF_CMPR = 0xE,
    // Depth copy formats (also readable as textures).
    GX_TF_Z8 = 0x11,
    // Depth formats set bit 0x10 above the code of a colour format with the same texel size: 0x13
    // is 0x10 plus GX_TF_IA8 (16 bits), and 0x16 is 0x10 plus GX_TF_RGBA8 (32 bits).
    GX_TF_Z16 = 0x13,
    GX_TF_Z24X8 = 0x16,
};

enum GXTlutFmt
{
    GX_TL_IA8 = 0,
    GX_TL_RGB565 = 1,
    GX_TL_RGB5A3 = 2,
};

enum GXTlut
{
    GX_TLUT0 = 0,
    GX_TLUT1,
    GX_TLUT2,
    GX_TLUT3,
    GX_TLUT4,
    GX_TLUT5,
    GX_TLUT6,
    GX_TLUT7,
    // Set explicitly, since counting on from GX_TLUT7 would give 8.
    GX_MAX_TLUT = 16,
};

enum GXTexWrapMode
{
    GX_CLAMP = 0,
    GX_REPEAT = 1,
    GX_MIRROR = 2,
};

enum GXTexFilter
{
    // Bit 0 selects linear filtering within a level; the bits above select none, nearest or linear
    // between mip levels. GX_LIN_MIP_LIN is 5: bit 0 is set and 5 >> 1 = 2.
    GX_NEAR = 0,
    GX_LINEAR = 1,
    GX_NEAR_MIP_NEAR = 2,
    GX_LIN_MIP_NEAR = 3,
    GX_NEAR_MIP_LIN = 4,
    GX_LIN_MIP_LIN = 5,
};

enum GXAnisotropy
{
    GX_ANISO_1 = 0,
    GX_ANISO_2 = 1,
    GX_ANISO_4 = 2,
};

enum GXTexMapID
{
    GX_TEXMAP0 = 0,
    GX_TEXMAP1,
    GX_TEXMAP2,
    GX_TEXMAP3,
    GX_TEXMAP4,
    GX_TEXMAP5,
    GX_TEXMAP6,
    GX_TEXMAP7,
    GX_MAX_TEXMAP,
    GX_TEXMAP_NULL = 0xFF,
    // Lies above the low byte, so it can be ORed with a map number without losing it: 0x100 | 3 =
    // 0x103.
    GX_TEXMAP_DISABLE = 0x100,
};

enum GXTexCoordID
{
    GX_TEXCOORD0 = 0,
    GX_TEXCOORD1,
    GX_TEXCOORD2,
    GX_TEXCOORD3,
    GX_TEXCOORD4,
    GX_TEXCOORD5,
    GX_TEXCOORD6,
    GX_TEXCOORD7,
    GX_MAX_TEXCOORD,
    GX_TEXCOORD_NULL = 0xFF,
};

enum GXTexGenType
{
    GX_TG_MTX3x4 = 0,
    GX_TG_MTX2x4 = 1,
    GX_TG_BUMP0 = 2,
    GX_TG_SRTG = 10,
};

enum GXTexGenSrc
{
    GX_TG_POS = 0,
    GX_TG_NRM = 1,
    GX_TG_BINRM = 2,
    GX_TG_TANGENT = 3,
    GX_TG_TEX0 = 4,
    GX_TG_TEX1,
    GX_TG_TEX2,
    GX_TG_TEX3,
    GX_TG_TEX4,
    GX_TG_TEX5,
    GX_TG_TEX6,
    GX_TG_TEX7,
    GX_TG_COLOR0 = 19,
    GX_TG_COLOR1 = 20,
};

// Post-transform matrices of the second texture-coordinate stage.
enum GXPTTexMtx
{
    // Later matrices follow in steps of 3 rows, as in GXTexMtx. GX_PTIDENTITY is 61 above this
    // base, so no multiple of 3 reaches it.
    GX_PTTEXMTX0 = 64,
    GX_PTIDENTITY = 125,
};

enum GXChannelID
{
    GX_COLOR0 = 0,
    GX_COLOR1 = 1,
    GX_ALPHA0 = 2,
    GX_ALPHA1 = 3,
    // The combined codes address a colour channel and its alpha together: GX_COLOR0A0 stands for
    // GX_COLOR0 and GX_ALPHA0.
    GX_COLOR0A0 = 4,
    GX_COLOR1A1 = 5,
    GX_COLOR_ZERO = 6,
    GX_ALPHA_BUMP = 7,
    GX_ALPHA_BUMPN = 8,
    GX_COLOR_NULL = 0xFF,
};

enum GXColorSrc
{
    GX_SRC_REG = 0,
    GX_SRC_VTX = 1,
};

// Light masks: bit n is light n.
enum GXLightID
{
    // Masks combine with OR: lights 0 and 2 give 0x05. The result is an int in C++, so it needs a
    // cast to become a GXLightID again.
    GX_LIGHT0 = 0x01,
    GX_LIGHT1 = 0x02,
    GX_LIGHT2 = 0x04,
    GX_LIGHT3 = 0x08,
    GX_LIGHT4 = 0x10,
    GX_LIGHT5 = 0x20,
    GX_LIGHT6 = 0x40,
    GX_LIGHT7 = 0x80,
    GX_LIGHT_NULL = 0x00,
};

enum GXDiffuseFn
{
    GX_DF_NONE = 0,
    GX_DF_SIGN = 1,
    GX_DF_CLAMP = 2,
};

enum GXAttnFn
{
    GX_AF_SPEC = 0,
    GX_AF_SPOT = 1,
    GX_AF_NONE = 2,
};

enum GXTevStageID
{
    GX_TEVSTAGE0 = 0,
    GX_TEVSTAGE1,
    GX_TEVSTAGE2,
    GX_TEVSTAGE3,
    GX_TEVSTAGE4,
    GX_TEVSTAGE5,
    GX_TEVSTAGE6,
    GX_TEVSTAGE7,
    GX_TEVSTAGE8,
    GX_TEVSTAGE9,
    GX_TEVSTAGE10,
    GX_TEVSTAGE11,
    GX_TEVSTAGE12,
    GX_TEVSTAGE13,
    GX_TEVSTAGE14,
    GX_TEVSTAGE15,
    GX_MAX_TEVSTAGE,
};

enum GXTevMode
{
    GX_MODULATE = 0,
    GX_DECAL = 1,
    GX_BLEND = 2,
    GX_REPLACE = 3,
    GX_PASSCLR = 4,
};

enum GXTevColorArg
{
    // Registers come in colour and alpha pairs ordered as in GXTevRegID: register r has its colour
    // at 2 * r and its alpha at 2 * r + 1, so GX_TEVREG1 (2) gives codes 4 and 5.
    GX_CC_CPREV = 0,
    GX_CC_APREV = 1,
    GX_CC_C0 = 2,
    GX_CC_A0 = 3,
    GX_CC_C1 = 4,
    GX_CC_A1 = 5,
    GX_CC_C2 = 6,
    GX_CC_A2 = 7,
    GX_CC_TEXC = 8,
    GX_CC_TEXA = 9,
    GX_CC_RASC = 10,
    GX_CC_RASA = 11,
    GX_CC_ONE = 12,
    GX_CC_HALF = 13,
    GX_CC_KONST = 14,
    GX_CC_ZERO = 15,
};

enum GXTevAlphaArg
{
    // Numbered separately from the colour arguments: 3 is GX_CA_A2 here but GX_CC_A0 there. There
    // is no ONE entry; a full-scale alpha can come through GX_CA_KONST with GX_TEV_KASEL_8_8.
    GX_CA_APREV = 0,
    GX_CA_A0 = 1,
    GX_CA_A1 = 2,
    GX_CA_A2 = 3,
    GX_CA_TEXA = 4,
    GX_CA_RASA = 5,
    GX_CA_KONST = 6,
    GX_CA_ZERO = 7,
};

enum GXTevOp
{
    GX_TEV_ADD = 0,
    GX_TEV_SUB = 1,
    GX_TEV_COMP_R8_GT = 8,
    GX_TEV_COMP_R8_EQ = 9,
    GX_TEV_COMP_GR16_GT = 10,
    GX_TEV_COMP_GR16_EQ = 11,
    GX_TEV_COMP_BGR24_GT = 12,
    GX_TEV_COMP_BGR24_EQ = 13,
    GX_TEV_COMP_RGB8_GT = 14,
    GX_TEV_COMP_RGB8_EQ = 15,
    // Shares codes 14 and 15 with the RGB8 comparisons; whether the colour or the alpha combiner
    // receives the code decides which is meant.
    GX_TEV_COMP_A8_GT = 14,
    GX_TEV_COMP_A8_EQ = 15,
};

enum GXTevBias
{
    GX_TB_ZERO = 0,
    GX_TB_ADDHALF = 1,
    GX_TB_SUBHALF = 2,
};

enum GXTevScale
{
    GX_CS_SCALE_1 = 0,
    GX_CS_SCALE_2 = 1,
    GX_CS_SCALE_4 = 2,
    // Breaks the power-of-two pattern: codes 0 to 2 multiply by 1 << code, while 3 halves.
    GX_CS_DIVIDE_2 = 3,
};

enum GXTevRegID
{
    GX_TEVPREV = 0,
    GX_TEVREG0 = 1,
    GX_TEVREG1 = 2,
    GX_TEVREG2 = 3,
};

enum GXTevKColorID
{
    GX_KCOLOR0 = 0,
    GX_KCOLOR1,
    GX_KCOLOR2,
    GX_KCOLOR3,
};

enum GXTevKColorSel
{
    // Codes 0 to 7 are the constant fractions (8 - code) / 8, so 0x03 is 5/8.
    GX_TEV_KCSEL_8_8 = 0x00,
    GX_TEV_KCSEL_7_8 = 0x01,
    GX_TEV_KCSEL_6_8 = 0x02,
    GX_TEV_KCSEL_5_8 = 0x03,
    GX_TEV_KCSEL_4_8 = 0x04,
    GX_TEV_KCSEL_3_8 = 0x05,
    GX_TEV_KCSEL_2_8 = 0x06,
    GX_TEV_KCSEL_1_8 = 0x07,
    GX_TEV_KCSEL_K0 = 0x0C,
    GX_TEV_KCSEL_K1 = 0x0D,
    GX_TEV_KCSEL_K2 = 0x0E,
    GX_TEV_KCSEL_K3 = 0x0F,
    // From here a code is 0x10 + 4 * component + register, with components in the order R, G, B,
    // A: GX_TEV_KCSEL_K2_B is 0x10 + 8 + 2 = 0x1A.
    GX_TEV_KCSEL_K0_R = 0x10,
    GX_TEV_KCSEL_K1_R = 0x11,
    GX_TEV_KCSEL_K2_R = 0x12,
    GX_TEV_KCSEL_K3_R = 0x13,
    GX_TEV_KCSEL_K0_G = 0x14,
    GX_TEV_KCSEL_K1_G = 0x15,
    GX_TEV_KCSEL_K2_G = 0x16,
    GX_TEV_KCSEL_K3_G = 0x17,
    GX_TEV_KCSEL_K0_B = 0x18,
    GX_TEV_KCSEL_K1_B = 0x19,
    GX_TEV_KCSEL_K2_B = 0x1A,
    GX_TEV_KCSEL_K3_B = 0x1B,
    GX_TEV_KCSEL_K0_A = 0x1C,
    GX_TEV_KCSEL_K1_A = 0x1D,
    GX_TEV_KCSEL_K2_A = 0x1E,
    GX_TEV_KCSEL_K3_A = 0x1F,
};

enum GXTevKAlphaSel
{
    // Matches the colour selector's codes except that 0x0C to 0x0F are absent, because an alpha
    // input takes one component and not a whole colour.
    GX_TEV_KASEL_8_8 = 0x00,
    GX_TEV_KASEL_7_8 = 0x01,
    GX_TEV_KASEL_6_8 = 0x02,
    GX_TEV_KASEL_5_8 = 0x03,
    GX_TEV_KASEL_4_8 = 0x04,
    GX_TEV_KASEL_3_8 = 0x05,
    GX_TEV_KASEL_2_8 = 0x06,
    GX_TEV_KASEL_1_8 = 0x07,
    GX_TEV_KASEL_K0_R = 0x10,
    GX_TEV_KASEL_K1_R = 0x11,
    GX_TEV_KASEL_K2_R = 0x12,
    GX_TEV_KASEL_K3_R = 0x13,
    GX_TEV_KASEL_K0_G = 0x14,
    GX_TEV_KASEL_K1_G = 0x15,
    GX_TEV_KASEL_K2_G = 0x16,
    GX_TEV_KASEL_K3_G = 0x17,
    GX_TEV_KASEL_K0_B = 0x18,
    GX_TEV_KASEL_K1_B = 0x19,
    GX_TEV_KASEL_K2_B = 0x1A,
    GX_TEV_KASEL_K3_B = 0x1B,
    GX_TEV_KASEL_K0_A = 0x1C,
    GX_TEV_KASEL_K1_A = 0x1D,
    GX_TEV_KASEL_K2_A = 0x1E,
    GX_TEV_KASEL_K3_A = 0x1F,
};

enum GXTevSwapSel
{
    GX_TEV_SWAP0 = 0,
    GX_TEV_SWAP1,
    GX_TEV_SWAP2,
    GX_TEV_SWAP3,
    GX_MAX_TEVSWAP,
};

enum GXTevColorChan
{
    GX_CH_RED = 0,
    GX_CH_GREEN = 1,
    GX_CH_BLUE = 2,
    GX_CH_ALPHA = 3,
};

enum GXCompare
{
    // Bit 0 passes on less, bit 1 on equal and bit 2 on greater, so GX_LEQUAL is 1 | 2 = 3 and
    // GX_NEQUAL is 1 | 4 = 5.
    GX_NEVER = 0,
    GX_LESS = 1,
    GX_EQUAL = 2,
    GX_LEQUAL = 3,
    GX_GREATER = 4,
    GX_NEQUAL = 5,
    GX_GEQUAL = 6,
    GX_ALWAYS = 7,
};

enum GXAlphaOp
{
    GX_AOP_AND = 0,
    GX_AOP_OR = 1,
    GX_AOP_XOR = 2,
    GX_AOP_XNOR = 3,
};

enum GXBlendMode
{
    GX_BM_NONE = 0,
    GX_BM_BLEND = 1,
    GX_BM_LOGIC = 2,
    GX_BM_SUBTRACT = 3,
};

enum GXBlendFactor
{
    GX_BL_ZERO = 0,
    GX_BL_ONE = 1,
    GX_BL_SRCCLR = 2,
    GX_BL_INVSRCCLR = 3,
    GX_BL_SRCALPHA = 4,
    GX_BL_INVSRCALPHA = 5,
    GX_BL_DSTALPHA = 6,
    GX_BL_INVDSTALPHA = 7,
    // Codes 2 and 3 mean the other side's colour: destination colour in the source factor, source
    // colour in the destination factor. Being equal, both names cannot be cases of one switch.
    GX_BL_DSTCLR = GX_BL_SRCCLR,
    GX_BL_INVDSTCLR = GX_BL_INVSRCCLR,
};

enum GXLogicOp
{
    // Each code is a truth table of source and destination bits: bit 0 is the result for 1,1, bit
    // 1 for 1,0, bit 2 for 0,1 and bit 3 for 0,0. GX_LO_XOR sets bits 1 and 2, giving 6.
    GX_LO_CLEAR = 0,
    GX_LO_AND = 1,
    GX_LO_REVAND = 2,
    GX_LO_COPY = 3,
    GX_LO_INVAND = 4,
    GX_LO_NOOP = 5,
    GX_LO_XOR = 6,
    GX_LO_OR = 7,
    GX_LO_NOR = 8,
    GX_LO_EQUIV = 9,
    GX_LO_INV = 10,
    GX_LO_REVOR = 11,
    GX_LO_INVCOPY = 12,
    GX_LO_INVOR = 13,
    GX_LO_NAND = 14,
    GX_LO_SET = 15,
};

enum GXCullMode
{
    GX_CULL_NONE = 0,
    GX_CULL_FRONT = 1,
    GX_CULL_BACK = 2,
    GX_CULL_ALL = 3,
};

enum GXClipMode
{
    // Zero means clipping is on, so a true/false flag must be inverted before it is used as this
    // code.
    GX_CLIP_ENABLE = 0,
    GX_CLIP_DISABLE = 1,
};

enum GXFogType
{
    // Bit 3 marks the orthographic variants and the low three bits pick the curve:
    // GX_FOG_ORTHO_EXP2 is 8 + GX_FOG_PERSP_EXP2 = 13.
    GX_FOG_NONE = 0,
    GX_FOG_PERSP_LIN = 2,
    GX_FOG_PERSP_EXP = 4,
    GX_FOG_PERSP_EXP2 = 5,
    GX_FOG_PERSP_REVEXP = 6,
    GX_FOG_PERSP_REVEXP2 = 7,
    GX_FOG_ORTHO_LIN = 10,
    GX_FOG_ORTHO_EXP = 12,
    GX_FOG_ORTHO_EXP2 = 13,
    GX_FOG_ORTHO_REVEXP = 14,
    GX_FOG_ORTHO_REVEXP2 = 15,
};

// Indirect texturing: an indirect stage reads a texture whose texels, through
// a matrix, offset the coordinates of a texture environment stage's lookup.
enum GXIndTexStageID
{
    GX_INDTEXSTAGE0 = 0,
    GX_INDTEXSTAGE1,
    GX_INDTEXSTAGE2,
    GX_INDTEXSTAGE3,
    GX_MAX_INDTEXSTAGE,
};

// Divides the indirect stage's coordinates by 2^n.
enum GXIndTexScale
{
    GX_ITS_1 = 0,
    GX_ITS_2,
    GX_ITS_4,
    GX_ITS_8,
    GX_ITS_16,
    GX_ITS_32,
    GX_ITS_64,
    GX_ITS_128,
    GX_ITS_256,
    GX_MAX_ITSCALE,
};

// Bits of each indirect texel component taken as the offset.
enum GXIndTexFormat
{
    GX_ITF_8 = 0,
    GX_ITF_5,
    GX_ITF_4,
    GX_ITF_3,
    GX_MAX_ITFORMAT,
};

// Components that get the format's bias (-128 for 8 bits, else +1).
enum GXIndTexBiasSel
{
    // Works as a mask with S = 1, T = 2 and U = 4, so GX_ITB_SU is 5; the order of the entries has
    // to stay.
    GX_ITB_NONE = 0,
    GX_ITB_S,
    GX_ITB_T,
    GX_ITB_ST,
    GX_ITB_U,
    GX_ITB_SU,
    GX_ITB_TU,
    GX_ITB_STU,
    GX_MAX_ITBIAS,
};

enum GXIndTexAlphaSel
{
    // Selects a single component and is not a mask: U is 3 here, against 4 in GXIndTexBiasSel.
    GX_ITBA_OFF = 0,
    GX_ITBA_S,
    GX_ITBA_T,
    GX_ITBA_U,
    GX_MAX_ITBALPHA,
};

// The static matrices 0 to 2; the S and T forms scale by the coordinates.
enum GXIndTexMtxID
{
    // The low two bits hold the matrix number plus one, and adding 4 or 8 selects the S or T form:
    // GX_ITM_S1 is 4 + 2 = 6 and GX_ITM_T2 is 8 + 3 = 11. Codes 4 and 8 would name no matrix,
    // hence the gaps.
    GX_ITM_OFF = 0,
    GX_ITM_0,
    GX_ITM_1,
    GX_ITM_2,
    GX_ITM_S0 = 5,
    GX_ITM_S1,
    GX_ITM_S2,
    GX_ITM_T0 = 9,
    GX_ITM_T1,
    GX_ITM_T2,
};

// Wraps the stage's regular coordinate (in texels) before the offset is added.
enum GXIndTexWrap
{
    // Codes 1 to 5 wrap at 256 >> (code - 1) texels, so GX_ITW_32 (4) gives 256 >> 3 = 32.
    // GX_ITW_0 leaves that formula and zeroes the regular coordinate, so the offset alone places
    // the lookup.
    GX_ITW_OFF = 0,
    GX_ITW_256,
    GX_ITW_128,
    GX_ITW_64,
    GX_ITW_32,
    GX_ITW_16,
    GX_ITW_0,
    GX_MAX_ITWRAP,
};
