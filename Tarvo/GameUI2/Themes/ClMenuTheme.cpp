// The menu theme: the active theme, its text styles, texts, boxes and
// backgrounds, images and the safe zone, and the finders and actions every
// part uses. Lists (ClMenuThemeLists.cpp), sliders and checkboxes
// (ClMenuThemeControls.cpp) and dialogs and their buttons
// (ClMenuThemeDialogs.cpp) lean on these.
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

#include <algorithm>
#include <new>

#include "QzEngine/EngineGUI/Actions/ClActivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"
#include "QzEngine/EngineGUI/Actions/ClListDefaultAction.h"
#include "QzEngine/EngineGUI/Actions/ClValueActions.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClAspectRatioDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClOutlineDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClCheckboxWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClSliderWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameUI2/Actions/ClPlaySoundAction.h"
#include "Tarvo/GameUI2/Actions/ClTransitionAction.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Decorators/ClBookScrollButtonDecorator.h"
#include "Tarvo/GameUI2/Themes/ClMenuThemeInternal.h"

using namespace QzMenuThemeParts;

namespace
{
// Holds the pointer to the theme in use and builds the basic pieces of a menu: texts, boxes,
// images, decorators and actions. Raw elements come from the game's factories, are checked with
// built(), and are then styled through the virtual getters, so a derived theme changes the look by
// overriding a getter or setting another value. Texts go through assembleStyledText() and
// rectangles through assembleBox(). Decorators wrap an element from outside, which is why the code
// looks for them from getTopLayer(). The pointer starts out null, so setActive() has to run before
// builders can use getActive().
const ClMenuTheme* spActive = nullptr;
} // namespace

// The base look that derived themes start from. The selector colour and its highlight start out
// equal, so the two look the same until a theme changes one of them. Style names are kept as bare
// pointers, not copies, so whatever is assigned to them must live as long as the theme; string
// literals do.
ClMenuTheme::ClMenuTheme()
    : mBackgroundColor(colour(10, 10, 180, 255)), mListBackgroundColor(colour(50, 50, 200, 255)),
      mListSelectorColor(colour(255, 255, 0, 100)), mListSelectorHighlightColor(colour(255, 255, 0, 100)),
      mSliderForegroundColor(colour(0, 0, 0, 255)), mSliderBackgroundColor(colour(100, 90, 70, 180)),
      mBorderColor(colour(255, 255, 255, 255)), mTextHighlightModulationColor(colour(255, 255, 255, 255)),
      mTextUnhighlightModulationColor(colour(255, 255, 255, 180)), mTextHighlightChangeTime(0.25f),
      mpTextStyle("menu"), mpDisabledTextStyle("menu"), mpNavigationTextStyle("menu"), mpTitleTextStyle("menu"),
      mpListItemTextStyle("menu_list"), mpDisabledListItemTextStyle("menuDisabled"), mpDialogTextStyle("dialog"),
      mDialogOpenSound("DialogOpen"), mDialogCloseSound("DialogClose"), mListScrollSound("ListScroll"),
      mSliderSound("Slider"), mCheckboxSound("Checkbox")
{
}

ClMenuTheme& ClMenuTheme::instance()
{
    // Built on the first call and shared from then on; the protected constructor keeps other code
    // from making a plain ClMenuTheme of its own.
    static ClMenuTheme sInstance;
    return sInstance;
}

void ClMenuTheme::setActive(const ClMenuTheme* theme)
{
    // Only the address is kept, so the theme must stay alive for as long as it is the active one.
    spActive = theme;
}

const ClMenuTheme* ClMenuTheme::getActive()
{
    return spActive;
}

const ClTextStyle* ClMenuTheme::getTextStyle() const
{
    // Looked up by name on each call, so a new name in mpTextStyle takes effect with the next text
    // built.
    return QzTextStyleManagement::getByName(mpTextStyle);
}

const ClTextStyle* ClMenuTheme::getDisabledTextStyle() const
{
    return QzTextStyleManagement::getByName(mpDisabledTextStyle);
}

const ClTextStyle* ClMenuTheme::getNavigationTextStyle() const
{
    return QzTextStyleManagement::getByName(mpNavigationTextStyle);
}

const ClTextStyle* ClMenuTheme::getTitleTextStyle() const
{
    return QzTextStyleManagement::getByName(mpTitleTextStyle);
}

