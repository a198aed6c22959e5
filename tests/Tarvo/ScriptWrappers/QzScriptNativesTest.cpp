/*
 * Compares the natives that the game registers with a golden text list, entry by entry and in
 * order. The golden names go into a script image, the registration runs over it, and an observer
 * turns each binding into a line of the same form as the list. The observer takes the family from
 * the newest call log entry, so the log must be on while the registration runs.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameAssets/ClScriptAsset.h"

namespace
{
struct GoldenNative
{
    std::string mLine; // as the list writes it
    std::string mName;
};

// A file that cannot be opened gives an empty list, which the test refuses before it compares
// anything.
std::vector<GoldenNative> readGolden()
{
    std::vector<GoldenNative> out;
    std::ifstream in(std::string(TARVO_TEST_SOURCE) + "/Tarvo/ScriptWrappers/ScriptNatives.golden");
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
        {
            continue;
        }
        // Only the name is taken out of the five words. The line is kept untouched for the
        // comparison, so its fields must be separated by single spaces, as observe() writes them.
        std::istringstream words(line);
        std::string position, family, inFamily, kind, name;
        words >> position >> family >> inFamily >> kind >> name;
        out.push_back({line, name});
    }
    return out;
}

const char* kindName(ClScriptNativeDef::eKind kind)
{
    switch (kind)
    {
    case ClScriptNativeDef::KIND_LATENT:
        return "latent";
    case ClScriptNativeDef::KIND_ALLOCATOR:
        return "allocator";
    default:
        return "native";
    }
}

// Each bound name, written as the golden list writes it; the family is the
// registration the call log saw last.
std::vector<std::string> sBound;
std::string sFamily;
// Counts from 1 within a run of bindings of the same family.
int sInFamily = 0;

void observe(const char* name, ClScriptNativeDef::eKind kind)
{
    std::string family = QzCallLog::getCount() ? QzCallLog::get(QzCallLog::getCount() - 1) : "";
    // "A::b" becomes "A"; without "::" find gives npos and the whole text stays.
    family = family.substr(0, family.find("::"));
    sInFamily = family == sFamily ? sInFamily + 1 : 1;
    sFamily = family;
    // The size is read before the push, so the first binding gets position 1.
    sBound.push_back(std::to_string(sBound.size() + 1) + " " + family + " " + std::to_string(sInFamily) + " " +
                     kindName(kind) + " " + name);
}

class QzScriptNativesTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        sBound.clear();
        sFamily.clear();
        sInFamily = 0;
        QzCallLog::enable(true);
        QzSetNativeBindObserver(&observe);
    }
    void TearDown() override
    {
        // The observer writes to file-wide state, so it must not stay set for later tests.
        QzSetNativeBindObserver(nullptr);
        QzCallLog::enable(false);
        ScriptTest::TearDown();
    }
};

TEST_F(QzScriptNativesTest, EveryFamilyBindsExactlyItsNamesInOrder)
{
    const std::vector<GoldenNative> golden = readGolden();
    ASSERT_FALSE(golden.empty());
    ScriptImageBuilder b;
    std::vector<std::string> expected;
    for (const GoldenNative& g : golden)
    {
        b.addNative(g.mName);
        expected.push_back(g.mLine);
    }
    b.addObject(b.addClass("T"), "t");
    ASSERT_TRUE(load(b));

    ClScriptAsset::registerScriptWrappers();

    EXPECT_EQ(sBound, expected);
    EXPECT_EQ(logCount("Reregistration"), 0);
    // Every native the image names is bound.
    const uint8_t* natives = reinterpret_cast<const uint8_t*>(mpImage) + b.layout().mNatives;
    // The table has its big-endian count at offset 4 and its entries from offset 8.
    const uint32_t count = QzReadBE32(natives + 4);
    // Also keeps golden[i] in range in the loop below.
    ASSERT_EQ(count, golden.size());
    const auto* entries = reinterpret_cast<const ClScriptNativeEntry*>(natives + 8);
    for (uint32_t i = 0; i < count; ++i)
    {
        EXPECT_NE(entries[i].mSlot.get(), ClScriptNativeEntry::scUnbound) << golden[i].mName;
    }
}

TEST_F(QzScriptNativesTest, RegisteringTwiceKeepsTheFirstBindingsAndWarns)
{
    ScriptImageBuilder b;
    b.addNative("sauPrint");
    b.addNative("sauDelay");
    b.addObject(b.addClass("T"), "t");
    ASSERT_TRUE(load(b));
    ClScriptAsset::registerScriptWrappers();
    ClScriptAsset::registerScriptWrappers();
    // One warning per name: the first registration is silent, the second reports each native once.
    EXPECT_EQ(logCount("Reregistration of the function \"sauPrint\""), 1);
    EXPECT_EQ(logCount("Reregistration of the function \"sauDelay\""), 1);
}
} // namespace
