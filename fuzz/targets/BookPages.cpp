// The pause book's pages and the conversation box's answers from data: the
// first byte picks the table the rest of the input stands for (0 the
// lorebook, 1 the guide layouts, 2 the character moves, 3 the conversations);
// the other tables are fixed ones. Every lorebook page is made current, so the
// right page lays out each page's pictures and the list fills its lines; the
// character section lists Tavik's moves and opens the card; every node's
// string map is offered as the box's answers.
#include <vector>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "Tarvo/GameUI2/ClDialogWidget.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "Tarvo/DB/ClConversationDB.h"
#include "Tarvo/DB/ClLorebookDB.h"
#include "Tarvo/DB/ClLorebookDataSource.h"
#include "Tarvo/GameUI2/Sections/ClCharacterSection.h"
#include "Tarvo/GameUI2/Sections/ClLorebookSection.h"
#include "Tarvo/GameUI2/Widgets/ClLorebookLeftPageWidget.h"
#include "fuzz/FuzzTarget.h"
#include "support/BookRows.h"

namespace
{
std::vector<uint8_t> fixedLorebook()
{
    return writeLorebookRows({{"A", "Two", "", "pieces", 2, "", 0, {"pieces", "piece2"}},
                              {"B", "Crowd", "", "", 0, "note", 1, {}},
                              {"C", "", "", "", 0, "", 0, {}}});
}

std::vector<uint8_t> fixedLayouts()
{
    return writeGuideLayoutRows({{"Two", 2}, {"Crowd", 25}, {"Empty", 0}});
}

std::vector<uint8_t> fixedMoves()
{
    return writeCharacterMoveRows({{"Tavik", "M_KICK", "M_KICK_D", "/Moves/None", 0},
                                   {"Nyra", "M_OTHER", "M_OTHER_D", "", 0},
                                   {"Tavik", "M_SPIN", "M_SPIN_D", "/Moves/Spins", -3}});
}

std::vector<uint8_t> fixedConversations()
{
    return writeConversationAnswerRows({{"A_YES", "A_NO"}, {"A1", "A2", "A3", "A4", "A5", "A6"}, {}});
}

void offerAnswers()
{
    ClDialogWidget* const box = ClDialogWidget::findInstance(ClGameHudElementFactory::instance().createDialogWidget());
    if (!box)
    {
        return;
    }
    const ClConversationDB& nodes = ClConversationDB::instance();
    for (unsigned int i = 0; i < nodes.getRecordCount(); ++i)
    {
        box->setStringTable(nodes.getRecordByIndex(int(i))->mapStrings);
        box->showOptionsWidget();
        box->onTriggered(MASK_NEXT);
        box->onTriggered(MASK_PREV);
        box->hideOptionsWidget();
    }
    box->setStringTable(nullptr);
}

void showCharacter()
{
    ClCharacterSection section;
    section.onEnter();
    section.focusLeftPage();
    section.select(false);
    section.focusRightPage();
    section.select(true);
    section.lostFocus();
}

void setUp()
{
    QzFuzz::startMemory();
    QzHudManagement::hostResetElements();
}

void run(const uint8_t* data, size_t size)
{
    // The last input's elements are gone with its frame.
    QzHudManagement::hostResetElements();
    ClLorebookDataSource& source = ClLorebookDataSource::instance();
    source.clearListeners();
    if (size == 0 || data[0] > 3)
    {
        return;
    }
    const std::vector<uint8_t> fuzzed(data + 1, data + size);
    const bool loaded = loadDbImage("LorebookDB", data[0] == 0 ? fuzzed : fixedLorebook()) &&
                        loadDbImage("GuideLayoutDB", data[0] == 1 ? fuzzed : fixedLayouts()) &&
                        loadDbImage("CharacterMoveDB", data[0] == 2 ? fuzzed : fixedMoves()) &&
                        loadDbImage("ConversationDB", data[0] == 3 ? fuzzed : fixedConversations());
    if (loaded)
    {
        // Select opens the card with what the rows name.
        if (InHudElement* const card = ClGameHudElementFactory::instance().createBookCardWidget())
        {
            QzHudManagement::registerNamedElement("bookcard", card, QzHudManagement::eManager0);
        }
        ClLorebookSection section;
        section.onEnter();
        for (unsigned int i = 0; i < ClLorebookDB::instance().getRecordCount(); ++i)
        {
            source.setRecordByIndex(i);
            section.select(false);
        }
        if (ClLorebookLeftPageWidget* const left = section.getLeftWidget())
        {
            left->onEnter();
            left->setPageByList();
        }
        section.onExit();
        showCharacter();
        offerAnswers();
    }
    source.clearListeners();
    ClDB::unload(QzMakeSymbol("ConversationDB"));
    ClDB::unload(QzMakeSymbol("CharacterMoveDB"));
    ClDB::unload(QzMakeSymbol("LorebookDB"));
    ClDB::unload(QzMakeSymbol("GuideLayoutDB"));
}

std::vector<std::vector<uint8_t>> seeds()
{
    return {QzFuzz::tagged(0, fixedLorebook()), QzFuzz::tagged(1, fixedLayouts()), QzFuzz::tagged(2, fixedMoves()),
            QzFuzz::tagged(3, fixedConversations())};
}
} // namespace

TARVO_FUZZ_TARGET(BookPages, setUp, run, seeds)
