#pragma once
// Records the interface's triangle strips as they are drawn through
// QzHudDisplay: each strip's announced count, texture, mode, sharing flags
// and vertices. Recording lasts for the recorder's life.
#include <vector>

#include "QzEngine/EngineGUI/ClHudVertex.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"

class StripRecorder final : public QzHudDisplay::HostStripObserver
{
public:
    struct Strip
    {
        unsigned int mCount = 0;
        const ClTextureAsset* mpTexture = nullptr;
        QzHudDisplay::eDrawMode mMode = QzHudDisplay::DRAW_MODE_TEXTURE;
        int mBeginSharing = -1;
        int mEndSharing = -1; // -1 while the strip is open
        std::vector<ClHudVertex> maVertices;
    };

    StripRecorder() { QzHudDisplay::hostSetStripObserver(this); }
    ~StripRecorder() { QzHudDisplay::hostSetStripObserver(nullptr); }
    StripRecorder(const StripRecorder&) = delete;
    StripRecorder& operator=(const StripRecorder&) = delete;

    void onBeginStrip(unsigned int count, const ClTextureAsset* texture, QzHudDisplay::eDrawMode mode,
                      QzHudDisplay::eTextureSharingMode sharing) override
    {
        maStrips.push_back({count, texture, mode, int(sharing), -1, {}});
    }
    void onStripVertex(const ClHudVertex& vertex) override
    {
        if (!maStrips.empty())
        {
            maStrips.back().maVertices.push_back(vertex);
        }
    }
    void onEndStrip(QzHudDisplay::eTextureSharingMode sharing) override
    {
        if (!maStrips.empty())
        {
            maStrips.back().mEndSharing = int(sharing);
        }
    }

    std::vector<Strip> maStrips;
};
