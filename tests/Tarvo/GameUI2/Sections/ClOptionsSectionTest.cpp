/*
 * Checks the options section by entering it with different store contents and reading the named
 * text widgets. Each onEnter copies four counters from the store and builds the completion line
 * from two strings with the percentage between them. Counters are independent: a key or a row that
 * is absent must not stop the others. The last test covers focus, which only the left page accepts
 * and which shows or hides the list's selector.
 */
#include "Tarvo/GameUI2/Sections/ClOptionsSection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "support/GameHudFixture.h"
#include "support/StoreWriter.h"

namespace
{
using Hud = QzHudManagement;

// The two arrays run in parallel: the key at an index feeds the counter at the same index, so an
// entry added or moved in one has to be matched in the other.
const char* const scaCounters[] = {"TotalTeeth", "TotalSalamanders", "TotalCockroaches", "TotalDecorations"};
const char* const scaKeys[] = {"/Items/Collectibles/GoblinTeethCollected", "/Game/FireSalamanderCount",
                               "/Sidequests/Nettlewisp/RoachesKilled", "/Sidequests/Nettlewisp/ItemsFound"};

// The four counters in the store except the salamanders, which the level's
// store lacks.
class ClOptionsSectionTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(1);
        ClPersistentStore::hostReset();
        StoreWriter store;
        for (const char* key : scaKeys)
        {
            if (std::strcmp(key, "/Game/FireSalamanderCount") != 0)
            {
                store.addWord(key, 0);
            }
        }
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::initializeAll();
    }
    void TearDown() override
    {
        // The section goes first, while the theme, store, players and HUD it was built on still
        // exist.
        mpSection.reset();
        ClMenuTheme::setActive(nullptr);
        ClPersistentStore::hostReset();
        QzPlayerManagement::hostReset();
        GameHudTest::TearDown();
    }
    // The strings are loaded before the section is made. Calling this twice in a test replaces the
    // old section with one made after the new strings were loaded.
    void build(const std::string& before, const std::string& after)
    {
        loadUi({"ListPointer", "ScrollMoreArrow"}, {{"XU_23_012", before}, {"XU_23_013", after}});
        mpSection = std::make_unique<ClOptionsSection>();
    }
    static void set(const char* key, int value)
    {
        ClPersistentStore::sCurrentStore.setRawData(ClPersistentStore::getIndex(QzMakeSymbol(key)), unsigned(value));
    }
    static std::string counter(const char* name)
    {
        ClBufferedTextWidget* text = Hud::getNamedElement<ClBufferedTextWidget>(ClHashedString(name));
        // The marker sets a missing or textless widget apart from a counter that really shows 0.
        return text && text->getText() ? text->getText() : "<none>";
    }
    std::unique_ptr<ClOptionsSection> mpSection;
};

TEST_F(ClOptionsSectionTest, EveryEnterShowsTheStoreAsItIsThen)
{
    build("Story ", "% told");
    mpSection->onEnter();
    EXPECT_STREQ(Hud::getNamedElement<ClTextWidget>(ClHashedString("QuestCompleteText"))->getText(), "Story 0% told");
    for (const char* name : scaCounters)
    {
        EXPECT_EQ(counter(name), "0") << name;
    }
    set(scaKeys[0], 12);
    set(scaKeys[2], 3);
    set(scaKeys[3], 7);
    mpSection->onEnter();
    EXPECT_EQ(counter("TotalTeeth"), "12");
    EXPECT_EQ(counter("TotalSalamanders"), "0") << "a key the store lacks";
    EXPECT_EQ(counter("TotalCockroaches"), "3");
    EXPECT_EQ(counter("TotalDecorations"), "7");

    // A page that lacks a row still fills the others.
    ASSERT_TRUE(Hud::unregisterNamedElement(Hud::getUntypedNamedElement(ClHashedString("TotalTeeth"))));
    set(scaKeys[3], 8);
    mpSection->onEnter();
    EXPECT_EQ(counter("TotalDecorations"), "8");
}

TEST_F(ClOptionsSectionTest, TheCompletionLineIsCutOnACharacterBoundary)
{
    // 61 bytes, then a two-byte character across the 63-byte limit.
    build(std::string(61, 'a') + "\xC3\xA9", "% done");
    mpSection->onEnter();
    // 61 + 2 bytes fill the limit of 63 exactly, so the two-byte character is kept and nothing of
    // the percentage or the closing text fits.
    EXPECT_EQ(std::string(ClOptionsSection::getCompletionLine()), std::string(61, 'a') + "\xC3\xA9");
    build(std::string(62, 'a') + "\xC3\xA9", "% done");
    mpSection->onEnter();
    // Here the character would end at byte 64. Its first byte alone would fit but would be broken
    // UTF-8, so both bytes are dropped and 62 remain.
    EXPECT_EQ(std::string(ClOptionsSection::getCompletionLine()), std::string(62, 'a'));
}

TEST_F(ClOptionsSectionTest, OnlyTheLeftPageTakesTheFocusAndShowsTheSelector)
{
    build("", "");
    ClScrollListWidget* list = Hud::getNamedElement<ClScrollListWidget>(ClOptionsSection::scPauseList);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->getSelector(), nullptr);
    EXPECT_TRUE(mpSection->focusLeftPage());
    EXPECT_TRUE(list->getSelector()->isVisible());
    // Losing the focus hides the selector again, so the list does not look active while another
    // page takes the input.
    mpSection->lostFocus();
    EXPECT_FALSE(list->getSelector()->isVisible());
    EXPECT_FALSE(mpSection->focusRightPage());
}
} // namespace
