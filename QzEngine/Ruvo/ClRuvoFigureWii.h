#pragma once

class ClCamera;
struct ClShaderPass;
struct ClShaderPassItem;
#include "QzEngine/Graphics/Ruvo/ClRuvoFigure.h"

class ClModelBin;

// The figure renderer; its shadow buffers are set up once at engine start-up.
class ClRuvoFigureWii : public ClRuvoFigure
{
public:
    static void initialize();

    void setDistanceToCam(float distance) override { mDistanceToCam = distance; }
    void enableSkinningLOD(bool on) override { mbSkinningLOD = on; }
    void activateHighResHead(bool on) override { mbHighResHead = on; }

    // The model binary of the figure's model asset; the skeleton packs its
    // skinning matrices by the binary's bone ranges.
    const ClModelBin* mpModelData = nullptr;
    float mDistanceToCam = 0.0f;
    bool mbSkinningLOD = false;
    bool mbHighResHead = false;
    bool mbIsUIFigure = false;
    // Takes a figure pass to draw after the scene (sneaking, fading figures).
    static void queueDeferredPass(const ClCamera* camera, ClShaderPass* pass, int flags, const ClRuvoFigureWii* figure,
                                  int lightMask);
    // Render-queue hooks: they record their calls; render callbacks draw nothing yet.
    static void renderDeferredPasses();
    static int renderDiffuseShaderCB(ClShaderPassItem* item);
    static int renderAdditiveTranslucentShaderCB(ClShaderPassItem* item);
    static int renderSpecularShaderCB(ClShaderPassItem* item);
    static int renderEnvmapShaderCB(ClShaderPassItem* item);
    static int renderSelfIllumShaderCB(ClShaderPassItem* item);
    static int renderShadowShaderCB(ClShaderPassItem* item);
    static int renderDamageShaderCB(ClShaderPassItem* item);
};
