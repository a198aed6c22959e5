/*
 * Triggers HUD actions directly with input masks and checks both the effect and the returned mask,
 * which holds the bits the action did not consume. The actions open and close named subtrees, move
 * the focus, forward to another trigger, or tint an element. Those that tint may have to wrap the
 * element in a decorator, which they get from the global element factory, so the fixture puts its
 * own factory there. Elements are named in the registry before an action can find them by name.
 */
#include <gtest/gtest.h>

#include "QzEngine/EngineGUI/Actions/ClActivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"
#include "QzEngine/EngineGUI/Actions/ClForwardAction.h"
#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "support/HudFactories.h"
#include "support/HudZoo.h"

namespace
{
using Hud = QzHudManagement;

// Fresh HUD managers, and the element factory the actions take decorators from.
class ClGenericActionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Hud::hostResetElements();
        mpSavedFactory = ClHudElementFactory::instance();
        // The factory instance is global. The earlier one is kept and put back in TearDown,
        // because mElements ends with the fixture.
        ClHudElementFactory::setInstance(&mElements);
    }
    void TearDown() override
    {
        ClHudElementFactory::setInstance(mpSavedFactory);
        Hud::hostResetElements();
    }

    ClTestElementFactory mElements;
    ClHudElementFactory* mpSavedFactory = nullptr;
};

TEST_F(ClGenericActionTest, ActivateAndDeactivateOpenAndCloseNamedSubtrees)
{
    ZooWidget menu;
    CountingDecorator counter(&menu);
    ASSERT_TRUE(Hud::registerNamedElement("menu", &menu, Hud::eManager0));

    ClActivateAction unnamed;
    // Without a name the action leaves the mask whole, select included. With a name that finds
    // nothing, as in the next case, select is consumed all the same.
    EXPECT_EQ(unnamed.trigger(MASK_SELECT | MASK_BACK), MASK_SELECT | MASK_BACK);
    ClActivateAction missing;
    missing.setSubtreeName("nothing");
    EXPECT_EQ(missing.trigger(MASK_SELECT | MASK_BACK), MASK_BACK) << "consumed, though nothing opens";
    ClActivateAction open;
    open.setSubtreeName("menu");
    EXPECT_EQ(open.trigger(MASK_NEXT), MASK_NEXT);
    EXPECT_EQ(counter.mActivations, 0);
    EXPECT_EQ(open.trigger(MASK_SELECT), 0);
    EXPECT_EQ(counter.mActivations, 1);

    ClDeactivateAction closeByElement;
    // The pointer is to the decorator, while the name belongs to the widget inside it. Closing
    // still finds "menu", so any layer of the element will do.
    closeByElement.setSubtreePointer(&counter);
    EXPECT_EQ(closeByElement.trigger(MASK_BACK | MASK_NEXT), MASK_NEXT);
    EXPECT_EQ(counter.mDeactivations, 1);
    ZooWidget stray;
    ClDeactivateAction closeStray;
    closeStray.setSubtreePointer(&stray);
    EXPECT_EQ(closeStray.trigger(MASK_BACK), MASK_BACK) << "an element under no name";
}

TEST_F(ClGenericActionTest, AModalScreenTakesTheFocusOfItsPlayerAndBackDropsIt)
{
    ZooWidget menu;
    ASSERT_TRUE(Hud::registerNamedElement("menu", &menu, Hud::eManager0));
    // Switched off beforehand so that the first pass shows the modal action switching the pointer
    // on.
    Hud::disableScreenPointer();
    struct Case
    {
        unsigned int mPlayer;
        // Player 0 keeps the focus player that was set before, which is read here ahead of any
        // trigger. Another number, such as 2, becomes the focus player itself.
        unsigned int mFocusPlayer;
    } const cases[] = {{0, Hud::getFocusPlayerIndex()}, {2, 2}};
    for (const Case& c : cases)
    {
        ClActivateModalAction modal;
        modal.setSubtreeName("menu");
        modal.setFocusPlayer(c.mPlayer);
        // The search takes a pointer to the base class, as the head of a chain of actions would be
        // held.
        ClHudAction* chain = &modal;
        EXPECT_EQ(ClActivateModalAction::findInstance(chain), &modal);
        EXPECT_EQ(modal.trigger(MASK_SELECT), 0);
        EXPECT_EQ(Hud::getFocus().getSymbol(), ClHashedString("menu").getSymbol()) << c.mPlayer;
        EXPECT_EQ(Hud::getFocusPlayerIndex(), c.mFocusPlayer) << c.mPlayer;
        EXPECT_TRUE(Hud::isScreenPointerEnabled());

        ClRemoveFocusAction back;
        back.setSubtreePointer(&menu);
        EXPECT_EQ(back.trigger(MASK_SELECT), MASK_SELECT);
        EXPECT_EQ(back.trigger(MASK_BACK), 0);
        // Back has done its work if no focus is set at all or if another element now has it, so
        // either is accepted.
        EXPECT_FALSE(Hud::getFocus().hasBeenSet() && Hud::getFocus().getSymbol() == ClHashedString("menu").getSymbol());
    }
}

