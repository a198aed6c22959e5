/*
 * Calls the HUD natives through the harness and checks the widgets they act on. The fixture loads
 * a small set of texts, creates the message box, timer and family widgets, and registers each
 * one's top layer under the name by which the natives reach it. Arguments go in as words, either
 * symbols or float bits, and the results are read straight from the widgets, since these natives
 * return nothing. The goblin count box is static and is queried through its class.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/GameUI2/Widgets/ClFamilyHealthWidget.h"
#include "Tarvo/GameUI2/Widgets/ClGoblinCountWidget.h"
#include "Tarvo/GameUI2/Widgets/ClMessageBoxWidget.h"
#include "Tarvo/GameUI2/Widgets/ClOvenBombTimerWidget.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/GameHudFixture.h"
#include "support/NativeCallHarness.h"

namespace
{
using Hud = QzHudManagement;

uint32_t f(float value)
{
    return NativeCallHarness::word(value);
}

// The named elements the natives reach, and one image that holds their texts.
class QzHudWrappersTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        // The texts are looked up by key: SUBJ stands for "the key", so finding "the key" as the
        // subject proves a lookup took place and the key itself was not stored.
        loadUi({"LeafComp"}, {{"MSG", "Found {subject}"}, {"SUBJ", "the key"}, {"XU_20_001", "Talk to {subject}"}});
        mpBox = std::make_unique<ClMessageBoxWidget>();
        mpTimer = std::make_unique<ClOvenBombTimerWidget>();
        mpFamily = std::make_unique<ClFamilyHealthWidget>();
        ASSERT_TRUE(Hud::registerNamedElement("messagebox", mpBox->getTopLayer(), Hud::eManager0));
        ASSERT_TRUE(Hud::registerNamedElement("bombtimer", mpTimer->getTopLayer(), Hud::eManager0));
        ASSERT_TRUE(Hud::registerNamedElement("familyhealth", mpFamily->getTopLayer(), Hud::eManager0));
        ScriptImageBuilder& b = mHarness.mBuilder;
        for (const char* text : {"MSG", "SUBJ", "Mom"})
        {
            b.addString(text);
        }
        // The prop is a valid script object but no character, which gives the dialog test a
        // speaker that exists and still has no name to show.
        sPropRef = b.addObject(b.addClass("Prop"), "prop");
        for (const auto& [name, words] :
             {std::pair{"sauOpenMessageBox", 1}, {"sauSetMessageBoxSubjectString", 1}, {"sauCloseMessageBox", 0},
              {"sauOpenDialogMessageBox", 1}, {"sauSetOvenBombTimerValue", 1}, {"sauSetOvenBombTimerVisible", 1},
              {"sauSetFamilyHealthVisible", 1}, {"sauSetFamilyHealthMemberVisibility", 2},
              {"sauGoblinCountBoxOpen", 2}, {"sauGoblinCountBoxClose", 0}, {"sauAlertMessageBoxOpen", 2},
              {"sauHintMessageBoxOpen", 1}, {"sauSetMapAnchor", 9}})
        {
            mHarness.declare(name, words, 0);
        }
        ASSERT_TRUE(mHarness.load());
    }
    void TearDown() override
    {
        // The count box is static state and belongs to no member here, so it has to be closed by
        // hand.
        ClGoblinCountWidget::deactivateGoblinCountBox();
        // The registry is emptied before the widgets are destroyed; otherwise it would still list
        // layers that are gone.
        Hud::hostResetElements();
        mpBox.reset();
        mpTimer.reset();
        mpFamily.reset();
        // GameHudTest is the base here and not ScriptTest, so the fixture resets the script state
        // itself.
        ClScript::reset();
        GameHudTest::TearDown();
    }

    static void bind()
    {
        QzRegHudWrappers();
        ClScript::initializeObject(ClScript::refToHeader(sPropRef), QzMakeScriptObject());
    }

    static inline int sPropRef = 0;
    std::unique_ptr<ClMessageBoxWidget> mpBox;
    std::unique_ptr<ClOvenBombTimerWidget> mpTimer;
    std::unique_ptr<ClFamilyHealthWidget> mpFamily;
    NativeCallHarness mHarness{&bind};
};
} // namespace

TEST_F(QzHudWrappersTest, TheMessageBoxOpensWithoutATimeLimitAndTakesItsSubject)
{
    // A limit of 4 is set first, so the -1 found after opening must come from the native and not
    // from the widget's starting value.
    mpBox->setMessageTime(4.0f);
    mHarness.invoke("sauOpenMessageBox", {QzMakeSymbol("MSG")});
    EXPECT_TRUE(mpBox->mMessageActive);
    EXPECT_FLOAT_EQ(mpBox->mTimeOut, -1.0f);
    mHarness.invoke("sauSetMessageBoxSubjectString", {QzMakeSymbol("SUBJ")});
    EXPECT_EQ(std::string(mpBox->getSubject()), "the key");
    mHarness.invoke("sauCloseMessageBox", {});
    EXPECT_FALSE(mpBox->mMessageActive);

    // A speaker that is no character: the dialog line with an empty subject.
    for (const uint32_t speaker : {static_cast<uint32_t>(sPropRef), 0u})
    {
        // The subject is filled again on each pass, so the empty one read afterwards must be the
        // work of the dialog call.
        mHarness.invoke("sauSetMessageBoxSubjectString", {QzMakeSymbol("SUBJ")});
        mHarness.invoke("sauOpenDialogMessageBox", {speaker});
        EXPECT_TRUE(mpBox->mMessageActive);
        EXPECT_EQ(std::string(mpBox->getSubject()), "");
    }

    // Without a box nothing happens.
    Hud::unregisterNamedElement(mpBox->getTopLayer());
    // The box is still open from the last dialog. With its layer unregistered the native cannot
    // find it by name, so it stays open.
    mHarness.invoke("sauCloseMessageBox", {});
    EXPECT_TRUE(mpBox->mMessageActive);
}

TEST_F(QzHudWrappersTest, TimerFamilyAndGoblinCountTakeTheirValues)
{
    mHarness.invoke("sauSetOvenBombTimerValue", {f(42.5f)});
    mHarness.invoke("sauSetOvenBombTimerVisible", {0u});
    EXPECT_FLOAT_EQ(mpTimer->getTimerValue(), 42.5f);
    EXPECT_FALSE(mpTimer->isVisible());
    mHarness.invoke("sauSetFamilyHealthVisible", {1u});
    EXPECT_TRUE(mpFamily->isVisible());
    mHarness.invoke("sauSetFamilyHealthMemberVisibility", {QzMakeSymbol("Mom"), 0u});
    EXPECT_FALSE(mpFamily->isMemberVisible("Mom"));
    // A member that was not named stays visible, so the native hides one entry and not the whole
    // row.
    EXPECT_TRUE(mpFamily->isMemberVisible("Tavik"));
    mHarness.invoke("sauSetFamilyHealthMemberVisibility", {QzMakeSymbol("Mom"), 1u});
    EXPECT_TRUE(mpFamily->isMemberVisible("Mom"));

    SYMBOL title = SYMBOL_NULL;
    // The first word is the title. 7 is passed as a bare symbol value, and the same 7 must come
    // back through the title pointer.
    mHarness.invoke("sauGoblinCountBoxOpen", {7u, 9u});
    EXPECT_TRUE(ClGoblinCountWidget::isGoblinCountBoxOpen(&title));
    EXPECT_EQ(title, SYMBOL(7));
    mHarness.invoke("sauGoblinCountBoxClose", {});
    EXPECT_FALSE(ClGoblinCountWidget::isGoblinCountBoxOpen());

    // No name, no player, the map functions: nothing changes and nothing breaks.
    mHarness.invoke("sauAlertMessageBoxOpen", {0u, f(3.0f)});
    mHarness.invoke("sauHintMessageBoxOpen", {0u});
    mHarness.invoke("sauSetMapAnchor", {0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u});
    // The timer set at the start of the test serves as the witness that the three calls above left
    // it alone.
    EXPECT_FLOAT_EQ(mpTimer->getTimerValue(), 42.5f);
}
