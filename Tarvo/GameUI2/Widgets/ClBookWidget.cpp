/*
 * Ties the pause book to the pause control, the game clock and the audio. A pause press reaches
 * onListenerUpdate, which opens the book through onPause or asks the manager to leave it. Opening
 * takes a clock freeze, whose id doubles as the paused state, and deactivate gives it back. The
 * tutorials use the same onPause path after putting their trigger around the widget. Sections and
 * pages are run by the ClBookManager singleton, so this widget hooks itself in on construction and
 * unhooks in destruct.
 */
#include "Tarvo/GameUI2/Widgets/ClBookWidget.h"

#include <cstring>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameCharacter/ClGameCharacter.h"
#include "Tarvo/GameHID/QzDeviceEventHandler.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameUI2/Actions/ClBookAction.h"
#include "Tarvo/GameUI2/Actions/ClBookTutorialAction.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Sections/ClGameBookSectionFactory.h"
#include "Tarvo/GameUI2/Sections/ClCharacterSection.h"
#include "Tarvo/GameUI2/Sections/ClLorebookSection.h"
#include "Tarvo/DB/ClLorebookDataSource.h"
#include "Tarvo/GameUI2/Sections/ClOptionsSection.h"
#include "Tarvo/GameUI2/Sections/ClQuestSection.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"

using namespace QzWidgetBuild;

namespace
{
const ClHashedString& bookName()
{
    static const ClHashedString name("book");
    return name;
}

const ClHashedString& pauseControl()
{
    static const ClHashedString name("HUD_PAUSE");
    return name;
}

// The current store's level is an arena (multiplayer) level.
bool isMultiplayerLevel()
{
    // The extra zero byte ends the name even when the stored one fills its whole field without a
    // terminator.
    char name[ClPersistentStore::scLevelNameLength + 1] = {};
    std::memcpy(name, ClPersistentStore::sCurrentStore.maLevelName, ClPersistentStore::scLevelNameLength);
    const ClLevelRecord* const level = ClLevelDB::instance().getLevel(name);
    // A level the table does not know counts as not multiplayer.
    return level && level->getIsMultiplayer();
}

// The player must not be null. One without a ClGameCharacter, or whose character object is gone,
// counts as alive.
bool isDead(const ClPlayer* player)
{
    const ClGameCharacter* const adapter = dynamic_cast<const ClGameCharacter*>(&player->getCharacter());
    const ClCharacterObj* const character = adapter ? adapter->getPointer() : nullptr;
    return character && character->isDead();
}

template <typename T> void addSection(ClSectionNode& node)
{
    node.mpSection = ClGameBookSectionFactory::instance().create<T>();
    // The manager is given the node's address, so the node has to stay in place while its section
    // is listed.
    ClBookManager::instance().addBookSection(&node);
}

void setCategoriesPaused(bool paused)
{
    for (const int category : ClBookWidget::scaPausedCategories)
    {
        if (paused)
        {
            ClAudio::pauseCategory(category);
        }
        else
        {
            ClAudio::resumeCategory(category);
        }
    }
}
} // namespace

ClBookWidget::ClBookWidget()
{
    if (InHudElement* const card = elements().createBookCardWidget())
    {
        // ClBookCardWidget::openCard activates and focuses the card by this name.
        QzHudManagement::registerNamedElement("bookcard", card, QzHudManagement::eManager0);
    }
    ClBookManager& book = ClBookManager::instance();
    mOptionsSectionNode.mpSection = ClGameBookSectionFactory::instance().create<ClOptionsSection>();
    book.initialize();
    book.addBookSection(&mOptionsSectionNode);
    // An arena level gets the options section alone.
    if (!isMultiplayerLevel())
    {
        addSection<ClQuestSection>(mQuestSectionNode);
        addSection<ClCharacterSection>(mCharacterSectionNode);
        addSection<ClLorebookSection>(mLorebookSectionNode);
    }
    book.setBookWidget(this);

    ClTriggerDecorator* const input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(this));
    ClGameHudActionFactory& actions = ClGameHudActionFactory::instance();
    mpBookAction = actions.create<ClBookAction>();
    mpCloseAction = actions.create<ClClosePauseMenuAction>();
    if (input && mpBookAction && mpCloseAction)
    {
        mpCloseAction->setSubtreePointer(this);
        mpCloseAction->setMask(MASK_BACK);
        input->addAction(mpBookAction);
        input->addAction(mpCloseAction);
        input->setFlags(0x1);
    }
    QzControllerManagement::addActiveControllerListener(mControlListener);
    mbListening = true;
    createNavigationHud();
    // Created without a target; applyTutorialTrigger puts it around this widget when a tutorial
    // starts.
    mpTutorialTrigger = widget<ClTriggerDecorator>(elements().createTriggerDecorator(nullptr));
    mpTutorialAction = actions.create<ClBookTutorialAction>();
    if (mpTutorialTrigger && mpTutorialAction)
    {
        mpTutorialTrigger->addAction(mpTutorialAction);
    }
}

