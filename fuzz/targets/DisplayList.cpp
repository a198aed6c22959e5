// Display lists: the input is ten bytes of vertex layout (descriptor types of
// the matrix index, position, normal, colour 0 and texture coordinate 0; their
// component types; one fraction shift), then the list, drawn with GXCallDisplayList
// over small indexed arrays.
#include <cstring>

#include "HostSdk/GX/GX.h"
#include "fuzz/FuzzTarget.h"
#include "support/DisplayListWriter.h"
#include "support/GXScreen.h"

namespace
{
// Bytes 0 to 4 describe the attributes, 5 to 8 hold component types and 9 the fraction shift.
constexpr size_t scLayoutBytes = 10;
constexpr GXAttr scAttributes[5] = {GX_VA_PNMTXIDX, GX_VA_POS, GX_VA_NRM, GX_VA_CLR0, GX_VA_TEX0};

uint8_t sArray[256];

void setUp()
{
    static uint8_t sFifo[4096];
    GXInit(sFifo, sizeof(sFifo));
    for (size_t i = 0; i < sizeof(sArray); ++i)
    {
        // 37 is odd, so the 256 products differ in their low byte and each array byte is unique;
        // index 7 gives 259, stored as 3.
        sArray[i] = uint8_t(i * 37);
    }
}

void run(const uint8_t* data, size_t size)
{
    if (size < scLayoutBytes)
    {
        return;
    }
    GXHostReset();
    GXTestScreenState();
    GXSetCullMode(GX_CULL_NONE);
    GXClearVtxDesc();
    for (int i = 0; i < 5; ++i)
    {
        GXSetVtxDesc(scAttributes[i], GXAttrType(data[i] & 3));
        // Attributes 1 to 4 use bytes 5 to 8 in turn; the matrix index shares byte 6 with the
        // normal.
        const GXCompType type = GXCompType(data[5 + (i == 0 ? 1 : i - 1)] % 6);
        // The list's draw commands name their own format, so all of them get the same layout.
        for (uint32_t format = 0; format < GX_MAX_VTXFMT; ++format)
        {
            GXSetVtxAttrFmt(GXVtxFmt(format), scAttributes[i], GXCompCnt((data[i] >> 2) & 1), type,
                            uint8_t(data[9] & 31));
        }
        if (i > 0)
        {
            // The upper four bits set the stride, from 4 to 19.
            GXHostSetArraySized(scAttributes[i], sArray, sizeof(sArray), uint8_t(4 + (data[i] >> 4)));
        }
    }
    GXCallDisplayList(data + scLayoutBytes, uint32_t(size - scLayoutBytes));
}

// The 4 sets bit 2, the component count that run extracts for the position.
std::vector<uint8_t> layout(uint8_t pos, uint8_t clr, uint8_t posType, uint8_t clrType)
{
    return {0, uint8_t(pos | 4), 0, clr, 0, posType, 0, clrType, 0, 0};
}

std::vector<std::vector<uint8_t>> seeds()
{
    std::vector<uint8_t> direct = layout(GX_DIRECT, GX_DIRECT, GX_F32, GX_RGBA8);
    DisplayListWriter strip;
    strip.begin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
    for (float c : {0.0f, 1.0f, 2.0f, 3.0f})
    {
        strip.position(c * 10, float(int(c) % 2) * 10, 1).rgba8(0xFF8000FF);
    }
    const std::vector<uint8_t> stripBytes = strip.finish();
    direct.insert(direct.end(), stripBytes.begin(), stripBytes.end());

    std::vector<uint8_t> indexed = layout(GX_INDEX8, GX_INDEX16, GX_S16, GX_RGB565);
    DisplayListWriter triangles;
    // Position index 200 at stride 4 means byte 800, beyond the 256-byte array, so the array size
    // given in run comes into play.
    triangles.begin(GX_TRIANGLES, GX_VTXFMT1, 3).index8(0).index16(1).index8(2).index16(3).index8(200).index16(0);
    triangles.nop().begin(GX_QUADS, GX_VTXFMT2, 4);
    for (uint8_t i = 0; i < 4; ++i)
    {
        triangles.index8(i).index16(i);
    }
    const std::vector<uint8_t> triangleBytes = triangles.finish();
    indexed.insert(indexed.end(), triangleBytes.begin(), triangleBytes.end());
    return {direct, indexed};
}
} // namespace

TARVO_FUZZ_TARGET(DisplayList, setUp, run, seeds)
