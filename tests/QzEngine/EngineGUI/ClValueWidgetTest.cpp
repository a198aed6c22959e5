/*
 * Drives the HUD's checkbox, slider and text selector through the actions that turn input masks
 * into changes, then checks the widget's state and the value written. The checkbox and the slider
 * write to a Held value, while the cycle action writes to the persistent store. Named elements,
 * cursors, the store and the current controller port are global, so the fixture clears them to
 * keep tests independent.
 */
#include <gtest/gtest.h>

#include <deque>

#include "QzEngine/EngineGUI/Actions/ClValueActions.h"
#include "QzEngine/EngineGUI/ClControlledProfileValue.h"
#include "QzEngine/EngineGUI/ClHudInputManager.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClCheckboxWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClSliderWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextSelectorWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "support/HudZoo.h"
#include "support/MachineFixtures.h"
#include "support/StoreWriter.h"

namespace
{
using Hud = QzHudManagement;

// Keeps the value in a public member, so a test can seed it and read what a widget wrote without a
// call through the interface.
template <typename T> class Held final : public InControlledValue<T>
{
public:
    T get() const override { return mValue; }
    void set(const T& value) override { mValue = value; }
    T mValue{};
};

// A 640 x 480 display, fresh managers, no cursor.
class ClValueWidgetTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        Hud::hostResetElements();
        ClCursorWidget::hostReset();
        ClPersistentStore::hostReset();
    }
    void TearDown() override
    {
        ClPersistentStore::hostReset();
        ClCursorWidget::hostReset();
        Hud::hostResetElements();
        // Undoes the port 0 that the drag test selects, since the manager outlives the fixture.
        ClHudInputManager::instance().setCurrentControllerPort(-1);
        DiscTest::TearDown();
    }
    DisplaySize mDisplay{640.0f, 480.0f};
};

TEST_F(ClValueWidgetTest, ACheckboxShowsTheChildOfItsStateAndWrapsBothWays)
{
    ClCheckboxWidget box;
    Held<int> value;
    value.mValue = 2;
    box.setControlledValue(&value);
    std::deque<ZooWidget> states(3);
    for (ZooWidget& state : states)
    {
        box.addChild(&state, nullptr);
    }
    // The seeded value and the three children have to be in place by now: the box is expected to
    // come up in state 2 with only that child shown.
    box.activate();
    EXPECT_EQ(box.getChecked(), 2);
    EXPECT_TRUE(states[2].isVisible());
    EXPECT_FALSE(states[0].isVisible());
    ClCheckboxDefaultAction action;
    action.setCheckbox(&box);
    action.setMasks(MASK_NEXT_VALUE, MASK_PREV_VALUE, 0);
    // Three children give states 0 to 2, so a step forward from 2 wraps to 0. The bit that was
    // used is removed from the answer and MASK_BACK is passed on.
    EXPECT_EQ(action.trigger(MASK_NEXT_VALUE | MASK_BACK), MASK_BACK);
    EXPECT_EQ(box.getChecked(), 0);
    EXPECT_EQ(value.mValue, 0);
    EXPECT_TRUE(states[0].isVisible());
    action.trigger(MASK_PREV_VALUE);
    EXPECT_EQ(box.getChecked(), 2);

    ClCheckboxWidget empty;
    ClCheckboxDefaultAction none;
    none.setCheckbox(&empty);
    EXPECT_EQ(none.trigger(MASK_SELECT), MASK_SELECT) << "no children: no change";
}

TEST_F(ClValueWidgetTest, ASliderStepsBetweenItsEndsAndWritesTheStepsValue)
{
    ClSliderWidget slider;
    Held<float> value;
    slider.setControlledValue(&value);
    // With ten steps from 0 to 1, 0.34 is 3.4 steps and snaps to step 3. setValue() then writes
    // the step's 0.3, not the 0.34 that was given.
    slider.setSlider(0.34f);
    EXPECT_EQ(slider.getStep(), 3);
    slider.setValue();
    EXPECT_FLOAT_EQ(value.mValue, 0.3f);
    // Twelve calls are more than the ten steps, so the slider has to stop at its end; unlike the
    // checkbox it does not wrap.
    for (int i = 0; i < 12; ++i)
    {
        slider.increase();
    }
    EXPECT_EQ(slider.getStep(), 10);
    for (int i = 0; i < 12; ++i)
    {
        slider.decrease();
    }
    EXPECT_EQ(slider.getStep(), 0);

    // Equal ends or no steps would divide by zero: step 0 and the low end.
    struct Case
    {
        float mLow, mHigh;
        char mIncrements;
    } const cases[] = {{0.5f, 0.5f, 10}, {0.0f, 1.0f, 0}};
    for (const Case& c : cases)
    {
        ClSliderWidget odd;
        odd.setControlledValue(&value);
        odd.setRange(c.mLow, c.mHigh);
        odd.setIncrements(c.mIncrements);
        odd.setSlider(0.7f);
        EXPECT_EQ(odd.getStep(), 0);
        // No setValue() here: the tick alone must bring the held value to the low end, 0.5 in the
        // first case and 0 in the second.
        odd.tick(0.0f, 0.0f);
        EXPECT_FLOAT_EQ(value.mValue, c.mLow);
    }
}