void ClBookWidget::createNavigationHud()
{
    const ClBookTheme& theme = ClBookTheme::instance();
    mpNavHud = elements().createEmptyWidget();
    if (!mpNavHud)
    {
        return;
    }
    mpNavHud->setWidth(1.0f);
    mpNavHud->setHeight(1.0f);
    struct Row
    {
        const char* mpLabel;
        float maAnchor[4];
        int mMask;
    };
    // Rows stand in the order of eNavButton, since row i fills mNavButtons[i]. The texts of the
    // first two are set later by updateNavHud.
    static constexpr Row scaRows[NAV_COUNT] = {
        {"", {0.0f, 0.0f, 0.08f, 0.09f}, MASK_PREV_SECTION},
        {"", {1.0f, 0.0f, 0.92f, 0.09f}, MASK_NEXT_SECTION},
        {"XU_23_009", {0.0f, 1.0f, 0.08f, 0.91f}, 0},
        {"XU_23_010", {1.0f, 1.0f, 0.92f, 0.91f}, MASK_BACK},
    };
    for (int i = 0; i < NAV_COUNT; ++i)
    {
        const Row& row = scaRows[i];
        mNavButtons[i] = theme.assembleDialogTextButton(
            mpNavHud, row.mpLabel, anchor(row.maAnchor[0], row.maAnchor[1], row.maAnchor[2], row.maAnchor[3]),
            row.mMask);
    }
    addChild(mpNavHud, anchor(0.0f, 0.0f, 0.0f, 0.0f));
    showNavHud(false);
}

void ClBookWidget::updateNavHud()
{
    ClTextWidget* const prevText = widget<ClTextWidget>(mNavButtons[NAV_PREV].mpElement);
    ClTextWidget* const nextText = widget<ClTextWidget>(mNavButtons[NAV_NEXT].mpElement);
    // Both are hidden first, so a side without a neighbour or a label stays hidden.
    show(mNavButtons[NAV_PREV].mpElement, false);
    show(mNavButtons[NAV_NEXT].mpElement, false);
    const ClSectionNode* const current = ClBookManager::instance().getCurSection();
    if (!current)
    {
        return;
    }
    auto label = [](ClTextWidget* text, InHudElement* button, const char* id)
    {
        const ClHashedString hash(id);
        if (text && id && hash.getSymbol() != ClHashedString::scEmptyString.getSymbol())
        {
            show(button, true);
            text->setString(QzStringRegistry::get(hash.getSymbol()));
        }
    };
    if (current->mpPrev && current->mpPrev->mpSection)
    {
        // The text comes from the neighbour and not from the current section: the button names
        // where it leads.
        label(prevText, mNavButtons[NAV_PREV].mpElement, current->mpPrev->mpSection->getPrevString());
    }
    if (current->mpNext && current->mpNext->mpSection)
    {
        label(nextText, mNavButtons[NAV_NEXT].mpElement, current->mpNext->mpSection->getNextString());
    }
}

void ClBookWidget::showNavHud(bool visible)
{
    // In tutorial mode the navigation root and the screen pointer are left as they are; the
    // buttons below still follow the argument.
    if (mpNavHud && !mbTutorialMode)
    {
        mpNavHud->setVisible(visible);
        if (visible)
        {
            QzHudManagement::enableScreenPointer(true);
        }
        else
        {
            QzHudManagement::disableScreenPointer();
        }
    }
    for (ClDialogButton& button : mNavButtons)
    {
        show(button.mpElement, visible);
        if (button.mpHighlightColorAction)
        {
            // Clears the highlight, so a button does not come back highlighted from the last time.
            button.mpHighlightColorAction->setStateUnhighlighted();
        }
    }
}

