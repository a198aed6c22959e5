/*
 * Checks the dialogue box through its timed states, the typing of a line, the prompt, the answer
 * list, its sounds and the focus. Every test gets a new widget registered as "dialog"; most open
 * it with onActivateDialog and setString and then tick the HUD in fixed steps, so that durations
 * become frame counts. openAndRead brings the box to WIDGET_BEING_READ, and table lays out the
 * answers in console memory. The typing test ticks the text decorator directly and needs no open
 * box.
 */
#include "Tarvo/GameUI2/ClDialogWidget.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/QzAddress.h"
#include "Tarvo/GameUI2/Actions/ClPlaySoundAction.h"
#include "Tarvo/GameUI2/Decorators/ClTimedStateDecorator.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"

namespace
{
using Hud = QzHudManagement;
using State = ClTimedStateDecorator;
constexpr float scFrame = 1.0f / 60.0f;

// The box registered as the level registers it.
class ClDialogWidgetTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        // Named elements are static state, so leftovers go before the new box takes the name
        // "dialog".
        Hud::hostResetElements();
        mpWidget = std::make_unique<ClDialogWidget>();
        ASSERT_TRUE(Hud::registerNamedElement("dialog", mpWidget->getTopLayer(), Hud::eManager0));
    }
    // The test framework destroys the fixture's members after TearDown, so mpWidget still exists
    // while its registration is dropped.
    void TearDown() override { Hud::hostResetElements(); }

    State::eWidgetState state() const { return mpWidget->mpStateDecor->getState(); }
    // Frames until `done` holds (or `limit` frames), the HUD ticked as the game ticks it.
    template <typename F> int tickUntil(F done, int limit = 600, float dt = scFrame)
    {
        // The result is 0 when the condition already holds. Running into the limit ends the loop
        // quietly, so callers check the state or the count afterwards.
        int frames = 0;
        while (!done() && frames < limit)
        {
            Hud::tick(dt, dt);
            ++frames;
        }
        return frames;
    }
    void openAndRead(const char* line)
    {
        mpWidget->onActivateDialog();
        mpWidget->setString(ClUtf8Ptr(line));
        tickUntil([&] { return state() == State::WIDGET_BEING_READ; });
        ASSERT_EQ(state(), State::WIDGET_BEING_READ);
    }

    // An option table as the conversation table holds one, in console memory.
    ClDB::ClArray<const char*>* table(const std::vector<const char*>& names)
    {
        // Eight bytes of header, then four for each name: six names take 8 + 4 * 6 = 32 bytes. The
        // count goes first in big-endian order, and each entry is a 32-bit console address rather
        // than a host pointer.
        auto* block = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(8 + 4 * names.size()), 8));
        QzWriteBE32(block, uint32_t(names.size()));
        QzWriteBE32(block + 4, 0);
        for (size_t i = 0; i < names.size(); ++i)
        {
            // The name is copied into memory from ClMemory because its entry is made with
            // QzToAddress; the extra byte is for the terminator.
            char* copy = static_cast<char*>(ClMemory::allocate(uint32_t(std::strlen(names[i]) + 1), 1));
            std::strcpy(copy, names[i]);
            QzWriteBE32(block + 8 + 4 * i, QzToAddress(copy));
        }
        return reinterpret_cast<ClDB::ClArray<const char*>*>(block);
    }

    std::unique_ptr<ClDialogWidget> mpWidget;
};

