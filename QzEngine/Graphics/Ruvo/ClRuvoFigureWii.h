#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Ruvo/ClRuvoFigure.h"
#include "QzEngine/Graphics/Shader/ClShaderInstance.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

class ClModelAsset;
class ClModelBin;
struct ClModelPiece;
struct ClRuvoShadow;

// Draws one animated figure: skins the model on the main processor from the
// skeleton's level-0 matrices (in place, one piece after another), adds the
// morph targets the morpher weights, lights it with the sun, a rim light, up to
// two dynamic lights and the ambient colour, and draws each piece's display
// list. Also casts the figure's shadow volume, and keeps the deferred queue of
// figures that must be drawn after the opaque ones (translucent, sneaking,
// additive), far to near.
class ClRuvoFigureWii : public ClRuvoFigure
{
public:
    enum eTexture
    {
        eTextureDiffuse,
        eTextureGloss,
        eTextureHeadDiffuse,
        eTextureHeadGloss,
        eTextureExtra1,
        eTextureExtra2,
        eTextureBurn,
        eTextureFire,
        eNumTextures
    };

    // Four light directions in model space (w = 1), four colours, the ambient colour.
    struct ClLightData
    {
        float maDirection[4][4];
        float maColor[4][4];
        float maAmbient[4];
    };
    static_assert(sizeof(ClLightData) == 36 * sizeof(float));

    // The morph targets applied to one mesh: ids (unused -1) and weights.
    struct ClMorphSelection
    {
        static constexpr int scSlots = 12;
        static constexpr int scMaxActive = 11;

        int16_t maId[scSlots];
        float maWeight[scSlots];
        int mCount;
    };

    struct ClDeferredPass
    {
        const ClCamera* mpCamera;
        ClShaderPass* mpPass;
        int mFlags;
        ClRuvoFigureWii* mpFigure;
        int mLightMask;
        ClShaderPassItem mItem;
        float mSortKey;
    };

    static constexpr int scMaxDeferredPasses = 32;
    static constexpr uint32_t scMaxShadowVertices = 1000;
    static constexpr uint32_t scMaxShadowTriangles = 1024;
    static constexpr uint32_t scMaxShadowEdges = 1536;
    static constexpr float scLightFadeStart = 20.0f;
    static constexpr float scLightFadeEnd = 30.0f;
    static constexpr float scShadowMaxDistance = 50.0f;

    ClRuvoFigureWii() = default;
    ClRuvoFigureWii(ClRuvoActor* actor, ClModelAsset* model, bool uiFigure);

    // Shadow buffers, once at engine start-up.
    static void initialize();
    // The figure viewer's clock: empties the deferred queue and advances the time.
    static void tick(float dt);
    static void setShadowLightDir(const ClVector3d& direction);

    void setDistanceToCam(float distance) override { mDistanceToCam = distance; }
    void enableSkinningLOD(bool on) override { mbSkinningLOD = on; }
    void activateHighResHead(bool on) override;
    void renderDirect(const ClCamera* camera, ClMatrix& toWorld, ClTextureAsset* diffuse, int lightMask) override;

    // Render functions of the figure passes; each returns 1.
    static int renderDiffuseShaderCB(ClShaderPassItem* item);
    static int renderShadowShaderCB(ClShaderPassItem* item);
    static int renderSpecularShaderCB(ClShaderPassItem*) { return 1; }
    static int renderEnvmapShaderCB(ClShaderPassItem*) { return 1; }
    static int renderSelfIllumShaderCB(ClShaderPassItem*) { return 1; }
    static int renderDamageShaderCB(ClShaderPassItem*) { return 1; }
    static int renderAdditiveTranslucentShaderCB(ClShaderPassItem*) { return 1; }

    void renderDiffuse(unsigned int unused, int lightMask);
    void setLights(int lightMask);
    bool isRuvoCharacterVisible() const;
    void renderDisintegrating(unsigned int unused, int lightMask);

    static void queueDeferredPass(const ClCamera* camera, ClShaderPass* pass, int flags, const ClRuvoFigureWii* figure,
                                  int lightMask);
    static void renderDeferredPasses();
    static void resetDeferredPassQueue();
    static void renderOcclusion(ClShaderPassItem* item);

    // Builds and draws one shadow volume into the destination alpha; the actor is not used.
    static void QzDisplayShadow(const ClRuvoShadow* shadow, const ClMatrix* bones, float planeHeight,
                                ClRuvoActor* actor);

    // Skins one piece: positions (and normals when given) as big-endian floats,
    // with the morph targets of the selection added first when it is given.
    static void skinPiece(const ClModelPiece& piece, const ClMatrix* bones, const ClMorphSelection* morph,
                          uint8_t* positions, uint8_t* normals);
    // The morph selection of mesh `mesh` from the raw targets, starting at and
    // advancing `cursor` (shared across the model's meshes).
    void selectMorphTargets(uint32_t mesh, int& cursor, ClMorphSelection& selection) const;

    // The owner's draw state values the figure reads (defaults without an owner).
    float getAlpha() const;
    ClMatrix getOwnerMatrix() const;

    const ClModelBin* mpModelData = nullptr;
    bool mbIsUIFigure = false;
    ClTextureAsset* maTextures[eNumTextures] = {};
    bool mbSkinningLOD = false;
    float mDistanceToCam = 0.0f;
    bool mbHighResHead = false;

    // Module state of the figure being drawn.
    static ClRuvoFigureWii* sRUVOFigure;
    static const ClCamera* sRUVOCamera;
    static ClShaderPassItem* sRUVOPass;
    static ClMatrix sRUVOToWorld;
    static ClLightData sRUVOLightData;
    static ClVector3d sSunPosition;
    static ClMatrix sRotateSunAroundCharacter;
    static constexpr float scHackSunAmt = 0.2f;
    static float smDeltaTime;
    static float smTime;

    // Shadow state shared by all figures.
    static ClVector3d sShadowVector;
    static constexpr float sShZOffset = 1.0f;
    static int16_t sShCount;

    // The deferred queue.
    static ClDeferredPass saDeferredPasses[scMaxDeferredPasses];
    static int sNumDeferredPasses;
    static bool sbInsideRenderDeferredPasses;

private:
    enum eDrawMode
    {
        eDrawDiffuse,
        eDrawOcclusion,
        eDrawDisintegrate
    };
    // Skins and draws every piece the mode selects; false (with a log line) when
    // the scratch ring cannot hold the skinned arrays, before anything is drawn.
    bool drawPieces(const ClMatrix* bones, eDrawMode mode, int reference);
    // Sets the module state of a pass item's figure and camera; the figure, or
    // null when the item lacks either.
    static ClRuvoFigureWii* beginPass(ClShaderPassItem* item);
    void setupLightChannels(int ambientAlpha, bool specular);
    void loadMatrices() const;
    // The level-0 bone matrices, null when the skeleton has none for this model.
    ClMatrix* boneMatrices() const;
};
