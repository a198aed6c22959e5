// The in-level HUD from data: the first byte picks the form, the rest is a
// "LevelDB" image whose rows' widget strings build the HUD (0) or a raw widget
// list (1). Every element built is dumped, so the whole tree is walked.
#include <string>
#include <vector>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "fuzz/FuzzTarget.h"
#include "support/DbWriter.h"
#include "support/HudDump.h"

namespace
{
void setUp()
{
    QzFuzz::startMemory();
    QzHudManagement::hostResetElements();
}

// Dumps what each part of the text registered.
void dumpParts(const char* text, bool firstOnly)
{
    char type[ClGameHudElementFactory::scNameCapacity];
    char name[ClGameHudElementFactory::scNameCapacity];
    const HudDump dump;
    for (const char* part = text; part;)
    {
        part = QzGenerateNameStrings(part, type, name, sizeof(type));
        if (*name)
        {
            dump(QzHudManagement::getUntypedNamedElement(ClHashedString(name)));
        }
        if (firstOnly)
        {
            break;
        }
    }
}

void run(const uint8_t* data, size_t size)
{
    // Named elements of the last input are gone with its frame.
    QzHudManagement::hostResetElements();
    if (size == 0)
    {
        return;
    }
    ClGameHudElementFactory& factory = ClGameHudElementFactory::instance();
    if (data[0] == 1)
    {
        const std::string list(reinterpret_cast<const char*>(data + 1), size - 1);
        factory.generateWidgets(list.c_str());
        dumpParts(list.c_str(), false);
        return;
    }
    if (!loadDbImage("LevelDB", std::vector<uint8_t>(data + 1, data + size)))
    {
        ClDB::unload(QzMakeSymbol("LevelDB"));
        return;
    }
    const ClLevelDB& levels = ClLevelDB::instance();
    for (unsigned int i = 0; i <= levels.getLevelCount(); ++i)
    {
        const ClLevelRecord* level = levels.getLevel(i);
        factory.generateWidgets(level);
        for (int w = 0; level && w < level->getNumWidgets(); ++w)
        {
            dumpParts(level->getWidgetString(w), true);
        }
    }
    ClDB::unload(QzMakeSymbol("LevelDB"));
}

std::vector<std::vector<uint8_t>> seeds()
{
    const std::string list = "LetterBoxWidget:letterbox,FadeWidget:fade,,nocolon,CursorWidget:a:b,ShakeoffWidget:shake";
    return {QzFuzz::tagged(0, writeLevelWidgetRows({{"shell", false, {"MainMenuWidget:mainmenu", "FadeWidget:fade,X:y"}},
                                            {"arena", true, {"ArenaSummaryWidget:arena", "DialogWidget:dialog"}}})),
            QzFuzz::tagged(1, std::vector<uint8_t>(list.begin(), list.end()))};
}
} // namespace

TARVO_FUZZ_TARGET(HudWidgets, setUp, run, seeds)
