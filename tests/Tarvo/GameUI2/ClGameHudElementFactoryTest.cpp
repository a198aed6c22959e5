/*
 * Checks the way from a text such as "FadeWidget:fade" to a widget that can be found by name.
 * QzGenerateNameStrings cuts one part off the text, QzGenerateWidget builds the type it names, and
 * generateWidgets does both for a list or a level row and registers the results. The name registry
 * and the memory lock are shared by the whole process, so the fixture resets them around each
 * test. Parts that cannot be used are expected to be skipped without stopping the ones after them.
 */
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClLetterBoxWidget.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameUI2/Decorators/ClLeafDecorator.h"
#include "Tarvo/GameUI2/Decorators/ClTimedStateDecorator.h"
#include "Tarvo/GameUI2/Widgets/ClDumbwaiterWidget.h"
#include "support/DbWriter.h"
#include "support/HudDump.h"
#include "support/MachineFixtures.h"

namespace
{
class ClGameHudElementFactoryTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        // Names registered by an earlier test would otherwise still be found, and the checks for
        // absent names would fail.
        QzHudManagement::hostResetElements();
    }
    void TearDown() override
    {
        // A test may end with the memory locked, and the lock would then reach into the next test.
        ClMemory::unlock();
        ClDB::unload(QzMakeSymbol("LevelDB"));
        QzHudManagement::hostResetElements();
        DiscTest::TearDown();
    }
    // Looks the name up by its hash, as the registry does not need the text. The tests read null
    // as "nothing registered under this name".
    static InHudElement* named(const std::string& name)
    {
        return QzHudManagement::getUntypedNamedElement(ClHashedString(name.c_str()));
    }
};

// One input and the three results expected from it. A null mRest and an empty one differ: null
// ends a list, while an empty rest means a comma was there and one more, empty, part follows.
struct Split
{
    const char* mText;
    const char* mType;
    const char* mName;
    const char* mRest; // null: no next part
};

TEST(QzGenerateNameStrings, SplitsAPartAtItsFirstColonAndComma)
{
    // The buffers below hold 64 characters with the terminator, so 63 is the longest text that
    // fits and 64 is the first that does not.
    const std::string type63(63, 't');
    const std::string type64(64, 't');
    const std::string name63(63, 'n');
    const std::string name64(64, 'n');
    const std::string long63 = type63 + ":" + name63;
    const std::string longType = type64 + ":x";
    const std::string longName = "T:" + name64 + ",R";
    const std::string longLast = "T:" + name64;
    // A part without a colon gives neither type nor name, but its comma still leads on to the next
    // part. Blanks are kept as they are, and a second colon belongs to the name, so "A:b:c,D"
    // gives "A", "b:c" and "D". Text that is too long is emptied, not cut: a type of 64 characters
    // loses the name too, while a name of 64 keeps its type "T".
    const Split cases[] = {
        {"LetterBoxWidget:letterbox", "LetterBoxWidget", "letterbox", nullptr},
        {"A:b,C:d", "A", "b", "C:d"},
        {" A:b ", " A", "b ", nullptr},
        {"A:b:c,D", "A", "b:c", "D"},
        {"A:", "A", "", nullptr},
        {":b", "", "b", nullptr},
        {"nocolon", "", "", nullptr},
        {"nocolon,A:b", "", "", "A:b"},
        {",", "", "", ""},
        {"A:b,", "A", "b", ""},
        {long63.c_str(), type63.c_str(), name63.c_str(), nullptr},
        {longType.c_str(), "", "", nullptr},
        {longName.c_str(), "T", "", "R"},
        {longLast.c_str(), "T", "", nullptr},
    };
    for (const Split& c : cases)
    {
        // Filled beforehand, so an empty result shows that the call cleared the buffer and did not
        // just leave it alone.
        char type[64] = "junk";
        char name[64] = "junk";
        const char* rest = QzGenerateNameStrings(c.mText, type, name, 64);
        EXPECT_STREQ(type, c.mType) << c.mText;
        EXPECT_STREQ(name, c.mName) << c.mText;
        if (c.mRest)
        {
            EXPECT_STREQ(rest, c.mRest) << c.mText;
        }
        else
        {
            EXPECT_EQ(rest, nullptr) << c.mText;
        }
    }
    char type[64] = "junk";
    char name[64] = "junk";
    // Null text also has to clear both buffers, or a caller would go on with the strings of the
    // part before.
    EXPECT_EQ(QzGenerateNameStrings(nullptr, type, name, 64), nullptr);
    EXPECT_STREQ(type, "");
    EXPECT_STREQ(name, "");
}