TEST_F(ClValueWidgetTest, ThePointerDragsTheKnobPastATrembleAndJumpsOnTheTrack)
{
    ClCursorWidget cursor;
    // The cursor gets its name first, then that name is registered as a cursor, and port 0 is made
    // current so that the action reads this pointer.
    ASSERT_TRUE(Hud::registerNamedElement("cursor1", &cursor, Hud::eManager0));
    ASSERT_TRUE(ClCursorWidget::registerCursorWidget("cursor1", 0, nullptr, 0));
    ClHudInputManager::instance().setCurrentControllerPort(0);
    ClHighlightData& pointer = cursor.getHighlightData();

    ClSliderWidget slider;
    slider.setHeight(0.1f);
    ZooWidget knob;
    knob.setWidth(0.05f);
    slider.setSliderKnobWidget(&knob);
    slider.setSlider(0.0f);
    slider.tick(0.0f, 0.0f);
    ClSliderDefaultAction action;
    action.setSlider(&slider);

    // On the track, not the knob: the slider jumps there.
    const float y = slider.getResolvedYPos() + 1.0f;
    // 480 of 640 pixels is 0.75 of the track, between steps 7 and 8, and the slider lands on 8.
    pointer.setLastPosition(480.0f, y);
    // The action reacts to the drag start but leaves the bit in its answer.
    EXPECT_EQ(action.trigger(MASK_DRAG_START), MASK_DRAG_START);
    EXPECT_FALSE(action.isDragging());
    EXPECT_EQ(slider.getStep(), 8) << "three quarters of 640 pixels";
    // Lets the knob follow to step 8, because the next grab is aimed at the knob's resolved
    // position.
    slider.tick(0.0f, 0.0f);

    pointer.setLastPosition(knob.getResolvedXPos() + 2.0f, y);
    action.trigger(MASK_DRAG_START);
    ASSERT_TRUE(action.isDragging());
    const float start = pointer.getLastX();
    pointer.setLastPosition(start - 2.0f, y);
    // An empty mask is enough while dragging: the action follows the pointer until a drag end
    // arrives.
    action.trigger(0);
    EXPECT_EQ(slider.getStep(), 8) << "a 2 pixel move";
    // Measured from where the drag began. 64 pixels are a tenth of 640, one step, so 8 becomes 7.
    pointer.setLastPosition(start - 64.0f, y);
    action.trigger(0);
    EXPECT_EQ(slider.getStep(), 7);
    action.trigger(MASK_DRAG_END);
    EXPECT_FALSE(action.isDragging());
}

TEST_F(ClValueWidgetTest, ACycleAndStoreWritesTheEntryCountedFromOne)
{
    // The key must be in the file before initializeAll() runs, or the index lookup below would
    // find nothing.
    mDisc.addFile("ww/db/store.bin", StoreWriter().addWord("/Options/Difficulty", 0).build());
    ClPersistentStore::initializeAll();
    ClTextSelectorWidget selector;
    selector.setNumEntries(3);
    for (unsigned int i = 0; i < 3; ++i)
    {
        selector.setStringEntry(i, ClUtf8Ptr("entry"));
    }
    ClCycleValueWriteStoreAction action;
    EXPECT_EQ(action.trigger(MASK_NEXT_VALUE), MASK_NEXT_VALUE) << "no selector";
    action.setWidget(&selector);
    // The null must not detach the selector: the steps below still wrap at its three entries.
    action.setWidget(nullptr);
    action.setKeyTag("/Options/Difficulty");
    action.setBaseOneIndexed(true);
    const int index = ClPersistentStore::getIndex(ClPersistentStore::getHash("/Options/Difficulty"));
    ASSERT_NE(index, -1);
    struct Step
    {
        int mMask;
        // The selector starts at entry 0. Next moves to entry 1 and stores 2, previous returns to
        // 0 and stores 1, and another previous wraps to entry 2 and stores 3.
        unsigned int mStored;
    } const steps[] = {{MASK_NEXT_VALUE, 2}, {MASK_PREV_VALUE, 1}, {MASK_PREV_VALUE, 3}};
    for (const Step& s : steps)
    {
        // Unlike the checkbox action, this one hands the mask back whole even when it changed the
        // value.
        EXPECT_EQ(action.trigger(s.mMask), s.mMask);
        EXPECT_EQ(ClPersistentStore::sCurrentStore.getRawData(index), s.mStored);
    }
}
} // namespace
