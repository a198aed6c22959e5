/*
 * Fills a fixed set of image widgets, a title and a count from the current lorebook record and its
 * layout. The constructor creates the widgets once and registers with the data source; each page
 * update then runs configurePage, which passes the source's record and layout to initialize. That
 * method clears the old pictures before its early returns, so a page without a record or layout
 * shows none.
 */
#include "Tarvo/GameUI2/Widgets/ClLorebookRightPageWidget.h"

#include <cstdio>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/DB/ClGuideLayoutDB.h"
#include "Tarvo/DB/ClLorebookDB.h"
#include "Tarvo/DB/ClLorebookDataSource.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"

using namespace QzWidgetBuild;

namespace
{
// Moves an element to a new spot in its parent by rewriting the anchor that add gave it. A null
// element or another kind of anchor is left alone.
void placeAt(InHudElement* element, float x, float y)
{
    if (ClParentAnchor* const place = element ? ClParentAnchor::dynamicCast(element->getAnchor()) : nullptr)
    {
        place->setParentXPos(x);
        place->setParentYPos(y);
    }
}
} // namespace

ClLorebookRightPageWidget::ClLorebookRightPageWidget()
{
    const ClBookTheme& theme = ClBookTheme::instance();
    InHudElement* const frame = theme.assembleRightPageFrame(0.9f, 0.8f);
    add(this, frame, 0.5f, 0.5f, 0.5f, 0.5f);
    for (ClImageWidget*& image : mapImages)
    {
        image = widget<ClImageWidget>(elements().createImageWidget());
        if (image)
        {
            image->setVisible(false);
            add(this, image, 0.5f, 0.5f, 0.5f, 0.5f);
        }
    }
    mpTitleText = theme.assembleTitle("");
    add(frame, mpTitleText, 0.5f, 0.5f, 0.5f, 0.5f);
    mpCountWidget = widget<ClBufferedTextWidget>(elements().createBufferedTextWidget(16));
    if (mpCountWidget)
    {
        mpCountWidget->setStyle(style("bookfont"));
        mpCountWidget->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
        mpCountWidget->setString("");
        add(frame, mpCountWidget, 0.5f, 0.5f, 0.9f, 0.15f);
    }
    ClLorebookDataSource& source = ClLorebookDataSource::instance();
    source.removePageUpdateListener(&mUpdatePageListener);
    source.addPageUpdateListener(&mUpdatePageListener);
}

ClLorebookRightPageWidget::~ClLorebookRightPageWidget()
{
    ClLorebookDataSource::instance().removePageUpdateListener(&mUpdatePageListener);
}

void ClLorebookRightPageWidget::configurePage()
{
    const ClLorebookDataSource& source = ClLorebookDataSource::instance();
    initialize(source.getLorebookRecord(), source.getGuideLayoutRecord());
}

void ClLorebookRightPageWidget::freeTextures()
{
    // Every slot is cleared, not just the first mNumImages, because initialize then touches only
    // the slots the new layout uses: going from eight pictures to three must leave slots 3 to 7
    // hidden.
    for (ClImageWidget* image : mapImages)
    {
        if (image)
        {
            image->setTextureAsset(nullptr);
            image->setVisible(false);
        }
    }
}

void ClLorebookRightPageWidget::initialize(const ClLorebookRecord* record, const ClGuideLayoutRecord* layout)
{
    freeTextures();
    if (!record)
    {
        return;
    }
    mpRecord = record;
    setWidth(1.0f);
    setHeight(1.0f);
    if (!layout)
    {
        return;
    }
    const int declared = layout->getNumImages();
    // Clamps to the array of twenty: -2 gives 0, 12 stays 12 and 25 gives 20. A clamped count
    // differs from the declared one, which is what triggers the warning.
    mNumImages = declared < 0 ? 0 : declared > scMaxImages ? scMaxImages : declared;
    if (mNumImages != declared)
    {
        ClDevConsole::printf("ClLorebookRightPageWidget: {yWARNING}: layout \"%s\" places %d pictures; %d shown\n",
                             layout->getLayoutName() ? layout->getLayoutName() : "", declared, mNumImages);
    }
    mName = ClHashedString(record->getPageName());
    mpTextureName = record->getTextureName();
    // One texture serves the whole page; each picture shows its own rectangle of it through the UV
    // corners set below.
    ClTextureAsset* const picture = mpTextureName ? texture(mpTextureName) : nullptr;
    for (int i = 0; i < mNumImages; ++i)
    {
        ClImageWidget* const image = mapImages[i];
        if (!image)
        {
            continue;
        }
        const ClLorebookImageData data = layout->getImageDataByNum(static_cast<char>(i));
        image->setTextureAsset(picture);
        image->setUpperLeftUV(data.mUpperLeft.x, data.mUpperLeft.y);
        image->setLowerRightUV(data.mLowerRight.x, data.mLowerRight.y);
        image->setWidth(data.mWidth);
        image->setHeight(data.mHeight);
        image->setColor(data.mColor);
        image->setDrawMode(QzHudDisplay::DRAW_MODE_TEXTURE_NO_ALPHA);
        image->setVisible(record->isImageVisible(i));
        placeAt(image, data.mCx, data.mCy);
    }
    if (mpTitleText && record->getTitle())
    {
        mpTitleText->setString(QzStringRegistry::get(QzMakeSymbol(record->getTitle())));
        const ClVector2d title = layout->getTitlePosition();
        // The title hangs on the frame and the pictures on the widget itself, so their layout
        // coordinates are relative to different parents.
        placeAt(mpTitleText, title.x, title.y);
    }
    if (mpCountWidget)
    {
        // A maximum of zero means there is nothing to count, so the widget is hidden instead of
        // showing "0/0".
        if (record->getCollectedMax() != 0)
        {
            // Fifteen characters plus the terminator, the same size the count widget was created
            // with: 3 of 8 becomes "3/8", and anything longer is cut by snprintf.
            char text[16];
            std::snprintf(text, sizeof(text), "%d/%d", record->getCollectedCount(), record->getCollectedMax());
            mpCountWidget->setString(text);
            mpCountWidget->setVisible(true);
        }
        else
        {
            mpCountWidget->setVisible(false);
        }
    }
}