TEST_F(ClGenericActionTest, ForwardHandsTheMaskToTheDestinationsTrigger)
{
    ZooWidget bare;
    ZooWidget target;
    ClTriggerDecorator trigger(&target);
    // Consumes select, so just MASK_NEXT comes back when the mask has really been handed over. The
    // two destinations that cannot take it return both bits.
    RecordingAction consumer(MASK_SELECT);
    trigger.addAction(&consumer);
    struct Case
    {
        const char* mWhat;
        InHudElement* mDestination;
        int mAnswer;
    } const cases[] = {
        {"no destination", nullptr, MASK_SELECT | MASK_NEXT},
        {"a destination without a trigger", &bare, MASK_SELECT | MASK_NEXT},
        {"a destination whose action consumes select", &target, MASK_NEXT},
    };
    for (const Case& c : cases)
    {
        ClForwardAction forward;
        forward.setDestination(c.mDestination);
        EXPECT_EQ(forward.trigger(MASK_SELECT | MASK_NEXT), c.mAnswer) << c.mWhat;
    }
}

TEST_F(ClGenericActionTest, FocusColourWrapsItsOwnModulationAtTheFirstLoss)
{
    ZooWidget item;
    ClFocusColorAction dim;
    dim.setSubtree(&item);
    dim.setAlpha(1.5f);
    dim.setAlpha(0.25f);
    dim.setColor(ClVector3d(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(dim.trigger(MASK_GOTFOCUS | MASK_NEXT), MASK_NEXT);
    // The decorator is made at the first loss, so an element that never loses the focus keeps its
    // plain chain.
    EXPECT_EQ(item.getTopLayer(), &item) << "a focus before any loss adds nothing";
    EXPECT_EQ(dim.trigger(MASK_LOSTFOCUS), 0);
    ASSERT_NE(ClColorModulationDecorator::findInstance(item.getTopLayer()), nullptr);
    EXPECT_FLOAT_EQ(Hud::getAlphaModulation(item.getTopLayer()), 0.25f);
    EXPECT_FLOAT_EQ(Hud::getColorModulation(item.getTopLayer()).x, 0.5f);
    EXPECT_EQ(dim.trigger(MASK_GOTFOCUS), 0);
    // Regaining the focus sets the modulation back to 1 but leaves the decorator in place for the
    // next loss.
    EXPECT_FLOAT_EQ(Hud::getAlphaModulation(item.getTopLayer()), 1.0f);
    EXPECT_EQ(dim.trigger(MASK_LOSTFOCUS), 0);
    EXPECT_EQ(ClColorModulationDecorator::findInstance(item.getTopLayer()), item.getTopLayer())
        << "one decorator, wrapped once";
    // If the second loss had wrapped again, the top layer would hold the first decorator here and
    // not the item.
    EXPECT_EQ(static_cast<ClDecorator*>(item.getTopLayer())->getWrappedComponent(), &item);
}

TEST_F(ClGenericActionTest, AHighlightTintsOnceUntilTheElementIsLeft)
{
    ZooWidget item;
    ClColorModulationDecorator modulation(&item);
    ClHighlightColorAction tint;
    tint.setSubtree(&item);
    const float highlighted = 192.0f / 255.0f;
    EXPECT_EQ(tint.trigger(MASK_HIGHLIGHT), 0);
    EXPECT_FLOAT_EQ(modulation.getModulationAlpha(), highlighted);
    // Puts the alpha back by hand. A repeated highlight that started a new fade would bring it to
    // 192 / 255, about 0.75, and be noticed.
    modulation.setAlphaModulation(1.0f, 0.0f);
    EXPECT_EQ(tint.trigger(MASK_HIGHLIGHT), 0);
    EXPECT_FLOAT_EQ(modulation.getModulationAlpha(), 1.0f) << "still under the pointer: no new fade";
    // Leaving the element passes the mask on and does not touch the alpha, but it arms the action
    // again, so the next highlight tints once more.
    EXPECT_EQ(tint.trigger(MASK_UNHIGHLIGHT), MASK_UNHIGHLIGHT);
    EXPECT_FLOAT_EQ(modulation.getModulationAlpha(), 1.0f);
    EXPECT_EQ(tint.trigger(MASK_HIGHLIGHT), 0);
    EXPECT_FLOAT_EQ(modulation.getModulationAlpha(), highlighted);
}

TEST_F(ClGenericActionTest, AFocusLerpLightsOnHighlightOrFocusAndDimsOnLoss)
{
    ClImageWidget image;
    ClFocusColorLerpAction lerp;
    lerp.setSubtree(&image);
    lerp.setChangeTime(1.0f);
    lerp.setGotFocusColor(ClColor{{250, 200, 150, 255}});
    lerp.setLostFocusColor(ClColor{{10, 20, 30, 40}});
    EXPECT_EQ(lerp.trigger(MASK_HIGHLIGHT), MASK_HIGHLIGHT);
    // The fade runs in a decorator around the image, so the tick has to go to the top layer. One
    // second against a change time of 1 reaches the end colour in a single step.
    image.getTopLayer()->tick(1.0f, 0.0f);
    EXPECT_EQ(image.getColor().mColor, (ClColor{{250, 200, 150, 255}}).mColor);
    EXPECT_EQ(lerp.trigger(MASK_GOTFOCUS), MASK_GOTFOCUS) << "lit already: nothing";
    // A loss is consumed, whereas highlight and got-focus are passed on even when they start the
    // fade.
    EXPECT_EQ(lerp.trigger(MASK_LOSTFOCUS), 0);
    image.getTopLayer()->tick(1.0f, 0.0f);
    EXPECT_EQ(image.getColor().mColor, (ClColor{{10, 20, 30, 40}}).mColor);
}
} // namespace
