#pragma once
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
};