const ClTextStyle* ClMenuTheme::getListItemTextStyle() const
{
    return QzTextStyleManagement::getByName(mpListItemTextStyle);
}

const ClTextStyle* ClMenuTheme::getDisabledListItemTextStyle() const
{
    return QzTextStyleManagement::getByName(mpDisabledListItemTextStyle);
}

const ClTextStyle* ClMenuTheme::getDialogTextStyle() const
{
    return QzTextStyleManagement::getByName(mpDialogTextStyle);
}

InAnchor* ClMenuTheme::anchor(float childX, float childY, float parentX, float parentY)
{
    InAnchor* made = ClGameHudAnchorFactory::instance().createParentAnchor(childX, childY, parentX, parentY);
    built(made, "anchor");
    return made;
}

ClTextWidget* ClMenuTheme::assembleStyledText(ClTextWidget* text, const char* id, const ClTextStyle* style) const
{
    if (!built(text, "text"))
    {
        return nullptr;
    }
    // Without an id the string is left alone, for a text whose words are set later.
    if (id)
    {
        text->setString(QzMakeSymbol(id));
    }
    text->setStyle(style);
    text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
    text->setVisible(true);
    return text;
}

ClTextWidget* ClMenuTheme::assembleText(const char* id) const
{
    return assembleStyledText(ClTextWidget::findInstance(elements().createTextWidget()), id, getTextStyle());
}

ClTextWidget* ClMenuTheme::assembleBufferedText(const char* id, unsigned int size) const
{
    // Found by its own type: a buffered text is not found as a plain text.
    return assembleStyledText(ClBufferedTextWidget::findInstance(elements().createBufferedTextWidget(size)), id,
                              getTextStyle());
}

ClTextWidget* ClMenuTheme::assembleTitle(const char* id) const
{
    // Goes through the virtual assembleText(), so a theme that overrides it also shapes its
    // titles; the title style then replaces the one set there.
    ClTextWidget* text = assembleText(id);
    if (text)
    {
        text->setStyle(getTitleTextStyle());
        text->setJustification(ClTextLayout::JUSTIFY_CENTER);
    }
    return text;
}

ClTextWidget* ClMenuTheme::assembleNavigationText(const char* id) const
{
    ClTextWidget* text = assembleText(id);
    if (text)
    {
        text->setStyle(getNavigationTextStyle());
    }
    return text;
}

ClTextWidget* ClMenuTheme::assembleDialogText(const char* id) const
{
    ClTextWidget* text = assembleText(id);
    if (text)
    {
        text->setStyle(getDialogTextStyle());
    }
    return text;
}

ClWidget* ClMenuTheme::assembleBox(float width, float height) const
{
    // A box is really an image widget. Callers such as assembleBackground() cast the result to
    // ClImageWidget without a check to colour it, so an override must return an image widget as
    // well.
    ClWidget* box = elements().createImageWidget();
    if (!built(box, "box"))
    {
        return nullptr;
    }
    box->setWidth(width);
    box->setHeight(height);
    return box;
}

InHudElement* ClMenuTheme::assembleBackground(float width, float height) const
{
    ClWidget* box = assembleBox(width, height);
    if (!box)
    {
        return nullptr;
    }
    static_cast<ClImageWidget*>(box)->setColor(getBackgroundColor());
    ClOutlineDecorator* outline = ClOutlineDecorator::findInstance(elements().createOutlineDecorator(box));
    if (!built(outline, "background outline"))
    {
        return nullptr;
    }
    outline->setOutlineColor(getBorderColor());
    // The box is returned, not the outline around it. Whoever links it into a parent has to pass
    // getTopLayer(), or the outline stays out of the tree.
    return box;
}

ClImageWidget* ClMenuTheme::assembleImage(const char* texture, float width, float height) const
{
    ClImageWidget* image = ClImageWidget::findInstance(assembleBox(width, height));
    if (!image)
    {
        return nullptr;
    }
    if (InAssetRetriever* retriever = QzHudManagement::getAssetRetriever(QzHudManagement::eManager0))
    {
        image->setTextureAsset(retriever->getTexture(texture));
    }
    return image;
}

