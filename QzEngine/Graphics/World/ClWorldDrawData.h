#pragma once
#include <cstdint>
#include <cstring>

#include "HostSdk/GX/GXEnum.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

class ClCamera;
class ClStreamingDataHeader;
struct ClShaderPassItem;

// The shader instances of one piece of a sector's draw tree or of a geometry
// instance, in the world file, and the render callbacks of world passes.
struct ClWorldDrawData
{
    // Render-function ids whose passes carry parameter records.
    static constexpr uint32_t scRenderFoliage = 0x1110;
    static constexpr uint32_t scRenderFoliageSpecular = 0x1180;
    static constexpr uint32_t scRenderCustom = 0x11A0;
    static constexpr int scAnimTableSize = 8;

    // The parameters of a foliage pass.
    struct ClFoliageParameters
    {
        QzBE<float> mTileSize;
        QzBE<int32_t> mSwayPeriod;
        QzBE<float> mSwayAmplitude; // radians
        QzBE<uint32_t> mUnused;
        QzBE<float> mScrollSpeed;
        QzBE<int32_t> mScrollDirection; // degrees
    };
    static_assert(sizeof(ClFoliageParameters) == 24);

    // The custom render state of a "RENDER_FN_CUSTOM" pass: 19 words, then
    // (in the last word of the pass's parameters) its checksum.
    struct ClCustomRenderState
    {
        QzBE<uint32_t> maWord[19]; // words 13 to 15 and 18 hold floats

        float floatAt(int index) const
        {
            const uint32_t bits = maWord[index];
            float value;
            std::memcpy(&value, &bits, sizeof(value));
            return value;
        }
    };
    static_assert(sizeof(ClCustomRenderState) == 76);
    static constexpr uint32_t scCustomStateSize = sizeof(ClCustomRenderState) + 4;

    // A vertex of a vertex-animated custom pass.
    struct ClAnimatedVertex
    {
        QzBE<float> mX, mY, mZ;
        QzBE<uint32_t> mColor; // RGBA
        QzBE<float> mS, mT;
        QzBE<float> mAmplitude;
        QzBE<int32_t> mIndex; // row of the phase table, 0 to 7
    };
    static_assert(sizeof(ClAnimatedVertex) == 32);

    QzBE<int32_t> mNumInstances;
    uint8_t maUnused4[12];
    QzBEAddr<QzBEAddr<uint8_t>> mpInstances;
    uint8_t maUnused20[24];
    QzBE<uint32_t> mNodeId; // sector index in the upper 16 bits

    int getSectorIndex() const { return int32_t(mNodeId.get()) >> 16; }
    // Offsets to addresses, images by texture id, texture operations by phase
    // (`dev`: the development set), then registers the instances (`header`: the
    // chunk they lie in, null for resident data). Records were checked at load.
    void correctPointers(ClStreamingDataHeader* header, bool dev);
    void setInstanceType(int8_t type);
    void setShaderCallbacks(bool dev);
    void drawData(const ClCamera& camera, int clipFlags, unsigned int lightMask, const void* extraData);

    static void initialize();
    static void tick(float dt);
    static float getTime();
    static void setTime(float seconds);
    static void setKValueBias(float bias);
    static float getKValueBias();
    static void setDefaultSpecular(float r, float g, float b, float brightness, float power);
    // The custom state last applied is forgotten (before each pass info).
    static void resetCustomStateData();
    static unsigned int getActiveLightMask(const ClCamera& camera, bool, int clipFlags,
                                           ClDynamicLightManager::ClEngineLightList* list);
    static QzTextureOp GetPassPreOp(int phaseId, bool dev);
    static QzTextureOp GetPassPostOp(int phaseId, bool dev);
    // sin(2 pi (t mod period) / period) x amplitude + offset, in whole
    // milliseconds; a period below a millisecond has no sway.
    static float SineOnTime(float period, float amplitude, float offset, float time);
    static const ClVector3d& getComputedXyzAnim(int index);

    // Render callbacks of world passes.
    static int RenderBasePassCB(ClShaderPassItem* item);
    static int RenderFoliageShaderCB(ClShaderPassItem* item);
    static int RenderFoliageSpecularShaderCB(ClShaderPassItem* item);
    static int RenderEnvmapCB(ClShaderPassItem* item);
    static int RenderSelfIllumCB(ClShaderPassItem* item);
    static int RenderAnimUvCB(ClShaderPassItem* item);
    static int RenderPerPixelSpecularCB(ClShaderPassItem* item);
    static int RenderUnsortedTranslucentAnimUvCB(ClShaderPassItem* item);
    static int RenderSpecularCB(ClShaderPassItem* item);
    static int RenderCustomCB(ClShaderPassItem* item);

    // What a custom state's blend selectors ask for.
    struct ClBlendState
    {
        bool mbSet; // false: the blend mode stays as it was
        GXBlendMode mMode;
        GXBlendFactor mSource;
        GXBlendFactor mDestination;
        bool mbFixed; // the fixed alpha drives constant colour 0's alpha
        uint8_t mConstantAlpha;
        bool mbColorToAlpha;
    };
    static ClBlendState decodeBlend(const ClCustomRenderState& state);

    // The decoding of a custom state into graphics state.
    static void setAlphaBlend(const ClCustomRenderState& state);
    static void setTextureFunction(const ClCustomRenderState& state);
    static void setUvControl(const ClCustomRenderState& state, const ClShaderPassItem* item, float time);
    // 1 when it drew the pass's animated vertices.
    static int setXyzControl(const ClCustomRenderState& state, const ClShaderPassItem* item);
};
static_assert(sizeof(ClWorldDrawData) == 48);

// A world draw datum placed with its own matrix, in a chunk. The fix-up turns
// the matrix into host order, since its items hand it to the draw interface
// as their object matrix.
struct ClWorldGeometryInstance
{
    ClMatrix mMatrix;
    QzBEAddr<ClWorldDrawData> mpDrawData;
    QzBE<uint32_t> mNodeId; // sector index in the upper 16 bits
    QzBE<int32_t> mSlot;
    QzBE<uint32_t> mResident;

    int getSectorIndex() const { return int32_t(mNodeId.get()) >> 16; }
    void correctPointers(ClStreamingDataHeader* header);
    void draw(const ClCamera& camera, unsigned int clipFlags, unsigned int lightMask);
};
static_assert(sizeof(ClWorldGeometryInstance) == 80);
