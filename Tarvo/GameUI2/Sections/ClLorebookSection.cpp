/*
 * Builds the lorebook double page and ties it to the shared lorebook data source. The data source
 * is initialised at construction and again on every enter, before the left page's own onEnter.
 * Activation and deactivation go to the left page alone, while the right page is only asked to
 * free its textures on exit. select() shows the data source's current record on the card.
 */
#include "Tarvo/GameUI2/Sections/ClLorebookSection.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/DB/ClLorebookDB.h"
#include "Tarvo/DB/ClLorebookDataSource.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Sections/ClBookPages.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"
#include "Tarvo/GameUI2/Widgets/ClBookCardWidget.h"
#include "Tarvo/GameUI2/Widgets/ClLorebookLeftPageWidget.h"
#include "Tarvo/GameUI2/Widgets/ClLorebookRightPageWidget.h"

using namespace QzWidgetBuild;

using QzBookPages::firstChild;

ClLorebookSection::ClLorebookSection()
{
    ClGameHudElementFactory& factory = ClGameHudElementFactory::instance();
    setLeftPage(factory.createLorebookLeftSectionWidget());
    setRightPage(factory.createLorebookRightSectionWidget());
    ClLorebookDataSource::instance().initialize();
}

ClLorebookLeftPageWidget* ClLorebookSection::getLeftWidget()
{
    return firstChild<ClLorebookLeftPageWidget>(getLeftPage());
}

ClLorebookRightPageWidget* ClLorebookSection::getRightWidget()
{
    return firstChild<ClLorebookRightPageWidget>(getRightPage());
}

// With a total of 0 in the data source the stored cheat flag decides; getNextString() relies on
// the result, so a hidden section also has no next label.
bool ClLorebookSection::isVisible()
{
    if (ClLorebookDataSource::instance().getTotal() != 0)
    {
        return true;
    }
    const int index = ClPersistentStore::getIndex(QzMakeSymbol("/Cheats/LorebookUnlocked"));
    // A negative index is not looked up, and a missing value counts as the cheat being off.
    const bool* const cheat = index >= 0 ? ClPersistentStore::sCurrentStore.getBoolData(index) : nullptr;
    return cheat && *cheat;
}

void ClLorebookSection::onEnter()
{
    ClLorebookDataSource::instance().initialize();
    if (ClLorebookLeftPageWidget* const left = getLeftWidget())
    {
        left->onEnter();
    }
}

void ClLorebookSection::onExit()
{
    if (ClLorebookRightPageWidget* const right = getRightWidget())
    {
        right->freeTextures();
    }
}

bool ClLorebookSection::focusLeftPage()
{
    if (ClLorebookLeftPageWidget* const left = getLeftWidget())
    {
        left->activatePage();
    }
    return true;
}

void ClLorebookSection::lostFocus()
{
    if (ClLorebookLeftPageWidget* const left = getLeftWidget())
    {
        left->deactivatePage();
    }
}

void ClLorebookSection::select(bool rightPage)
{
    if (rightPage)
    {
        return;
    }
    ClBookCardWidget* const card = QzHudManagement::getNamedElement<ClBookCardWidget>(ClBookCardWidget::scType);
    const ClLorebookRecord* const record = ClLorebookDataSource::instance().getLorebookRecord();
    if (!card || !record)
    {
        return;
    }
    // The card shows the record's text when the note is visible and the subtitle otherwise.
    const char* const body = record->isNoteVisible() ? record->getText() : record->getSubtitle();
    card->openCard(QzMakeSymbol(record->getTitle()), QzMakeSymbol(body));
}