bool ClMenuTheme::fillsSafeZone()
{
    const int* trueRatio = static_cast<const int*>(ClDevConfiguration::get("UI_SCREENS_USE_TRUE_4x3_ASPECT_RATIO"));
    // Only a setting above zero asks for the true ratio: not set gives true, 0 gives true, 1 gives
    // false.
    return !(trueRatio && *trueRatio > 0);
}

InHudElement* ClMenuTheme::assembleAspectRatio(InHudElement* element, bool fillSafeZone) const
{
    if (!element)
    {
        return nullptr;
    }
    InHudElement* made = elements().createAspectRatioDecorator(element);
    ClAspectRatioDecorator* aspect = ClAspectRatioDecorator::findInstance(made);
    if (!built(aspect, "aspect-ratio decorator"))
    {
        return nullptr;
    }
    aspect->setAspectRatio(1.33f, fillSafeZone);
    // The decorator is handed back rather than the element, since it is now the outer layer and
    // the one to link into a parent.
    return made;
}

ClHudAction* ClMenuTheme::assembleModalActivation(const char* name, InHudElement* element,
                                                  QzHudManagement::ePriority priority) const
{
    // The action is given this hash, not the element. The element is registered under the same
    // hash, which is how the two meet; with a null element, the name has to be registered
    // elsewhere.
    const ClHashedString hashed(name);
    if (element)
    {
        QzHudManagement::registerNamedElement(hashed, element, QzHudManagement::eManager0);
    }
    ClActivateModalAction* action = newAction<ClActivateModalAction>("modal activation");
    if (action)
    {
        action->setPriority(priority);
        action->setSubtreeName(hashed);
    }
    return action;
}

ClHudAction* ClMenuTheme::assembleTransition(const char* level, const char* movie, int respawnId) const
{
    ClTransitionAction* action = newAction<ClTransitionAction>("transition action");
    if (action)
    {
        action->setMovieName(movie ? movie : "");
        action->setLevelName(level);
        action->setRespawnId(respawnId);
    }
    return action;
}

ClTriggerDecorator* ClMenuTheme::findOrCreateTriggerDecorator(InHudElement* element) const
{
    if (!element)
    {
        return nullptr;
    }
    // Starts from the outermost layer, because earlier decorators sit around the element. A
    // trigger found there is shared, so several actions can gather on one; otherwise the new
    // trigger goes around everything already there and becomes the layer to link into a parent.
    InHudElement* top = element->getTopLayer() ? element->getTopLayer() : element;
    if (ClTriggerDecorator* found = ClTriggerDecorator::findInstance(top))
    {
        return found;
    }
    ClTriggerDecorator* made = ClTriggerDecorator::findInstance(elements().createTriggerDecorator(top));
    built(made, "trigger decorator");
    return made;
}

ClPlaySoundAction* ClMenuTheme::findOrCreatePlaySoundAction(ClTriggerDecorator* trigger) const
{
    if (!trigger)
    {
        return nullptr;
    }
    // Reusing the action already on the trigger lets several callers add their sound masks to one
    // object. For instance, bindSlider() on a row that already has a sound action adds the slider
    // sound to it, and no second action is made.
    if (ClPlaySoundAction* found = ClPlaySoundAction::findInstance(trigger->getAction()))
    {
        return found;
    }
    ClPlaySoundAction* made = newAction<ClPlaySoundAction>("sound action");
    if (made)
    {
        trigger->addAction(made);
    }
    return made;
}

void ClMenuTheme::sizeElementToFillSafeZone(InHudElement* element) const
{
    if (!element)
    {
        return;
    }
    ClAspectRatioDecorator* aspect = ClAspectRatioDecorator::findInstance(element->getTopLayer());
    if (!aspect)
    {
        aspect = ClAspectRatioDecorator::findInstance(elements().createAspectRatioDecorator(element));
        if (!built(aspect, "aspect-ratio decorator"))
        {
            return;
        }
    }
    aspect->setAspectRatio(1.33f, fillsSafeZone());
    element->setWidth(QzHudDisplay::getSafeZoneWidth());
    element->setHeight(QzHudDisplay::getSafeZoneHeight());
    // Pins the middle of the element's top edge (0.5, 0) to the parent's horizontal middle, at the
    // height where the safe zone begins. With the size set above, the element then covers the zone
    // from its top edge down.
    element->setAnchor(anchor(0.5f, 0.0f, 0.5f, QzHudDisplay::getSafeZoneTopEdge()));
}
