/*
 * Feeds single control presses to the movie skip check and reads back whether a skip was
 * requested. The movie, its skippable flag and the request are shared static state, so they are
 * reset around the test and before each table row.
 */
#include "Tarvo/Mode/ClGameModeTransition.h"

#include <gtest/gtest.h>

#include "QzEngine/EngineHID/ClControlState.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"

namespace
{
// No players: every state counts as a person's.
class ClGameModeTransitionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QzPlayerManagement::hostReset();
        ClGameModeTransition::hostReset();
    }
    void TearDown() override { ClGameModeTransition::hostReset(); }
};

TEST_F(ClGameModeTransitionTest, ASkipControlSkipsOnlyASkippableMovie)
{
    struct Case
    {
        const char* mWhat;
        const char* mMovie;
        bool mSkippable;
        const char* mControl;
        bool mSkip;
    } const cases[] = {
        {"the movie control", "bexa", true, "PLAYER_SKIP_FMV", true},
        {"the cinematic control", "bexa", true, "PLAYER_SKIP_IGC", true},
        {"another control", "bexa", true, "PLAYER_JUMP", false},
        {"a movie that may not be skipped", "bexa", false, "PLAYER_SKIP_FMV", false},
        {"no movie", "", true, "PLAYER_SKIP_FMV", false},
    };
    for (const Case& c : cases)
    {
        ClGameModeTransition::hostReset();
        ClGameModeTransition::setMovie(c.mMovie, c.mSkippable);
        // A fresh state per row holds just that row's control, so a press from an earlier row
        // cannot raise the request.
        ClControlState state(0);
        state.updateValue(QzMakeSymbol(c.mControl), true);
        QzCheckForSkip(state);
        EXPECT_EQ(ClGameModeTransition::skipRequested(), c.mSkip) << c.mWhat;
    }
    // This runs on what the last row left behind, an empty movie name, so a row with a movie added
    // after it would change what is checked here.
    ClGameModeTransition mode;
    EXPECT_TRUE(mode.validateHomeButtonPress()) << "no movie plays: the HOME menu may open";
}
} // namespace