TEST_F(ClDialogWidgetTest, TypesAtMostOneCharacterEachTickAndFadesTheLineIn)
{
    const std::string line(90, 'a');
    // At 1/60 s, 90 characters in 120 ticks are 0.75 a tick, or 45 a second. That rate would give
    // 1.5 a tick at 1/30 s and 22.5 at 0.5 s, so the 90 ticks in both other rows come from the
    // limit of one character a tick.
    struct Case
    {
        float mDt;
        int mTicks;
    } const cases[] = {{1.0f / 60.0f, 120}, {1.0f / 30.0f, 90}, {0.5f, 90}};
    for (const Case& c : cases)
    {
        ClTextWidget* text = mpWidget->mpTextWidget;
        ClDialogTextDecorator* typing = mpWidget->mpTextDecor;
        text->setString(line.c_str());
        typing->setString(ClUtf8Ptr(line.c_str()));
        EXPECT_EQ(text->mMaxStringLength, 0) << "a new line never shows whole first";
        int ticks = 0;
        while (!typing->isTextDisplayComplete() && ticks < 1000)
        {
            typing->tick(c.mDt, c.mDt);
            ++ticks;
            // With steps of 1/60 s the length is now about 30 * 0.75 = 22.5: the widget shows 22
            // whole characters while the alpha follows the fraction, 22.5 / 90 = 0.25.
            if (ticks == 30)
            {
                EXPECT_EQ(text->mMaxStringLength, int(typing->getCurLength()));
                EXPECT_NEAR(typing->mpColorModulation->getModulationAlpha(), typing->getCurLength() / 90.0f, 1e-5f);
            }
        }
        EXPECT_EQ(ticks, c.mTicks) << c.mDt;
        // A finished line ends at -1, not 90, so the limit is lifted instead of staying at the
        // line's length.
        EXPECT_EQ(text->mMaxStringLength, -1);
        EXPECT_FLOAT_EQ(typing->mpColorModulation->getModulationAlpha(), 1.0f);
    }
    // An empty line is typed at once.
    mpWidget->mpTextDecor->setString(ClUtf8Ptr(""));
    EXPECT_TRUE(mpWidget->mpTextDecor->isTextDisplayComplete());
}

TEST_F(ClDialogWidgetTest, ThePromptWaitsASecondForEveryLineAndANewLineHidesIt)
{
    mpWidget->onActivateDialog();
    EXPECT_EQ(Hud::getFocus(), ClHashedString("dialog"));
    EXPECT_TRUE(mpWidget->isBoxVisible());
    mpWidget->setString(ClUtf8Ptr("a"));
    // 0.44 s of zoom, then the line is read.
    EXPECT_EQ(tickUntil([&] { return state() == State::WIDGET_BEING_READ; }), 27);
    const int frames = tickUntil([&] { return mpWidget->isPromptVisible(); });
    // One character is typed within two frames, so the wait decides here: at least 60 frames and
    // at most 62.
    EXPECT_GE(frames * scFrame, 1.0f - 1e-4f);
    EXPECT_LE(frames * scFrame, 1.0f + 2 * scFrame);

    // Select before the prompt shows is lost; a new line restarts the wait.
    mpWidget->setString(ClUtf8Ptr("bb"));
    EXPECT_FALSE(mpWidget->isPromptVisible());
    EXPECT_EQ(mpWidget->mpTextWidget->mMaxStringLength, 0);
    Hud::tick(0.5f, 0.5f);
    ClTriggerDecorator::triggerElement(mpWidget->getTopLayer(), MASK_SELECT);
    EXPECT_EQ(state(), State::WIDGET_BEING_READ);
    // Half of the new one-second wait went by in the single 0.5 s tick, so about half must remain;
    // less would mean the new line had not restarted it.
    EXPECT_GE(tickUntil([&] { return mpWidget->isPromptVisible(); }) * scFrame, 0.5f - 2 * scFrame);

    // Without a conversation a select closes the box, and the focus goes.
    ClTriggerDecorator::triggerElement(mpWidget->getTopLayer(), MASK_SELECT);
    EXPECT_EQ(state(), State::WIDGET_GOING_OUT);
    EXPECT_EQ(Hud::getFocus(), ClHashedString());
    tickUntil([&] { return !mpWidget->isBoxVisible(); });
    EXPECT_FALSE(mpWidget->isBoxVisible());
    EXPECT_FALSE(mpWidget->isOpen());
}

