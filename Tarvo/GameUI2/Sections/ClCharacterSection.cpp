/*
 * Builds the character double page and passes the book's calls on to its two inventory pages. The
 * constructor takes both pages from the widget factory, and the getters search them afresh on
 * every call, so the section holds no pointer of its own to the inventory widgets. Entering runs
 * each page's onEnter and then focuses the right one, and the focus methods activate one page
 * while they deactivate the other. select() opens the named card with the entry that is current on
 * the given page.
 */
#include "Tarvo/GameUI2/Sections/ClCharacterSection.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "Tarvo/DB/ClCharacterMoveDB.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Sections/ClBookPages.h"
#include "Tarvo/GameUI2/Widgets/ClBookCardWidget.h"
#include "Tarvo/GameUI2/Widgets/ClInventoryPageLeftWidget.h"
#include "Tarvo/GameUI2/Widgets/ClInventoryPageRightWidget.h"

using QzBookPages::firstChild;

ClCharacterSection::ClCharacterSection()
{
    ClGameHudElementFactory& factory = ClGameHudElementFactory::instance();
    setLeftPage(factory.createCharacterLeftSectionWidget());
    setRightPage(factory.createCharacterRightSectionWidget());
}

ClInventoryPageLeftWidget* ClCharacterSection::getLeftInventoryPage()
{
    return firstChild<ClInventoryPageLeftWidget>(getLeftPage());
}

ClInventoryPageRightWidget* ClCharacterSection::getRightInventoryPage()
{
    return firstChild<ClInventoryPageRightWidget>(getRightPage());
}

void ClCharacterSection::onEnter()
{
    if (ClInventoryPageLeftWidget* const left = getLeftInventoryPage())
    {
        left->onEnter();
    }
    if (ClInventoryPageRightWidget* const right = getRightInventoryPage())
    {
        right->onEnter();
    }
    focusRightPage();
}

bool ClCharacterSection::focusLeftPage()
{
    ClBookSection::focusLeftPage();
    ClInventoryPageLeftWidget* const left = getLeftInventoryPage();
    ClInventoryPageRightWidget* const right = getRightInventoryPage();
    // The switch needs both widgets: with either one missing neither is touched, and false reports
    // that the focus was not taken.
    if (!left || !right)
    {
        return false;
    }
    left->activatePage();
    right->deactivatePage();
    return true;
}

bool ClCharacterSection::focusRightPage()
{
    ClBookSection::focusRightPage();
    ClInventoryPageLeftWidget* const left = getLeftInventoryPage();
    ClInventoryPageRightWidget* const right = getRightInventoryPage();
    if (!left || !right)
    {
        return false;
    }
    right->activatePage();
    left->deactivatePage();
    return true;
}

void ClCharacterSection::lostFocus()
{
    ClInventoryPageLeftWidget* const left = getLeftInventoryPage();
    ClInventoryPageRightWidget* const right = getRightInventoryPage();
    if (left && right)
    {
        left->deactivatePage();
        right->deactivatePage();
    }
}

void ClCharacterSection::select(bool rightPage)
{
    ClBookCardWidget* const card = QzHudManagement::getNamedElement<ClBookCardWidget>(ClBookCardWidget::scType);
    if (!card)
    {
        return;
    }
    if (rightPage)
    {
        if (ClInventoryPageRightWidget* const right = getRightInventoryPage())
        {
            card->openCard(right->getCurrentTitle(), right->getCurrentDesc());
        }
        // The right page is done here, whether or not it was found, so a right selection never
        // opens a move.
        return;
    }
    const ClInventoryPageLeftWidget* const left = getLeftInventoryPage();
    // A missing left page and a missing selection both end as a null move, which leaves the card
    // as it is.
    const ClCharacterMoveRecord* const move = left ? left->getSelectedMoveRecord() : nullptr;
    if (move)
    {
        card->openCard(move->getHashedStringID(), move->getHashedDescription());
    }
}
