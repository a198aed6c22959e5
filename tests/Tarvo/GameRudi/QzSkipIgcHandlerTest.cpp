#include "Tarvo/GameRudi/QzSkipIgcHandler.h"

#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "support/GameHudFixture.h"

namespace
{
using QzSkipIgcHandlerTest = GameHudTest;

// The notice a refused skip shows is the default theme's text of "XA_07",
// placed by its own anchor and known to the HUD as "noskip".
TEST_F(QzSkipIgcHandlerTest, TheNoSkipNoticeIsTheThemesTextKnownAsNoskip)
{
    loadUi({}, {{"XA_07", "Cannot skip yet"}});
    QzSkipIgcHandler::initialize();
    const ClTextWidget* notice = QzHudManagement::getNamedElement<ClTextWidget>(ClHashedString("noskip"));
    ASSERT_NE(notice, nullptr);
    EXPECT_STREQ(notice->getText(), "Cannot skip yet");
    EXPECT_NE(notice->getAnchor(), nullptr);
}
} // namespace
