// Save files: the input is what a read of a "thorn%02d.sav" leaves in the save
// file's 14,336-byte buffer (a shorter file leaves zeros behind). The header is
// checked and listed as the slot screens list it, then a valid save is restored
// into the store over a small definition. Each header also goes through the
// save-slot list as a slot and its row.
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Widgets/ClLoadGameWidget.h"
#include "Tarvo/GameStorage/ClSaveFile.h"
#include "Tarvo/Mode/ClGameModeTransition.h"
#include "fuzz/FuzzTarget.h"
#include "support/SaveFileWriter.h"
#include "support/StoreWriter.h"

namespace
{
using QzLoadGameManagement::ClSaveFile;

void setUp()
{
    QzFuzz::startFileLayer();
    const std::vector<uint8_t> definition = StoreWriter()
                                                .addWord("/Game/SpawnId", 0)
                                                .addWord("/Player/Character", 1)
                                                .addWord("/Story/Chapter", 1)
                                                .addBool("/Story/Door", false)
                                                .build();
    QzFuzz::writeDiscFile("ww/db/store.bin", definition.data(), definition.size());
    ClPersistentStore::initializeAll();
    QzHudManagement::hostResetElements();
}

// The slot screen is built for each input: its memory goes with the input's.
void listSlot(const ClSaveFile& file, bool valid)
{
    QzHudManagement::hostResetElements();
    ClLoadGameWidget* widget =
        ClLoadGameWidget::findInstance(ClGameHudElementFactory::instance().createLoadGameWidget());
    if (!widget || !widget->mpList)
    {
        __builtin_trap();
    }
    widget->mNumSlotsFilled = 0;
    if (valid)
    {
        widget->addSlot("thorn00.sav", file.getCharacter(), file.getSavedMissionAbsoluteSec(), file.getChapter(),
                        file.getQuestsCompletePercentage());
    }
    else
    {
        widget->addInvalidSlot("thorn00.sav");
    }
    widget->finalizeSlots(false);
    for (unsigned int row = 0; row < widget->mpList->getChildCount(); ++row)
    {
        ClSaveListDataSource::instance().fillItem(widget->mpList->getChildByIndex(row), 0);
    }
}

void run(const uint8_t* data, size_t size)
{
    ClSaveFile& file = ClSaveFile::instance();
    QzStorage::ClByteBuffer& buffer = file.beginRead();
    std::memcpy(buffer.mpBuffer, data, std::min<size_t>(size, buffer.mSize));
    const bool valid = file.validate();
    if (valid && file.getPayloadSize() > ClSaveFile::scPayloadSize)
    {
        __builtin_trap(); // a valid save never claims more payload than the buffer holds
    }
    listSlot(file, valid);
    char text[ClSaveFile::scDescriptionSize];
    file.getDescription(text, sizeof(text));
    char level[ClPersistentStore::scLevelNameLength];
    file.getRestoreLevelName(level, sizeof(level));
    if (std::strlen(file.getLevelName()) > 15 || std::strlen(level) >= sizeof(level))
    {
        __builtin_trap();
    }
    if (file.restore() != valid)
    {
        __builtin_trap(); // only a valid save is restored
    }
    ClGameModeTransition::hostReset();
}

std::vector<std::vector<uint8_t>> seeds()
{
    const SaveFileWriter save = SaveFileWriter()
                                    .record(uint32_t(QzMakeSymbol("/Story/Chapter")), 3)
                                    .record(uint32_t(QzMakeSymbol("/Story/Door")), 1)
                                    .record(0xDEADBEEF, 9)
                                    .level("ForestPathOfTheLongNames")
                                    .spawnId(4)
                                    .times(10.0f, 3599.6f)
                                    .quests(40);
    return {
        save.write(),
        SaveFileWriter().fullPayload().write(),
        SaveFileWriter::empty(),
        SaveFileWriter::damaged(),
        SaveFileWriter(save).checksumOffset(1).write(),
        SaveFileWriter().fullPayload().payloadSize(14273).write(),
        // Listed as damaged, or with a play time no clock shows.
        SaveFileWriter(save).character(5).write(),
        SaveFileWriter(save).chapter(9).write(),
        SaveFileWriter(save).times(10.0f, std::numeric_limits<float>::quiet_NaN()).write(),
        SaveFileWriter(save).times(10.0f, 3.0e38f).write(),
    };
}
} // namespace

TARVO_FUZZ_TARGET(SaveFile, setUp, run, seeds)
