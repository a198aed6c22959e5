/*
 * Binds AI constant tables written to a test disc and looks them up by name, symbol and id, before
 * binding, while bound and after staticTerminate. The second test follows a ClAiConstantId, which
 * keeps the first id it finds in a bound table until terminate, even when another table is bound
 * in between.
 */
#include <gtest/gtest.h>

#include <string>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/Assets/ClAiConstantsAsset.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/AI/AiConstantsOnDisc.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"

namespace
{
using C = ClAiConstants;

class ClAiConstantsTest : public DiscTest
{
protected:
    void TearDown() override
    {
        // The tables came from the disc, so they are unloaded while the disc fixture is still up.
        mTables.unload();
        DiscTest::TearDown();
    }

    AiConstantsOnDisc mTables;
};

TEST_F(ClAiConstantsTest, TablesBindFromTheirCollectionsAndAnswerByNameIdAndHash)
{
    AiConstantsWriter w;
    // An entry without a number follows on from the one before, so INP_C is 8 after INP_B's 7. The
    // negative id reads back as 0.
    w.add(C::eInputs, "INP_A").add(C::eInputs, "INP_B", 7).add(C::eInputs, "INP_C").add(C::eInputs, "INP_NEG", -1);
    w.add(C::eProjectileTypes, "PROJECTILE_GOBSTONE", 2);
    mTables.load(w, mDisc);

    // Every table but the two written is missing, and says so.
    for (int t = 0; t < C::eTypeCount; ++t)
    {
        const auto type = static_cast<C::eType>(t);
        const bool written = type == C::eInputs || type == C::eProjectileTypes;
        EXPECT_EQ(C::isBound(type), written) << t;
        const std::string line =
            std::string("{rERROR:} Unable to find asset for ") + C::getContainerName(type) + " constants!";
        EXPECT_EQ(logCount(line), written ? 0 : 1) << line;
    }
    EXPECT_STREQ(C::getContainerName(C::eAnimations), "animId");
    EXPECT_STREQ(C::getContainerName(C::eProjectileTypes), "projectile_types");

    struct Case
    {
        const char* mpName;
        // A result of 0 does not tell a missing name from a real entry: INP_A has the id 0 too.
        int mId;
    } const cases[] = {{"INP_A", 0}, {"INP_B", 7}, {"INP_C", 8}, {"INP_NEG", 0}, {"INP_ABSENT", 0}, {nullptr, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(C::stringToId(C::eInputs, c.mpName), c.mId) << (c.mpName ? c.mpName : "null");
        if (c.mpName)
        {
            EXPECT_EQ(C::symbolToId(C::eInputs, QzMakeSymbol(c.mpName)), c.mId) << c.mpName;
        }
    }
    EXPECT_EQ(C::getMaxId(C::eInputs), 8);
    EXPECT_STREQ(C::idToString(C::eInputs, 7), "INP_B");
    EXPECT_STREQ(C::idToString(C::eInputs, 3), "NOT_FOUND!");
    EXPECT_EQ(C::idToSymbol(C::eInputs, 8), QzMakeSymbol("INP_C"));
    EXPECT_EQ(C::idToSymbol(C::eInputs, 3), SYMBOL_NULL);
    EXPECT_EQ(C::stringToId(C::eProjectileTypes, "PROJECTILE_GOBSTONE"), 2);

    // Unbound tables answer their unbound values; so does everything after terminate.
    EXPECT_EQ(C::idToString(C::eMoods, 0), nullptr);
    EXPECT_EQ(C::getMaxId(C::eMoods), 0);
    C::staticTerminate();
    EXPECT_EQ(C::stringToId(C::eInputs, "INP_B"), 0);
    EXPECT_EQ(C::idToString(C::eInputs, 7), nullptr);
    EXPECT_EQ(C::idToSymbol(C::eInputs, 7), SYMBOL_NULL);
    EXPECT_EQ(C::getMaxId(C::eInputs), 0);
}

TEST_F(ClAiConstantsTest, KeptIdsLastUntilTerminateAndARebindingThatMovesOneIsLogged)
{
    AiConstantsWriter w;
    w.add(C::eInputs, "INP_A").add(C::eInputs, "INP_B").add(C::eInputs, "COUNT");
    AiConstantsWriter moved;
    // The same names with the first two swapped: INP_B has id 1 in the first table and 0 in this
    // one.
    moved.add(C::eInputs, "INP_B").add(C::eInputs, "INP_A").add(C::eInputs, "COUNT");
    WadWriter wad;
    AssetMapWriter map;
    wad.add("moved", "AiConstants", moved.text(C::eInputs));
    map.addCollection("moved", "AiConstants", {{"ai_constants", "moved"}});

    // Looked up while unbound: 0, not kept.
    ClAiConstantId b{C::eInputs, "INP_B"};
    EXPECT_EQ(b.get(), 0);
    mTables.load(w, mDisc, wad, map);
    EXPECT_EQ(b.get(), 1);

    // A rebinding keeps the id it has and says it moved.
    const auto* other = QzAssetRepository::getAssetCollection("moved")->getAsset<ClAiConstantsAsset>("ai_constants");
    ASSERT_NE(other, nullptr);
    // Empties the log, so the count below covers the rebinding alone.
    ClDevConsole::reset();
    C::manualInitialize(C::eInputs, other);
    // The kept id and the table now disagree, 1 against 0, which is the reason for the log line.
    EXPECT_EQ(b.get(), 1);
    EXPECT_EQ(logCount("INP_B"), 1);
    EXPECT_EQ(C::stringToId(C::eInputs, "INP_B"), 0);

    // Terminate drops it: the next level's table gives the id again.
    C::staticTerminate();
    C::manualInitialize(C::eInputs, other);
    EXPECT_EQ(b.get(), 0);
    // Binds the first table again, where INP_B is 1, but the id was already kept as 0 since the
    // last terminate.
    C::staticInitialize();
    EXPECT_EQ(b.get(), 0);
}
} // namespace
