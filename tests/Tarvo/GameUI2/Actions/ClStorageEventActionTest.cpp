/*
 * Checks which input bits a storage event action consumes and how a string input widget limits its
 * text. Both are used directly, without a HUD or storage.
 */
#include "Tarvo/GameUI2/Actions/ClStorageEventAction.h"

#include <gtest/gtest.h>

#include <string>

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "Tarvo/GameUI2/Widgets/ClStringInputWidget.h"

namespace
{
TEST(ClStorageEventAction, ConsumesOnlyItsMask)
{
    ClStorageEventAction action;
    EXPECT_EQ(action.mMask, unsigned(MASK_SELECT));
    EXPECT_EQ(action.mEvent, ClStorageEventAction::E_NOP);
    struct Case
    {
        unsigned int mMask;
        int mBits;
        int mLeft;
    } const cases[] = {
        {MASK_BACK, MASK_SELECT, MASK_SELECT},
        {MASK_BACK, MASK_BACK, 0},
        {MASK_SELECT, MASK_SELECT | MASK_BACK, MASK_BACK},
    };
    for (const Case& c : cases)
    {
        action.setMask(c.mMask);
        EXPECT_EQ(action.trigger(c.mBits), c.mLeft) << c.mMask << " " << c.mBits;
    }
    EXPECT_EQ(ClStorageEventAction::findInstance(&action), &action);
    EXPECT_EQ(ClStorageEventAction::findInstance(nullptr), nullptr);
}

TEST(ClStringInputWidget, KeepsAtMost255Bytes)
{
    ClStringInputWidget widget;
    EXPECT_STREQ(widget.getString(), "");
    widget.setString(std::string(300, 'x').c_str());
    // Of 300 characters the first 255 are kept.
    EXPECT_EQ(std::string(widget.getString()), std::string(255, 'x'));
    // Null clears the earlier text.
    widget.setString(nullptr);
    EXPECT_STREQ(widget.getString(), "");
}
} // namespace
