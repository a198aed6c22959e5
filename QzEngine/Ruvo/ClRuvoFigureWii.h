#pragma once
#include "QzEngine/Graphics/Ruvo/ClRuvoFigure.h"

class ClModelBin;

// The figure renderer; its shadow buffers are set up once at engine start-up.
class ClRuvoFigureWii : public ClRuvoFigure
{
public:
    static void initialize();

    // The model binary of the figure's model asset; the skeleton packs its
    // skinning matrices by the binary's bone ranges.
    const ClModelBin* mpModelData = nullptr;
};
