/*
 * Compares what the pause, shell, notebook and main menu themes assemble with golden text. HudDump
 * turns an element tree into lines of layers, sizes, anchors, colours, textures and actions, and
 * details the dump doesn't carry, such as mirrored vertices and the element an anchor refers to,
 * are checked separately. The fixture gives each text style its own colour so that a golden shows
 * which style a colour came from. The active theme, the style list and the memory lock are shared
 * state that TearDown puts back for the next test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClSliderWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/MachineProfile/InProfile.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameUI2/Anchors/ClObjectAnchor.h"
#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Decorators/ClBookScrollButtonDecorator.h"
#include "Tarvo/GameUI2/Themes/ClMainMenuTheme.h"
#include "Tarvo/GameUI2/Themes/ClNotebookTheme.h"
#include "Tarvo/GameUI2/Themes/ClPauseMenuTheme.h"
#include "Tarvo/GameUI2/Themes/ClShellTheme.h"
#include "support/GameHudFixture.h"
#include "support/HudDump.h"
#include "support/HudZoo.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"

namespace
{
// Used twice: SetUp loads these textures and dump() maps them back to their names. A texture that
// a golden mentions belongs in this list.
const char* const scTextures[] = {"PopUpField", "NotePage",    "ShellMenuBackground", "ListPointer", "ScrollMoreArrow",
                                  "SliderEnd",  "SliderTrack", "SliderKnob",          "PopUpCard"};
// The order matters, because SetUp derives each style's colour from its position. ShellText is at
// index 4 and gets red 40, which the scroll list golden expects. New names go at the end, or that
// golden changes.
const char* const scStyles[] = {"menu",      "menu_list",      "menuDisabled",      "dialog",
                                "ShellText", "ShellTextLight", "ShellTextDisabled", "ShellTitle",
                                "MainMenu",  "bookfont",       "bookfontgray",      "bookheader"};

class ClDerivedThemesTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        // A theme or style left over from another test would otherwise show up in the goldens.
        ClMenuTheme::setActive(nullptr);
        QzTextStyleManagement::clearList();
        int i = 0;
        for (const char* name : scStyles)
        {
            // Red is ten times the index: menu gets 0, menu_list 10, bookheader 110. Up to 26
            // styles would fit into the eight bits.
            mStyles[i].setColor(ClColor{{uint8_t(10 * i), 20, 30, 255}});
            // The index moves on only here, after the colour has been set, so the name and its
            // colour use the same slot.
            QzTextStyleManagement::registerStyle(ClHashedString(name), &mStyles[i++]);
        }
        loadUi({std::begin(scTextures), std::end(scTextures)});
    }
    // The lock is released first, since the factory test ends with memory locked and a test that
    // stops early could leave it so too.
    void TearDown() override
    {
        ClMemory::unlock();
        ClMenuTheme::setActive(nullptr);
        QzTextStyleManagement::clearList();
        GameHudTest::TearDown();
    }
    // Gives the golden text of an element and its children. A fresh dumper is told the names and
    // textures the goldens mention, so that they appear as words.
    static std::string dump(const InHudElement* element)
    {
        HudDump dumper;
        dumper.names({"bookscrollbutton", "XU_09_003", "XU_09_004", "TITLE", "ITEM_A", "ITEM_B", "ITEM_C", "XE_51",
                      "XU_16_049", "loadGameNoProfile"});
        dumper.names({std::begin(scStyles), std::end(scStyles)});
        for (const char* name : scTextures)
        {
            dumper.texture(InAssetRetriever::smpRetriever->getTexture(name), name);
        }
        return dumper(element);
    }
    // Sized from scStyles, so the two arrays stay parallel when a name is added.
    ClTextStyle mStyles[std::size(scStyles)];
};

// A slider value held in memory. It starts at 0.5, the middle of the 0 to 1 range that the test
// gives the slider.
class FloatValue final : public InControlledValue<float>
{
public:
    float get() const override { return mValue; }
    void set(const float& value) override { mValue = value; }
    float mValue = 0.5f;
};

// A profile that has only a name.
class NamedProfile final : public InProfile
{
public:
    explicit NamedProfile(const char* name) : mpName(name) {}
    uint8_t getIndex() const override { return 0; }
    const char* getName() const override { return mpName; }
    void tick(float, float) override {}
    bool loadSettings() override { return true; }
    bool saveSettings() override { return true; }
    // Goes with the accessors below: there are no entries, so reads give zero values and writes
    // report false.
    bool hasEntry(SYMBOL) const override { return false; }
    bool getBool(const ClHashedString&) const override { return false; }
    int getInt(const ClHashedString&) const override { return 0; }
    float getFloat(const ClHashedString&) const override { return 0.0f; }
    bool setBool(const ClHashedString&, bool) override { return false; }
    bool setInt(const ClHashedString&, int) override { return false; }
    bool setFloat(const ClHashedString&, float) override { return false; }
    // The pointer is kept and the text isn't copied, so the name has to outlive the profile. The
    // tests pass literals.
    const char* mpName;
};

// The caller must know that the anchor is a non-null ClParentAnchor, because static_cast checks
// neither.
const ClParentAnchor& parentAnchor(const InAnchor* anchor)
{
    return *static_cast<const ClParentAnchor*>(anchor);
}

// Each case builds one element and compares its whole dump, so an added layer or a changed anchor
// fails even where no single property is tested.
TEST_F(ClDerivedThemesTest, BackgroundsAndCheckboxesMatchTheirGoldens)
{
    const ClPauseMenuTheme& pause = ClPauseMenuTheme::instance();
    const ClShellTheme& shell = ClShellTheme::instance();
    const ClNotebookTheme& notebook = ClNotebookTheme::instance();
    // Shared by two cases with different sizes, 0.3x0.2 and 2.0x0.0: the notebook page comes out
    // as 1x1 either way.
    const std::string page = "image size=1x1 anchor=parent_anchor(0,0 at 0,0) colour=(255,255,255,255) "
                             "texture=NotePage\n";
    // A checkbox carries both its words, the second hidden at first. %s stands for the style, the
    // only part that differs between the themes.
    const std::string words = "  text size=1x1 anchor=parent_anchor(0,0 at 0,0) text=XU_09_004 style=%s\n"
                              "  text size=1x1 anchor=parent_anchor(0,0 at 0,0) hidden text=XU_09_003 style=%s\n";
    // Replaces one %s per pass, searching from the start again each time. It ends because no style
    // name contains %s itself.
    auto checkbox = [&](const char* style) {
        std::string out = "checkbox size=0.1x0.2\n" + words;
        for (size_t at; (at = out.find("%s")) != std::string::npos;)
        {
            out.replace(at, 2, style);
        }
        return out;
    };
    // The pause and shell backgrounds are asked for 0.3x0.7 but come out 1x0.7: the height is
    // kept, and an aspect_ratio layer is wrapped around the image.
    struct Case
    {
        const char* mWhat;
        std::function<InHudElement*()> mBuild;
        std::string mGolden;
    } const cases[] = {
        {"pause background", [&] { return pause.assembleBackground(0.3f, 0.7f); },
         "aspect_ratio\n"
         "image size=1x0.7 anchor=parent_anchor(0.5,0.5 at 0.5,0.5) colour=(255,255,255,255) texture=PopUpField\n"},
        {"shell background", [&] { return shell.assembleBackground(0.3f, 0.7f); },
         "aspect_ratio\n"
         "image size=1x0.7 anchor=parent_anchor(0.5,0.5 at 0.5,0.5) colour=(255,255,255,220) "
         "texture=ShellMenuBackground\n"},
        {"notebook page", [&] { return notebook.assembleBackground(0.3f, 0.2f); }, page},
        {"notebook page, other size", [&] { return notebook.assembleBackground(2.0f, 0.0f); }, page},
        {"pause checkbox", [&] { return pause.assembleInertCheckbox(0.1f, 0.2f); }, checkbox("bookfont")},
        {"shell checkbox", [&] { return shell.assembleInertCheckbox(0.1f, 0.2f); }, checkbox("ShellText")},
        {"shell dialog", [&] { return shell.assembleDialog("TITLE", 0.6f, 0.5f, true); },
         "trigger flags=0x0 actions=[deactivate mask=0x8, playsound 0x40:DialogOpen 0x80:DialogClose, focuscolor, "
         "focuscolor]\n"
         "aspect_ratio\n"
         "image size=1x0.5 anchor=parent_anchor(0.5,0.5 at 0.5,0.5) colour=(255,255,255,220) "
         "texture=ShellMenuBackground\n"
         "  text size=1x1 anchor=parent_anchor(0.5,0 at 0.5,0.05) text=TITLE style=ShellTitle\n"},
    };
    for (const Case& c : cases)
    {
        // Built inside the loop, so each element is assembled just before it is dumped.
        InHudElement* built = c.mBuild();
        ASSERT_NE(built, nullptr) << c.mWhat;
        EXPECT_EQ(dump(built), c.mGolden) << c.mWhat;
    }
    EXPECT_FLOAT_EQ(parentAnchor(pause.assembleDialogTitleAnchor()).getParentYPos(), 0.05f);
    // Disabled items look like enabled ones.
    EXPECT_EQ(pause.getDisabledListItemTextStyle(), pause.getListItemTextStyle());
}

TEST_F(ClDerivedThemesTest, TexturedSlidersDrawOnlyTheirParts)
{
    FloatValue value;
    // The casts give both entries one type, without which the braced list can't be formed.
    for (const ClMenuTheme* theme : {static_cast<const ClMenuTheme*>(&ClPauseMenuTheme::instance()),
                                     static_cast<const ClMenuTheme*>(&ClShellTheme::instance())})
    {
        ClSliderWidget* slider =
            ClSliderWidget::findInstance(theme->assembleSlider(value, 0.0f, 1.0f, 10, 0.5f, 0.1f, nullptr));
        ASSERT_NE(slider, nullptr);
        // A packed colour of 0 has zero alpha too, so the slider's own bars are invisible and only
        // the textured parts show.
        EXPECT_EQ(slider->getBackgroundColor().mColor, 0u);
        EXPECT_EQ(slider->getForegroundColor().mColor, 0u);
        const std::string back = "(" + std::to_string(theme->getSliderBackgroundColor().maRgba[0]) + ",";
        const std::string fore = "(" + std::to_string(theme->getSliderForegroundColor().maRgba[0]) + ",";
        // The golden begins with the slider itself; the loop below adds the lines of its four
        // parts in child order.
        std::string golden = "trigger flags=0x1 actions=[sliderdefault, playsound 0x8300:Slider]\n"
                             "slider size=0.5x0.1\n";
        struct Part
        {
            const char* mSelected;
            const char* mSize;
            const char* mAnchor;
            // Has to stay a reference: the loop compares its address with that of back, and a copy
            // would have another address.
            const std::string& mColour;
            const char* mTexture;
        } const parts[] = {
            {"0x20200", "0.25x1", "(0,0 at 0,0)", back, "SliderEnd"},
            {"0x20100", "0.25x1", "(1,0 at 1,0)", back, "SliderEnd"},
            {"0x28000", "1x1", "(0.5,0.5 at 0.5,0.5)", back, "SliderTrack"},
            {"0x28000", "0.15x1", "(0.5,0 at 0,0)", fore, "SliderKnob"},
        };
        const ClColor& b = theme->getSliderBackgroundColor();
        const ClColor& f = theme->getSliderForegroundColor();
        for (const Part& part : parts)
        {
            // Chosen by identity and not by text, so it also works when both colours have the same
            // red value.
            const ClColor& c = &part.mColour == &back ? b : f;
            // Each part adds three lines: its trigger, its colour modulation and the image that
            // they wrap.
            golden += std::string("  trigger flags=0x3 selected=") + part.mSelected + " actions=[highlightcolor]\n" +
                      "  colormodulation\n  image size=" + part.mSize + " anchor=parent_anchor" + part.mAnchor +
                      " colour=(" + std::to_string(c.maRgba[0]) + "," + std::to_string(c.maRgba[1]) + "," +
                      std::to_string(c.maRgba[2]) + "," + std::to_string(c.maRgba[3]) + ") texture=" +
                      part.mTexture + "\n";
        }
        EXPECT_EQ(dump(slider), golden);
        // The decrease end is the increase end mirrored.
        const auto* decrease = static_cast<const ClImageWidget*>(slider->getChildByIndex(0)->getWidget());
        // U runs from 1 to 0 between the first two vertices, which turns the shared SliderEnd
        // texture round.
        EXPECT_FLOAT_EQ(decrease->getVertex(0).mU, 1.0f);
        EXPECT_FLOAT_EQ(decrease->getVertex(1).mU, 0.0f);
    }
    // The goldens above take their colours from the theme and would follow any change to it. These
    // literals are what pins the shell's values.
    const ClShellTheme& shell = ClShellTheme::instance();
    EXPECT_EQ(shell.getSliderBackgroundColor().mColor, (ClColor{{202, 126, 4, 255}}.mColor));
    EXPECT_EQ(shell.getSliderForegroundColor().mColor, (ClColor{{0, 0, 0, 255}}.mColor));
}

// Checks the assembled tree first, then the arrows' wiring, and last the row nodes.
TEST_F(ClDerivedThemesTest, TheShellScrollListHasArrowsOnItsEdges)
{
    const ClShellTheme& shell = ClShellTheme::instance();
    ClScrollListWidget* list = nullptr;
    ClTriggerDecorator trigger;
    InHudElement* background = shell.assembleScrollList(0.6f, 0.5f, 3, nullptr, &trigger, &list);
    ASSERT_NE(background, nullptr);
    ASSERT_NE(list, nullptr);
    // The selector's y of 0.166667 is 0.5 / 3, the middle of the first of three rows. Its colour
    // (40,20,30,255) is that of the style at index 4, ShellText. The up arrow's bottom edge meets
    // the list's top edge, and the down arrow's top edge meets the bottom.
    const char* const golden =
        "empty size=0.6x0.5\n"
        "  scroll_list size=1x0.8 anchor=parent_anchor(0.5,0.5 at 0.5,0.6)\n"
        "    image size=1x1 anchor=parent_anchor(1.15,0.5 at 0.15,0.166667) colour=(40,20,30,255) "
        "texture=ListPointer\n"
        "  bookscrollbutton\n"
        "  trigger flags=0x3 selected=0x20002 actions=[highlightcolor]\n"
        "  colormodulation\n"
        "  image size=0.15x0.05 anchor=relative_anchor(0.5,1 at 0.5,0) colour=(0,0,0,255) texture=ScrollMoreArrow\n"
        "  bookscrollbutton\n"
        "  trigger flags=0x3 selected=0x20001 actions=[highlightcolor]\n"
        "  colormodulation\n"
        "  image size=0.15x0.05 anchor=relative_anchor(0.5,0 at 0.5,1) colour=(0,0,0,255) "
        "texture=ScrollMoreArrow\n";
    EXPECT_EQ(dump(background), golden);
    // Child 0 is the list itself. Up comes before down here, the reverse of the book theme's
    // order.
    for (unsigned int i : {1u, 2u})
    {
        InHudElement* arrow = background->getWidget()->getChildByIndex(i);
        auto* button = ClBookScrollButtonDecorator::findInstance(arrow);
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->getScrollDirection(), i == 1 ? InScroll::SCROLL_UP : InScroll::SCROLL_DOWN);
        EXPECT_EQ(button->getScrollInterface(), list->getScrollInterface());
        const auto* image = static_cast<const ClImageWidget*>(arrow->getWidget());
        EXPECT_EQ(image->getVertex(0).mV, i == 1 ? 0.0f : 1.0f) << "the down arrow is flipped";
        const auto* where = static_cast<const ClRelativeAnchor*>(image->getAnchor());
        // The arrows are siblings of the list, so each anchor has to name the list explicitly.
        // Without that the edges in the golden would not be the list's.
        EXPECT_EQ(where->getOverrideElement(), list->getTopLayer());
    }
    // Shell rows sit left-aligned at 15 % of the width.
    ClScrollListWidget::ClPositionNode nodes[5];
    // Three rows need five nodes. This call also passes a null trigger and a null list pointer,
    // both of which have to be accepted.
    ASSERT_NE(shell.assembleScrollList(0.6f, 0.5f, 3, nodes, nullptr, nullptr), nullptr);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(nodes[i].getX(), 0.15f) << i;
        // Node 0 is at -1/6 and node 4 at 7/6, beyond the edges and transparent. Nodes 1 to 3 lie
        // at 1/6, 1/2 and 5/6.
        EXPECT_FLOAT_EQ(nodes[i].getY(), (float(i) - 0.5f) / 3.0f) << i;
        EXPECT_FLOAT_EQ(nodes[i].getAlpha(), i == 0 || i == 4 ? 0.0f : 1.0f) << i;
    }
}

// A list that scrolls as it is told.
class ScriptedScroll final : public InScroll
{
public:
    int canScroll() const override { return mCan; }
    void scroll(eScrollDirection) override {}
    int mCan = SCROLL_NONE;
};

// Tests the decorator alone, on an image from the stack, with no theme or list involved.
TEST_F(ClDerivedThemesTest, AScrollArrowTakesItsColourFromWhereTheListCanGo)
{
    ClImageWidget image;
    ClBookScrollButtonDecorator arrow(&image);
    ScriptedScroll scroll;
    // The first channel differs in each colour, so a failure tells which one was drawn.
    const ClColor on{{1, 0, 0, 255}}, off{{2, 0, 0, 0}}, grey{{3, 0, 0, 64}};
    arrow.setOnColor(on);
    arrow.setOffColor(off);
    arrow.setGreyColor(grey);
    arrow.setScrollDirection(InScroll::SCROLL_DOWN);
    // A colour that is none of the three, so any write by draw() would show. Without a scroll
    // interface the arrow must leave it untouched.
    image.setColor(ClColor{{9, 9, 9, 9}});
    arrow.draw();
    EXPECT_EQ(image.getColor().mColor, (ClColor{{9, 9, 9, 9}}.mColor)) << "no list, nothing drawn";
    arrow.setScrollInterface(&scroll);
    // For a down arrow: any mask with SCROLL_DOWN gives on, SCROLL_UP alone gives grey, and an
    // empty mask gives off.
    struct Case
    {
        int mCan;
        const ClColor& mColour;
    } const cases[] = {
        {InScroll::SCROLL_NONE, off},
        {InScroll::SCROLL_DOWN, on},
        {InScroll::SCROLL_UP | InScroll::SCROLL_DOWN, on},
        {InScroll::SCROLL_UP, grey},
    };
    for (const Case& c : cases)
    {
        scroll.mCan = c.mCan;
        arrow.draw();
        EXPECT_EQ(image.getColor().mColor, c.mColour.mColor) << c.mCan;
    }
}

// Only the parent side of the anchor is checked here. The x depends on the button kind, while the
// y is 0.98 for all of them; the book theme uses 0.95.
TEST_F(ClDerivedThemesTest, ShellButtonsKeepFurtherFromTheSides)
{
    struct Case
    {
        unsigned int mKind;
        float mParentX;
    } const cases[] = {{0x1, 0.95f}, {0x4, 0.05f}, {0x1000, 0.05f}, {0x2000, 0.45f}, {0x4000, 0.55f}, {0x8000, 0.5f}};
    for (const Case& c : cases)
    {
        const ClParentAnchor& anchor = parentAnchor(
            ClShellTheme::instance().assembleDialogButtonAnchor(ClDialogButton::eDialogButtonType(c.mKind)));
        EXPECT_FLOAT_EQ(anchor.getParentXPos(), c.mParentX) << c.mKind;
        EXPECT_FLOAT_EQ(anchor.getParentYPos(), 0.98f) << c.mKind;
    }
}

// A new item takes the bottom place and the ones before it move up, so the tree is dumped only
// after all three have been added.
TEST_F(ClDerivedThemesTest, TheMainMenuGrowsUpwardsAndFadesWithoutTheFocus)
{
    const ClMainMenuTheme& main = ClMainMenuTheme::instance();
    InHudElement* top = main.assembleList(nullptr);
    ClListWidget* list = ClListWidget::findInstance(top);
    ASSERT_NE(list, nullptr);
    InHudElement* items[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        // The label is a temporary string that lives until the call returns, so its pointer is
        // good for the length of this call only. Passing -1 leaves the items in the order they
        // were added.
        items[i] = main.assembleAndAddListItem(list, (std::string("ITEM_") + char('A' + i)).c_str(), nullptr, -1);
        ASSERT_NE(items[i], nullptr);
    }
    // Only the last item is anchored to the list. The others hang on the item below: child y 1.15
    // at that item's top leaves a gap of 15 % of an item's height. The focuscolor action on the
    // list's trigger is the part that reacts to focus.
    EXPECT_EQ(dump(top), "trigger flags=0x1 actions=[listdefault, playsound 0x3:ListScroll, focuscolor]\n"
                         "list size=1x1 anchor=parent_anchor(0.5,1 at 0.5,0.9)\n"
                         "  trigger flags=0x1 actions=[]\n"
                         "  text size=1x1 anchor=relative_anchor(0.5,1.15 at 0.5,0) text=ITEM_A style=MainMenu\n"
                         "  trigger flags=0x1 actions=[]\n"
                         "  text size=1x1 anchor=relative_anchor(0.5,1.15 at 0.5,0) text=ITEM_B style=MainMenu\n"
                         "  trigger flags=0x1 actions=[]\n"
                         "  text size=1x1 anchor=parent_anchor(0.5,1 at 0.5,1) text=ITEM_C style=MainMenu\n");
    // A stands on B, B on C, and C at the bottom.
    for (int i = 0; i < 2; ++i)
    {
        // The golden doesn't show which element a relative anchor refers to, so the links A to B
        // and B to C are checked here.
        const auto* above = static_cast<const ClRelativeAnchor*>(items[i]->getWidget()->getAnchor());
        EXPECT_EQ(above->getOverrideElement(), items[i + 1]) << i;
    }
    for (const ClHashedString* sound : {&main.getDialogOpenSound(), &main.getDialogCloseSound(),
                                        &main.getSliderSound(), &main.getCheckboxSound()})
    {
        EXPECT_EQ(sound->getSymbol(), ClHashedString("").getSymbol());
    }
    // The list's scroll sound is the one that keeps its name, which matches the playsound action
    // in the golden.
    EXPECT_EQ(main.getListScrollSound().getSymbol(), ClHashedString("ListScroll").getSymbol());
    ClImageWidget* pointer = ClImageWidget::findInstance(main.assembleListSelector(0.3f));
    ASSERT_NE(pointer, nullptr);
    // The selector is 1x1 although 0.3 was passed, and it has no anchor yet.
    EXPECT_EQ(dump(pointer), "image size=1x1 colour=(255,255,255,255) texture=ListPointer\n");
}

TEST_F(ClDerivedThemesTest, LoadGameWithoutAProfileNameShowsTheNoProfileMessage)
{
    // Players are shared state, so the test starts from a reset and doesn't depend on what ran
    // before it.
    QzPlayerManagement::hostReset();
    QzPlayerManagement::initialize(2);
    const ClMainMenuTheme& main = ClMainMenuTheme::instance();
    EXPECT_EQ(HudDump().actions(main.assembleNewGameAction()), "[storageevent mask=0x4 event=1]");
    // A name leads to the storage event, while an empty name opens the modal message instead.
    struct Case
    {
        const char* mName;
        const char* mActions;
    } const cases[] = {
        {"Ann", "[storageevent mask=0x4 event=2]"},
        {"", "[activatemodal mask=0x4 name=loadGameNoProfile]"},
    };
    for (const Case& c : cases)
    {
        // The profile lives for one pass of the loop only. The player therefore gets the dummy
        // profile back at the end of the pass, before this object is gone.
        NamedProfile profile(c.mName);
        QzPlayerManagement::findPlayer(1)->setProfile(&profile);
        HudDump dumper;
        // The modal's name has to be made known to this dumper as well, because it isn't the one
        // from dump().
        dumper.name("loadGameNoProfile");
        EXPECT_EQ(dumper.actions(main.assembleLoadGameAction()), c.mActions) << c.mName;
        QzPlayerManagement::findPlayer(1)->setProfile(&ClPlayer::getDummyProfile());
    }
    // The action refers to the message by name only, so an element must be registered under that
    // name by now for the modal to open.
    InHudElement* message = QzHudManagement::getUntypedNamedElement(ClHashedString("loadGameNoProfile"));
    ASSERT_NE(message, nullptr);
    EXPECT_NE(dump(message).find("text=XE_51 style=bookfont"), std::string::npos) << dump(message);
    QzPlayerManagement::hostReset();
}

TEST_F(ClDerivedThemesTest, FactoriesWrapTheOutermostLayerAndPlaceObjectAnchors)
{
    ClGameHudElementFactory& elements = ClGameHudElementFactory::instance();
    // The trigger goes round the image first. The arrow is then asked for with the image again,
    // yet must wrap the trigger, giving arrow, trigger, image from the outside in.
    InHudElement* image = elements.createImageWidget();
    InHudElement* trigger = elements.createTriggerDecorator(image);
    InHudElement* arrow = elements.createBookScrollButtonDecorator(image);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow, image->getTopLayer());
    EXPECT_EQ(static_cast<ClDecorator*>(arrow)->getWrappedComponent(), trigger);

    ClGameHudAnchorFactory& anchors = ClGameHudAnchorFactory::instance();
    // The count is compared with its earlier value, since anchors made elsewhere may already be
    // counted.
    const uint32_t before = anchors.getAnchorCount();
    ClObjectAnchor* anchor = anchors.createObjectAnchor(0.5f, 1.0f);
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchors.getAnchorCount(), before + 1);
    EXPECT_FLOAT_EQ(anchor->getChildXPos(), 0.5f);
    EXPECT_FLOAT_EQ(anchor->getChildYPos(), 1.0f);

    // From here on allocation is refused. The factories have to answer with null, and the anchor
    // count must not go up for an anchor that was never made.
    ClMemory::lock();
    EXPECT_EQ(anchors.createObjectAnchor(0.5f, 1.0f), nullptr);
    EXPECT_EQ(anchors.getAnchorCount(), before + 1);
    EXPECT_EQ(elements.createBookScrollButtonDecorator(image), nullptr);
    // The themes build on these factories, so they have to pass the null on and not go on to fill
    // in an element they didn't get.
    for (const ClMenuTheme* theme :
         {static_cast<const ClMenuTheme*>(&ClShellTheme::instance()), static_cast<const ClMenuTheme*>(&ClMainMenuTheme::instance()),
          static_cast<const ClMenuTheme*>(&ClPauseMenuTheme::instance())})
    {
        EXPECT_EQ(theme->assembleBackground(1.0f, 1.0f), nullptr);
        EXPECT_EQ(theme->assembleList(nullptr), nullptr);
    }
    // Actions follow the same rule as elements. Memory is still locked when the test ends;
    // TearDown unlocks it.
    EXPECT_EQ(ClMainMenuTheme::instance().assembleLoadGameAction(), nullptr);
}
} // namespace