void ClBookWidget::onPause(const ClPlayer* player)
{
    // The null test must stand before isDead, which dereferences the player. The isPaused test
    // prevents a second freeze request, whose id would overwrite the first and leave that one
    // without a way to be removed.
    if (mbPauseLock || !player || isDead(player) || isPaused() || QzDeviceEventHandler::isMessage() ||
        !QzHudManagement::getUntypedNamedElement(bookName()) || QzHudManagement::isUILocked())
    {
        return;
    }
    ClBookManager& book = ClBookManager::instance();
    // Asked before the freeze is taken, so a refusal leaves nothing to undo.
    if (!book.canOpen())
    {
        return;
    }
    mFreezeId = ClClock::addFreezeRequest();
    QzHudManagement::activateElementSubtree(bookName(), QzHudManagement::PRIORITY_MENU);
    setCategoriesPaused(true);
    // Remembers who opened the book, as onListenerUpdate lets only this player's press close it.
    book.mpPlayerObj = const_cast<ClPlayer*>(player);
    book.enter();
}

void ClBookWidget::onListenerUpdate(const ClControlState& state)
{
    if (!state.mAllowPause || !state.getBooleanValue(pauseControl().getSymbol()))
    {
        return;
    }
    if (!isPaused())
    {
        onPause(state.getPlayer());
        return;
    }
    ClBookManager& book = ClBookManager::instance();
    // exit() stands last because it acts: it runs only for the player who opened the book and
    // while the book itself has the focus, not a card above it. If it returns false, the focus
    // request stays.
    if (state.getPlayer() == book.mpPlayerObj && QzHudManagement::getFocus().getSymbol() == bookName().getSymbol() &&
        book.exit())
    {
        QzHudManagement::removeFocusRequest(bookName());
    }
}

void ClBookWidget::deactivate()
{
    // The freeze id decides whether there is something to give back, so calls on a closed book do
    // nothing.
    if (isPaused())
    {
        ClClock::removeFreezeRequest(mFreezeId);
        setCategoriesPaused(false);
        mFreezeId = ClClock::NO_REQUEST;
    }
}

void ClBookWidget::tick(float machineDt, float gameDt)
{
    // While the lock is set this runs every tick; an open book loses its freeze and sound pause on
    // the first one, and later passes through deactivate have no effect.
    if (mbPauseLock)
    {
        showNavHud(false);
        QzHudManagement::removeFocusRequest(scType);
        deactivate();
    }
    ClEmptyWidget::tick(machineDt, gameDt);
    // Machine time, because the game clock is frozen while the book is open.
    ClBookManager::instance().tick(machineDt);
}

void ClBookWidget::draw() const
{
    ClBookManager::instance().draw();
}

void ClBookWidget::destruct()
{
    // The lorebook pages that listen go with the level's memory.
    ClLorebookDataSource::instance().clearListeners();
    if (mbListening)
    {
        QzControllerManagement::removeActiveControllerListener(mControlListener);
        mbListening = false;
    }
    ClBookManager& book = ClBookManager::instance();
    book.destruct();
    book.resetForRespawn();
    // The manager outlives this widget. If another book widget has registered by now, its pointer
    // is kept.
    if (book.mpBookWidget == this)
    {
        book.setBookWidget(nullptr);
    }
}

void ClBookWidget::onFocus()
{
    ClBookManager& book = ClBookManager::instance();
    book.onFocus();
    if (book.isOpen())
    {
        // The order matters: showNavHud shows all four buttons, then updateNavHud hides the
        // previous and next ones that have no label. The other way round, those would appear
        // without a target.
        showNavHud(true);
        updateNavHud();
    }
}

void ClBookWidget::onLostFocus()
{
    ClBookManager::instance().onLostFocus();
    showNavHud(false);
}

void ClBookWidget::applyTutorialTrigger()
{
    if (mpTutorialTrigger)
    {
        QzHudManagement::wrap(getTopLayer(), mpTutorialTrigger);
        mbTutorialMode = true;
    }
}

void ClBookWidget::startNotebookTutorial()
{
    // Trigger and mode are set before onPause, so they are in place when the book opens. The
    // opening itself can still be refused by the tests in onPause.
    applyTutorialTrigger();
    if (mpTutorialAction)
    {
        mpTutorialAction->setLorebookTrainingMode(false);
    }
    onPause(QzPlayerManagement::findPlayer(1));
}

void ClBookWidget::startLorebookTutorial()
{
    // Chosen before the book is opened by onPause, so that it comes up on the lorebook.
    ClBookManager::instance().setCurrentSection(ClHashedString("lorebook"));
    applyTutorialTrigger();
    if (mpTutorialAction)
    {
        mpTutorialAction->setLorebookTrainingMode(true);
    }
    onPause(QzPlayerManagement::findPlayer(1));
}