TEST_F(ClDialogWidgetTest, OffersAtMostFourAnswersAndMovesBetweenThem)
{
    openAndRead("Which?");
    mpWidget->setStringTable(table({"A0", "A1", "A2", "A3", "A4", "A5"}));
    mpWidget->showOptionsWidget();
    EXPECT_EQ(mpWidget->getShownOptionCount(), 4u);
    EXPECT_EQ(mpWidget->mpListWidget->getChildCount(), 4u);
    EXPECT_EQ(logCount("6 answers, only the first 4"), 1);
    for (unsigned int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(mpWidget->mpListItems[i]->getStringId(), QzMakeSymbol(("A" + std::to_string(i)).c_str()));
    }
    ClListWidget* list = mpWidget->mpListWidget;
    EXPECT_EQ(list->getChildIndex(list->getSelected()), 0);
    // From the first answer this goes to index 3, the last one shown, and not to the sixth name in
    // the table.
    ClTriggerDecorator::triggerElement(mpWidget->getTopLayer(), MASK_PREV);
    EXPECT_EQ(list->getChildIndex(list->getSelected()), 3) << "the selection wraps";
    ClTriggerDecorator::triggerElement(mpWidget->getTopLayer(), MASK_NEXT);
    EXPECT_EQ(list->getChildIndex(list->getSelected()), 0);

    // Shown again with fewer answers, no line is left over.
    mpWidget->hideOptionsWidget();
    EXPECT_EQ(list->getChildCount(), 0u);
    // The prompt and the answers take turns: hiding the list brings the prompt back, and showing
    // it again below takes the prompt away.
    EXPECT_TRUE(mpWidget->isPromptVisible());
    mpWidget->setStringTable(table({"B0"}));
    mpWidget->showOptionsWidget();
    EXPECT_EQ(list->getChildCount(), 1u);
    EXPECT_FALSE(mpWidget->isPromptVisible());
}

// The answer list sounds as the main menu does: opening, closing, each move
// and the choice.
TEST_F(ClDialogWidgetTest, TheAnswerListSoundsLikeTheMainMenu)
{
    ASSERT_NE(mpWidget->mpListTrigger, nullptr);
    const ClPlaySoundAction* const sounds = ClPlaySoundAction::findInstance(mpWidget->mpListTrigger->getAction());
    ASSERT_NE(sounds, nullptr);
    const struct
    {
        int mMask;
        const char* mSound;
    } cases[] = {{MASK_ENABLE, "MainMenuOpen"},       {MASK_DISABLE, "MainMenuClose"},
                 {MASK_NEXT, "MainMenuChangeOption"}, {MASK_PREV, "MainMenuChangeOption"},
                 {MASK_SELECT, "MainMenuSelect"},     {MASK_BACK, nullptr}};
    for (const auto& c : cases)
    {
        // Gathers every matching entry, so a mask with two sounds fails just as one with none
        // does; MASK_BACK must stay silent.
        std::vector<SYMBOL> heard;
        for (const ClSoundMask* entry = sounds->getSoundMasks(); entry; entry = entry->mpNext)
        {
            if (entry->mMask & c.mMask)
            {
                heard.push_back(entry->mSoundName.getSymbol());
            }
        }
        EXPECT_EQ(heard, c.mSound ? std::vector<SYMBOL>{QzMakeSymbol(c.mSound)} : std::vector<SYMBOL>{}) << c.mMask;
    }
}

TEST_F(ClDialogWidgetTest, AnAbortWhileOpeningHidesTheBoxAtOnceAndFreesTheFocus)
{
    mpWidget->onActivateDialog();
    mpWidget->setString(ClUtf8Ptr("Hello"));
    // 0.1 s lies well within the 0.44 s zoom, so both requests below arrive while the box is still
    // coming in.
    Hud::tick(0.1f, 0.1f);
    // A close while opening is lost; an abort is not.
    mpWidget->onDeactivateDialog();
    EXPECT_EQ(state(), State::WIDGET_COMING_IN);
    mpWidget->onAbortDialog();
    EXPECT_FALSE(mpWidget->isBoxVisible());
    EXPECT_EQ(state(), State::WIDGET_HIDING);
    EXPECT_EQ(Hud::getFocus(), ClHashedString());
    // Opened again, it grows from nothing as before.
    mpWidget->onActivateDialog();
    // Again 27 frames and not 21: the 0.1 s of zoom before the abort is not carried over.
    EXPECT_EQ(tickUntil([&] { return state() == State::WIDGET_BEING_READ; }), 27);
    EXPECT_FLOAT_EQ(mpWidget->mpParentWidget->getWidth(), mpWidget->mWidth);
}
} // namespace