TEST_F(ClGameHudElementFactoryTest, EveryTypeBuildsItsWidgetUnderItsOwnHash)
{
    std::set<SYMBOL> hashes;
    ClGameHudElementFactory& factory = ClGameHudElementFactory::instance();
    for (unsigned int row = 0; row < ClGameHudElementFactory::scWidgetTypeCount; ++row)
    {
        const char* type = ClGameHudElementFactory::getWidgetTypeName(row);
        ASSERT_NE(type, nullptr);
        // The set drops duplicates, so its size equals the number of types only if no two type
        // names share a hash.
        hashes.insert(QzMakeSymbol(type));
        const uint32_t widgets = factory.getWidgetCount();
        InHudElement* element = QzGenerateWidget(type);
        ASSERT_NE(element, nullptr) << type;
        // The factory may wrap a widget in decorators; the outermost layer is what has to come
        // back, since that is the element to register and show.
        EXPECT_EQ(element, element->getTopLayer()) << type;
        EXPECT_GT(factory.getWidgetCount(), widgets) << type;
    }
    EXPECT_EQ(hashes.size(), size_t(ClGameHudElementFactory::scWidgetTypeCount));
    // Valid rows end at scWidgetTypeCount - 1, and the row after them gives null.
    EXPECT_EQ(ClGameHudElementFactory::getWidgetTypeName(ClGameHudElementFactory::scWidgetTypeCount), nullptr);
    // Type names are matched with their case, so a small first letter makes an unknown type.
    EXPECT_EQ(QzGenerateWidget("letterBoxWidget"), nullptr);
    EXPECT_EQ(QzGenerateWidget(nullptr), nullptr);
    EXPECT_EQ(QzGenerateWidget(""), nullptr);

    // Both dumbwaiter types make the one class, in their own mode.
    ClDumbwaiterWidget* dumbwaiter = ClDumbwaiterWidget::findInstance(QzGenerateWidget("DumbwaiterWidget"));
    ClDumbwaiterWidget* shakeoff = ClDumbwaiterWidget::findInstance(QzGenerateWidget("ShakeoffWidget"));
    ASSERT_NE(dumbwaiter, nullptr);
    ASSERT_NE(shakeoff, nullptr);
    EXPECT_FALSE(dumbwaiter->mShakeOff);
    EXPECT_TRUE(shakeoff->mShakeOff);
}

TEST_F(ClGameHudElementFactoryTest, ADecoratorGoesOutsideTheExistingOnes)
{
    ClGameHudElementFactory& factory = ClGameHudElementFactory::instance();
    ClWidget* widget = factory.createEmptyWidget();
    ASSERT_NE(widget, nullptr);
    // Both calls get the bare widget, not the result of the call before. The second must therefore
    // find the present top layer itself and wrap that, which gives leaf, then timed state, then
    // widget from the outside in.
    InHudElement* timed = factory.createTimedStateDecorator(widget);
    InHudElement* leaves = factory.createLeafDecorator(widget);
    ASSERT_NE(ClTimedStateDecorator::findInstance(timed), nullptr);
    ASSERT_NE(ClLeafDecorator::findInstance(leaves), nullptr);
    EXPECT_EQ(widget->getTopLayer(), leaves);
    EXPECT_EQ(static_cast<ClDecorator*>(leaves)->getWrappedComponent(), timed);
    EXPECT_EQ(HudDump()(widget), "Leaf\ntimedstate\nempty size=1x1\n");
}

