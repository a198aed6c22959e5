#include "Tarvo/Mode/ClGameModeFontViewer.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/ClEngine.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClDraw2D.h"
#include "Tarvo/Mode/ClGameModeInitialize.h"

namespace
{
const ClColor scBoxColor{{{0, 0, 80, 255}}};
const ClColor scOutlineColor{{{255, 255, 255, 255}}};
constexpr float scBoxSize = 0.9f;

void outline(int x, int y, int width, int height)
{
    ClDraw2D::line(x, y, x + width, y, scOutlineColor);
    ClDraw2D::line(x + width, y, x + width, y + height, scOutlineColor);
    ClDraw2D::line(x + width, y + height, x, y + height, scOutlineColor);
    ClDraw2D::line(x, y + height, x, y, scOutlineColor);
}
} // namespace

void ClGameModeFontViewer::enter()
{
    ClEngine::smpEngine->initializeBeforeLoad(true);
    // The Initialize mode never runs before a viewer: without its locale
    // folders no wad is found.
    ClGameModeInitialize::setLocales();
    if (!QzAssetRepository::loadWad("Common"))
    {
        ClDevConsole::printf("Font viewer: {rERROR}: the wad {gCommon} did not load\n");
    }
    mTextStyle = QzTextStyleManagement::getByName("Medium");
    QzHudManagement::enable(QzHudManagement::eManager0);
    ClConsole::disable();
    ClClock::reset();
}

bool ClGameModeFontViewer::tick()
{
    // The development font does not blink here.
    if (beginViewerFrame(false))
    {
        ClDisplay::clearScreen(64, 64, 64, 0xffffff, 0);
        QzHudManagement::tick(ClClock::getDeltaMilli(), ClClock::getMissionDeltaMilli());
        const int width = int(ClDisplay::smWidth * scBoxSize), height = int(ClDisplay::smHeight * scBoxSize);
        const int x = (ClDisplay::smWidthInt - width) / 2, y = (ClDisplay::smHeightInt - height) / 2;
        ClDraw2D::box(x, y, width, height, scBoxColor);
        outline(x, y, width, height);
        // The sample in the box's lower right corner; the styled text and the
        // font's glyph page join with the HUD's text and image widgets.
        const char* sample = "test";
        ClDevFont::print(x + width - ClDevFont::getStringWidth(sample), y + height - ClDevFont::getHeight(), sample);
        QzHudManagement::draw();
    }
    endViewerFrame();
    return false;
}
