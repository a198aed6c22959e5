/*
 * Shows a box holding a sample text and the first glyph sheet of the font that the sample's style
 * selects. All the work is in enter: it loads the common wad, gives the shared label style its
 * font, builds the widgets and activates the box in the HUD. From then on tick only clears the
 * screen and lets the HUD tick and draw that tree. The wad has to be loaded before the style and
 * the font are used.
 */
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
#include "QzEngine/EngineGUI/Assets/ClFont.h"
#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/Decorators/ClOutlineDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/InAssetRetriever.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/Mode/ClGameModeInitialize.h"

namespace
{
const ClColor scBoxColor{{{0, 0, 80, 255}}};
const ClColor scWhite{{{255, 255, 255, 255}}};
constexpr float scBoxSize = 0.9f;
const ClHashedString scFontBox("FontBox");

// The labels' style: no font of its own until the viewer gives it one.
ClTextStyle& axisLabelStyle()
{
    // Built on the first call and kept until the program ends, so the pointers that mTextStyle and
    // the sample text receive stay valid after enter returns.
    static ClTextStyle sAxisLabelStyle = []
    {
        ClTextStyle style;
        style.setColor(scWhite);
        style.setColorModulation(ClVector3d(1.0f, 1.0f, 1.0f));
        style.setAlphaModulation(1.0f);
        style.setScale(1.0f);
        return style;
    }();
    return sAxisLabelStyle;
}

void outline(InHudElement* element)
{
    if (ClOutlineDecorator* line =
            ClOutlineDecorator::findInstance(QzWidgetBuild::elements().createOutlineDecorator(element)))
    {
        line->setOutlineColor(scWhite);
    }
}
} // namespace

void ClGameModeFontViewer::enter()
{
    ClEngine::smpEngine->initializeBeforeLoad(true);
    // The Initialize mode never runs before a viewer: without its locale
    // folders no wad is found.
    ClGameModeInitialize::setLocales();
    // A missing wad is only reported. The viewer goes on, and the sheet lookup further down allows
    // for there being no font.
    if (!QzAssetRepository::loadWad("Common"))
    {
        ClDevConsole::printf("Font viewer: {rERROR}: the wad {gCommon} did not load\n");
    }
    ClTextStyle& style = axisLabelStyle();
    style.setFontName("Medium");
    mTextStyle = &style;

    using namespace QzWidgetBuild;
    mpBox = widget<ClImageWidget>(elements().createImageWidget());
    if (mpBox)
    {
        mpBox->setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.5f));
        mpBox->setWidth(scBoxSize);
        mpBox->setHeight(scBoxSize);
        mpBox->setColor(scBoxColor);
        outline(mpBox);
        mpSampleText = widget<ClTextWidget>(elements().createTextWidget());
        if (mpSampleText)
        {
            mpSampleText->setStyle(mTextStyle);
            mpSampleText->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
            mpSampleText->setString("test");
            add(mpBox, mpSampleText, 1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
    // The label style is put on the stack before getFont is asked, so the answer is the font of
    // that style and not of whatever was current before. The lock is held until the font has been
    // fetched.
    QzTextStyleManagement::lock();
    QzTextStyleManagement::resetStack(mTextStyle);
    if (InAssetRetriever* retriever = QzHudManagement::getAssetRetriever(QzHudManagement::eManager0))
    {
        retriever->getTexture("SpritePage");
    }
    const ClFont* font = QzTextStyleManagement::getFont();
    QzTextStyleManagement::unlock();
    // The glyph page is added to the box, so without a box it is not created either.
    mpRawImage = mpBox ? widget<ClImageWidget>(elements().createImageWidget()) : nullptr;
    if (mpRawImage)
    {
        // Sheet 0 alone is shown, and the UV corners 0 and 1 cover the whole of it. With no font
        // the image gets no texture.
        mpRawImage->setTextureAsset(font ? font->getSheet(0) : nullptr);
        mpRawImage->setUpperLeftUV(0.0f, 0.0f);
        mpRawImage->setLowerRightUV(1.0f, 1.0f);
        mpRawImage->setAllowScaling(false);
        mpRawImage->setColor(scWhite);
        mpRawImage->setVisible(true);
        outline(mpRawImage);
        add(mpBox, mpRawImage, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (mpBox)
    {
        // Activation finds the box by its name, so the registration has to come first.
        QzHudManagement::registerNamedElement(scFontBox, mpBox->getTopLayer(), QzHudManagement::eManager0);
        QzHudManagement::activateElementSubtree(scFontBox, QzHudManagement::PRIORITY_MENU);
    }
    QzHudManagement::enable(QzHudManagement::eManager0);
    ClConsole::disable();
    ClClock::reset();
}

bool ClGameModeFontViewer::tick()
{
    // The development font does not blink here.
    if (beginViewerFrame(false))
    {
        // The clear comes before the HUD draws; after it, it would wipe the widgets.
        ClDisplay::clearScreen(64, 64, 64, 0xffffff, 0);
        QzHudManagement::tick(ClClock::getDeltaMilli(), ClClock::getMissionDeltaMilli());
        QzHudManagement::draw();
    }
    endViewerFrame();
    return false;
}
