/*
 * Turns a chapter number into a state file, a level and a movie. On select, trigger() reads the
 * file into the current store, lets the player load from it, copies it to the respawn store, and
 * then signals the level change with the spawn id found in the store.
 */
#include "Tarvo/GameUI2/Actions/ClLoadChapterAction.h"

#include <cstdio>

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/Mode/ClGameModeTransition.h"

namespace
{
const ClLoadChapterAction::ClChapter scaChapters[] = {
    {0x1, "MansionD", "nf01"}, {0x2, "MansionD", "nf02"}, {0x3, "MansionD", "nf03"}, {0x4, "GroundsD", "nf04"},
    {0x5, "NettleWp", "nf05"}, {0x6, "GoblCamp", "nf06"}, {0x7, "MnAttack", "nf07"}, {0x8, "GroundsD", "nf08"},
    {0x2b, "GroundsD", ""},    {0x3a, "GoblCamp", ""},    {0x3b, "GoblCamp", ""},    {0x3c, "GroundsD", ""},
};
} // namespace

void ClLoadChapterAction::formatFilename(unsigned int chapter, char (&out)[scFilenameSize])
{
    // Both spellings give eight characters before the extension: 0x5 has no high digit and becomes
    // "Chapter5", while 0x3a & 0xF0 is 0x30 and gives "Chaptr3a".
    std::snprintf(out, sizeof(out), "%s%x.str", (chapter & 0xF0) ? "Chaptr" : "Chapter", chapter);
}

ClLoadChapterAction::ClChapter ClLoadChapterAction::lookUp(unsigned int chapter)
{
    for (const ClChapter& row : scaChapters)
    {
        if (row.mChapter == chapter)
        {
            return row;
        }
    }
    return {chapter, "MansionD", ""};
}

int ClLoadChapterAction::trigger(int mask)
{
    if (mChapter == 0 || (mask & MASK_SELECT) == 0)
    {
        return mask;
    }
    char name[scFilenameSize];
    formatFilename(mChapter, name);
    ClDevConsole::printf("ClLoadChapterAction: Read {o%s}\n", name);
    ClPersistentStore& store = ClPersistentStore::sCurrentStore;
    store.initialize();
    store.ReadFromFile(name);
    ClCharacterObj* const character = ClCharacterManager::getFirstHumanControlledCharacter();
    // The kind check must come before the cast, as the controlled character need not be a player
    // object.
    if (character && character->isKindOf(&ClPlayerObj::msRTTI))
    {
        static_cast<ClPlayerObj*>(character)->loadState();
    }
    // Copied only after the file has been read, so the respawn store receives the chapter's state
    // and not the previous one.
    ClPersistentStore::sRespawnStore.copy(store);
    const ClChapter chapter = lookUp(mChapter);
    ClGameModeTransition::setMovie(chapter.mpMovie, true);
    const int index = ClPersistentStore::getIndex(QzMakeSymbol("/Game/SpawnId"));
    const int* const spawn = index >= 0 ? store.getIntData(index) : nullptr;
    // A store without a spawn id starts at 0. Only the low byte is passed on, so 0x102 would
    // arrive as 2.
    ClGameModeTransition::signalLevelChange(chapter.mpLevel, spawn ? static_cast<char>(*spawn & 0xFF) : 0);
    return mask & ~MASK_SELECT;
}
