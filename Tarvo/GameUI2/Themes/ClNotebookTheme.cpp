/*
 * Gives menus a notebook look through one shared theme object, whose background is a single page
 * picture.
 */
#include "Tarvo/GameUI2/Themes/ClNotebookTheme.h"

#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"

const ClColor ClNotebookTheme::scNotePageColor{{255, 255, 255, 255}};

ClNotebookTheme& ClNotebookTheme::instance()
{
    static ClNotebookTheme sInstance;
    return sInstance;
}

// The requested size is ignored: the page is always 1 by 1, pinned to the parent's top left
// corner.
InHudElement* ClNotebookTheme::assembleBackground(float, float) const
{
    ClImageWidget* page = assembleImage("NotePage", 1.0f, 1.0f);
    if (!page)
    {
        return nullptr;
    }
    page->setUpperLeftUV(0.0f, 0.0f);
    page->setLowerRightUV(1.0f, 1.0f);
    page->setColor(scNotePageColor);
    page->setAnchor(anchor(0.0f, 0.0f, 0.0f, 0.0f));
    return page;
}
