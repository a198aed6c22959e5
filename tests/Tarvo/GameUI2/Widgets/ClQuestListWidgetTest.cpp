/*
 * Builds the quest list through the widget factory, checks its size, its single image child and
 * the tint, then puts it on screen through the HUD and sends it input masks. Whether the list is
 * open is read from its top layer, which has a parent while it is active and none once it is
 * closed.
 */
#include "Tarvo/GameUI2/Widgets/ClQuestListWidget.h"

#include <gtest/gtest.h>

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "support/GameHudFixture.h"

namespace
{
using Hud = QzHudManagement;
using ClQuestListWidgetTest = GameHudTest;

// A centred frame round a green-tinted image; back on the image closes it.
TEST_F(ClQuestListWidgetTest, ShowsItsTintedImageUntilBack)
{
    ClQuestListWidget* const list =
        QzWidgetBuild::widget<ClQuestListWidget>(QzWidgetBuild::elements().createQuestListWidget());
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getWidth(), 0.8f);
    EXPECT_FLOAT_EQ(list->getHeight(), 0.8f);
    ASSERT_EQ(list->getChildCount(), 1u);
    const ClImageWidget* const image = ClImageWidget::findInstance(list->getChildByIndex(0));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(image->getColor().mColor, ClQuestListWidget::scTint.mColor);
    // Activation goes by name, so the layer has to be registered first.
    ASSERT_TRUE(Hud::registerNamedElement("questlist", list->getTopLayer(), Hud::eManager0));
    ASSERT_TRUE(Hud::activateElementSubtree("questlist", Hud::PRIORITY_MENU));
    ASSERT_NE(list->getTopLayer()->getParent(), nullptr);
    // Select goes before back: once back has detached the layer, a select could no longer show
    // that it leaves the list open.
    ClTriggerDecorator::triggerElement(list->getChildByIndex(0)->getTopLayer(), MASK_SELECT);
    EXPECT_NE(list->getTopLayer()->getParent(), nullptr) << "only back closes it";
    ClTriggerDecorator::triggerElement(list->getChildByIndex(0)->getTopLayer(), MASK_BACK);
    EXPECT_EQ(list->getTopLayer()->getParent(), nullptr);
}
} // namespace
