/*
 * Draws a lens effect as triangle strips around the widget's centre: first a band textured with
 * the saved copy of the screen, then two black rings on top. The constructor and destruct bracket
 * the life of that copy, and draw both reads it and, at its end, ticks it for the next frame. The
 * wobble phase and the number of the last frame drawn are file statics, so they are shared by
 * every instance and can change inside the const draw.
 */
#include "Tarvo/GameUI2/Widgets/ClTruelensWidget.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzMachine/Clock/ClClock.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

namespace
{
constexpr float scTwoPi = 6.28318531f;
constexpr unsigned int scSteps = (ClTruelensWidget::scStripVertices - 2) / 2;

// Advances by 0.1 a draw, whatever the frame time, so one cycle of the wobble takes about 63
// draws.
float sPhase = 0.0f;
int64_t sLastFrameSeen = -1;

struct Oval
{
    float mCx, mCy;
};

// One ring between two ovals round the centre, the outer vertex first at each step.
void ring(const Oval& centre, float outerX, float outerY, const ClColor& outer, float innerX, float innerY,
          const ClColor& inner)
{
    QzHudDisplay::beginStrip(ClTruelensWidget::scStripVertices, nullptr, QzHudDisplay::DRAW_MODE_TEXTURE);
    // Steps 0 to 60 at two vertices each give the 122 announced to beginStrip. The modulo turns
    // step 60 back into t = 0, so the last pair equals the first exactly and the oval closes
    // without a crack.
    for (unsigned int i = 0; i <= scSteps; ++i)
    {
        const float t = float(i % scSteps) / float(scSteps);
        const float s = std::sin(scTwoPi * t);
        const float c = std::cos(scTwoPi * t);
        QzHudDisplay::stripVertex(ClHudVertex(centre.mCx + outerX * s, centre.mCy + outerY * c, outer));
        QzHudDisplay::stripVertex(ClHudVertex(centre.mCx + innerX * s, centre.mCy + innerY * c, inner));
    }
    QzHudDisplay::endStrip();
}

// How far an offset of `offset` may go before it passes `limit`; 1 when either is 0.
float fit(float limit, float offset)
{
    const float size = std::fabs(offset);
    return size > 0.0f ? limit / size : 1.0f;
}
} // namespace

ClTruelensWidget::ClTruelensWidget()
{
    setAnchor(QzWidgetBuild::anchor(0.5f, 0.5f, 0.5f, 0.5f));
    QzHudDisplay::initBackBufferCopy();
}

void ClTruelensWidget::destruct()
{
    QzHudDisplay::termBackBufferCopy();
}

void ClTruelensWidget::hostReset()
{
    sPhase = 0.0f;
    sLastFrameSeen = -1;
}

void ClTruelensWidget::draw() const
{
    const float w = getResolvedWidth();
    const float h = getResolvedHeight();
    const Oval centre{getResolvedXPos() + 0.5f * w, getResolvedYPos() + 0.5f * h};
    const float r = 2.0f * h / 3.0f;
    const float half = 0.5f * h;
    sPhase += 0.1f;
    const int64_t frame = int64_t(ClClock::getFrameCount());
    // A gap in the frame numbers means the copy is not from the frame just before, so nothing is
    // drawn then.
    if (frame == sLastFrameSeen + 1)
    {
        ClTextureAsset* const copy = QzHudDisplay::getFrontBufferAsTexture();
        int width = 0, height = 0;
        if (copy && copy->getSize(width, height) && width > 0 && height > 0)
        {
            const float tw = float(width);
            const float th = float(height);
            const float ax = 1.2f * r, ay = 1.3f * half;
            const float bx = 0.6f * r, by = 0.6f * half;
            QzHudDisplay::beginStrip(scStripVertices, copy, QzHudDisplay::DRAW_MODE_TEXTURE);
            for (unsigned int i = 0; i <= scSteps; ++i)
            {
                const float t = float(i % scSteps) / float(scSteps);
                const float s = std::sin(scTwoPi * t);
                const float c = std::cos(scTwoPi * t);
                // The outer edge stays on the screen, whose origin is its top left.
                const float k = std::min({1.0f, fit(centre.mCx, ax * s), fit(centre.mCy, ay * c)});
                // With h = 480 and the centre at x = 320, ax is 384; straight to the right k
                // becomes 320 / 384 = 0.83 and the vertex lands on x = 640. Position and texture
                // coordinate share k, so the picture is not stretched by the clamp.
                QzHudDisplay::stripVertex(ClHudVertex(
                    centre.mCx + ax * k * s, centre.mCy + ay * k * c, (centre.mCx + 0.997f * ax * k * s) / tw,
                    (centre.mCy + 0.997f * ay * k * c) / th, ClColor{{255, 255, 255, 240}}));
                // Two waves running in opposite directions, with two and three whole periods a
                // turn so that they meet at the seam. They shift the sampled point, not the
                // vertex.
                const float m = 1.0f + 0.03f * std::sin(sPhase + scTwoPi * 2.0f * (0.2f + t)) +
                                0.03f * std::sin(scTwoPi * 3.0f * t - sPhase);
                QzHudDisplay::stripVertex(
                    ClHudVertex(centre.mCx + bx * s, centre.mCy + by * c, (centre.mCx + 0.96f * m * bx * s) / tw,
                                (centre.mCy + 0.96f * m * by * c) / th, ClColor{{255, 255, 255, 0}}));
            }
            QzHudDisplay::endStrip();
            QzHudDisplay::releaseFrontBuffer();
        }
        const ClColor black{{0, 0, 0, 255}};
        ring(centre, 1.2f * r, 1.3f * half, black, 1.1f * r, 1.1f * half, ClColor{{0, 0, 0, 0}});
        // Starts at 1.16 r, inside the rim's outer edge at 1.2 r, so that the two rings overlap
        // and leave no gap.
        ring(centre, 2.0f * r, 2.0f * half, black, 1.16f * r, 1.26f * half, black);
    }
    sLastFrameSeen = frame;
    QzHudDisplay::tickBackBufferCopy();
}