TEST_F(ClGameHudElementFactoryTest, AListRegistersEveryValidPart)
{
    const std::string name63(63, 'n');
    const std::string name64(64, 'm');
    // Only fade, a:b, the name of 63 characters and cheatwidget can be registered. The others fail
    // on a missing colon, an empty part, wrong case, a leading blank, a missing name or type, an
    // unknown type or a name that is too long. They stand between the good parts to show that none
    // of them ends the walk.
    const std::string list = "nocolon,FadeWidget:fade,,letterBoxWidget:lower, LetterBoxWidget:space,"
                             "LetterBoxWidget:,:x,LetterBoxWidget:a:b,NoSuchWidget:none,"
                             "LetterBoxWidget:" + name63 + ",LetterBoxWidget:" + name64 + ",CheatWidget:cheatwidget,";
    ClGameHudElementFactory::instance().generateWidgets(list.c_str());
    EXPECT_NE(ClLetterBoxWidget::findInstance(named("a:b")), nullptr);
    EXPECT_NE(named("fade"), nullptr);
    EXPECT_NE(named(name63), nullptr);
    EXPECT_NE(named("cheatwidget"), nullptr);
    for (const std::string& absent : {std::string("lower"), std::string("space"), std::string("x"),
                                      std::string("none"), name64, std::string(""), std::string("b")})
    {
        EXPECT_EQ(named(absent), nullptr) << absent;
    }
    // The cast picks the text overload; a plain nullptr would fit the level record one as well and
    // not compile.
    ClGameHudElementFactory::instance().generateWidgets(static_cast<const char*>(nullptr));
}

TEST_F(ClGameHudElementFactoryTest, ALevelRowCountsEachStringsFirstPartOnly)
{
    // The story row holds two strings. The first has two parts, of which only letterbox counts, so
    // fade must stay unregistered although the same text given as a list would register it.
    ASSERT_TRUE(loadDbImage("LevelDB", writeLevelWidgetRows({{"story", false, {"LetterBoxWidget:letterbox,FadeWidget:fade",
                                                                                 "FadeWidget:second"}},
                                                              {"bare", false, {}}})));
    const ClLevelRecord* story = ClLevelDB::instance().getLevel("story");
    ASSERT_NE(story, nullptr);
    ClGameHudElementFactory::instance().generateWidgets(story);
    EXPECT_NE(ClLetterBoxWidget::findInstance(named("letterbox")), nullptr);
    EXPECT_NE(named("second"), nullptr);
    EXPECT_EQ(named("fade"), nullptr);

    // Neither a row without strings nor a null row may create elements, which the unchanged count
    // shows.
    const uint32_t before = ClGameHudElementFactory::instance().getElementCount();
    ClGameHudElementFactory::instance().generateWidgets(ClLevelDB::instance().getLevel("bare"));
    ClGameHudElementFactory::instance().generateWidgets(static_cast<const ClLevelRecord*>(nullptr));
    EXPECT_EQ(ClGameHudElementFactory::instance().getElementCount(), before);
}

TEST_F(ClGameHudElementFactoryTest, WithoutMemoryNothingIsRegisteredAndTheRestStillBuilds)
{
    // From here on allocations fail, so building a widget gives null and a list registers nothing,
    // yet the calls still return.
    ClMemory::lock();
    EXPECT_EQ(QzGenerateWidget("CursorWidget"), nullptr);
    EXPECT_EQ(QzGenerateWidget("ShakeoffWidget"), nullptr);
    ClGameHudElementFactory::instance().generateWidgets("FadeWidget:fade,MainMenuWidget:mainmenu");
    EXPECT_EQ(named("fade"), nullptr);
    EXPECT_EQ(named("mainmenu"), nullptr);
    ClMemory::unlock();
    // The same list again: the failed try must not have left its names taken or half registered.
    ClGameHudElementFactory::instance().generateWidgets("FadeWidget:fade,MainMenuWidget:mainmenu");
    EXPECT_NE(named("fade"), nullptr);
    EXPECT_NE(named("mainmenu"), nullptr);
}
} // namespace
