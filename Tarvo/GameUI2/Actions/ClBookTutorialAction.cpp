/*
 * Runs the book's guided tours as a small state machine. The constructor builds and registers the
 * card; gaining focus shows it with the text of the current state, and from then on the input
 * named by getAdvanceMask calls nextSection, which moves on or ends the tour. mState both chooses
 * that input and indexes scTutorialStrings, so the enum and the table must keep the same order.
 */
#include "Tarvo/GameUI2/Actions/ClBookTutorialAction.h"

#include "QzEngine/EngineGUI/Decorators/ClScrollDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"
#include "Tarvo/GameUI2/Widgets/ClBookWidget.h"

using namespace QzWidgetBuild;

namespace
{
const ClHashedString& cardName()
{
    static const ClHashedString name("booktutorialcard");
    return name;
}
} // namespace

ClBookTutorialAction::ClBookTutorialAction()
{
    ClImageWidget* const card = widget<ClImageWidget>(elements().createImageWidget());
    if (!card)
    {
        // Without a card both text pointers stay null, and setTutorialString then skips them.
        return;
    }
    setTexture(card, "PopUpCard");
    card->setHeight(0.45f);
    card->setWidth(0.8f);
    card->setColor(ClColor{{{255, 255, 255, 255}}});
    card->setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.7f));
    const ClBookTheme& theme = ClBookTheme::instance();
    mpTutorialText = theme.assembleDialogText("");
    if (mpTutorialText)
    {
        mpTutorialText->setWidth(0.9f);
        mpTutorialText->setHeight(0.65f);
        mpTutorialText->setWrapping(ClTextLayout::WRAP_WORD_OVERFLOW);
        add(card, mpTutorialText, 0.5f, 0.0f, 0.5f, 0.15f);
        if (ClScrollDecorator* const scroll =
                widget<ClScrollDecorator>(elements().createScrollDecorator(mpTutorialText)))
        {
            scroll->setAutoScrollY(3.0f);
        }
    }
    mpContinueText = theme.assembleDialogText("");
    add(card, mpContinueText, 1.0f, 0.5f, 0.95f, 0.85f);
    // Registers the card under the name by which trigger activates it and removeTutorialTrigger
    // takes it down.
    QzHudManagement::registerNamedElement(cardName(), card, QzHudManagement::eManager0);
}

int ClBookTutorialAction::getAdvanceMask() const
{
    switch (mState)
    {
    case TUTORIAL_OPTIONS:
    case TUTORIAL_QUESTS:
        return MASK_NEXT_SECTION;
    case TUTORIAL_CHARACTOR:
        return MASK_PREV_SECTION;
    case TUTORIAL_LOREBOOK:
        return MASK_SELECT;
    }
    // An empty mask matches no input, so an unknown state cannot advance.
    return 0;
}

int ClBookTutorialAction::trigger(int mask)
{
    if (!mpBook)
    {
        mpBook = QzHudManagement::getNamedElement<ClBookWidget>(ClBookWidget::scType);
        if (!mpBook)
        {
            return mask;
        }
    }
    if (mask & MASK_GOTFOCUS)
    {
        QzHudManagement::activateElementSubtree(cardName(), QzHudManagement::PRIORITY_MENU);
        setTutorialString();
        mask &= ~MASK_GOTFOCUS;
    }
    // Read before nextSection changes mState, so the bit cleared is the one that matched. From
    // quests that is MASK_NEXT_SECTION, although the new state already waits for
    // MASK_PREV_SECTION.
    const int advance = getAdvanceMask();
    if (mask & advance)
    {
        nextSection();
        mask &= ~advance;
    }
    return mask;
}

void ClBookTutorialAction::setTutorialString()
{
    const unsigned int state = static_cast<unsigned int>(mState);
    // The table has four entries; the unsigned conversion lets this one test catch negative values
    // as well.
    if (state >= 4)
    {
        return;
    }
    if (mpTutorialText)
    {
        mpTutorialText->setString(QzStringRegistry::get(QzMakeSymbol(scTutorialStrings[state].mpText)));
        if (ClScrollDecorator* const scroll = ClScrollDecorator::findInstance(mpTutorialText->getTopLayer()))
        {
            scroll->resetAutoScroll();
        }
    }
    if (mpContinueText)
    {
        mpContinueText->setString(QzStringRegistry::get(QzMakeSymbol(scTutorialStrings[state].mpContinue)));
    }
}

void ClBookTutorialAction::nextSection()
{
    if (!mpBook)
    {
        return;
    }
    // States 0 and 1 turn a section forward and show the next text. State 2 turns one section back
    // and ends the tour; state 3, the lorebook, ends without turning.
    if (mState < TUTORIAL_CHARACTOR)
    {
        mpBook->flipSectionNext();
        mState = static_cast<eTutorialState>(mState + 1);
        setTutorialString();
    }
    else if (mState == TUTORIAL_CHARACTOR)
    {
        mpBook->flipSectionPrev();
        removeTutorialTrigger();
    }
    else
    {
        removeTutorialTrigger();
    }
}

void ClBookTutorialAction::removeTutorialTrigger()
{
    if (!mpBook)
    {
        return;
    }
    ClTriggerDecorator* const decorator = ClTriggerDecorator::findInstance(mpBook->getTopLayer());
    mpBook->exitTutorialMode();
    if (decorator)
    {
        QzHudManagement::unwrap(mpBook, decorator);
    }
    QzHudManagement::deactivateElementSubtree(cardName());
    // mState still tells which tour has run, so it may be reset only after this test.
    if (mState == TUTORIAL_LOREBOOK)
    {
        mpBook->showNavHud(true);
        mpBook->updateNavHud();
    }
    // A later tour starts at options unless setLorebookTrainingMode chooses the lorebook.
    mState = TUTORIAL_OPTIONS;
}
