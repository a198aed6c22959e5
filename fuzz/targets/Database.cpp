// Game database images ("DBDB"): the first byte picks the table (see
// scaTables), the rest is its image, loaded into console memory
// as a wad holds it. Every lookup is then asked, and the image is unloaded and
// loaded again, so arrays relocated by the first load are read a second time.
#include <algorithm>
#include <cstring>
#include <vector>

#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/DB/ClCameraDB.h"
#include "Tarvo/DB/ClConfigDB.h"
#include "Tarvo/DB/ClConversationDB.h"
#include "Tarvo/DB/ClGuideLayoutDB.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/DB/ClLorebookDB.h"
#include "Tarvo/DB/ClLorebookDataSource.h"
#include "Tarvo/DB/ClQuestDB.h"
#include "Tarvo/DB/ClTaskDB.h"
#include "Tarvo/DB/ClTextStyleDB.h"
#include "Tarvo/GameQuest/ClQuest.h"
#include "fuzz/FuzzTarget.h"
#include "support/DbWriter.h"

namespace
{
using Value = DbWriter::Value;

const char* const scaTables[] = {"ConfigDB", "LevelDB", "CameraDB",       "TextStyleDB", "ItemDB",
                                 "TaskDB",   "QuestDB", "ConversationDB", "LorebookDB",  "GuideLayoutDB"};
constexpr unsigned int scTableCount = sizeof(scaTables) / sizeof(scaTables[0]);
const char* const scaNames[] = {"default", "shell", "forest", "a", "", "levels/shell.wld"};

void ask()
{
    const ClConfigDB& config = ClConfigDB::instance();
    for (const char* name : scaNames)
    {
        if (const ClConfigRecord* record = config.getConfigRecord(name))
        {
            float red, green, blue;
            record->getModulations(red, green, blue);
        }
        ClCameraDB::instance().getRecordByName(name);
        QzTextStyleManagement::getByName(name);
        if (const ClItemRecord* item = ClItemDB::instance().getItemRecord(name))
        {
            item->getOffset();
            item->getScale();
            item->getUp();
            item->getOrientation();
            item->getCountStoreName(name);
        }
    }
    // Tasks read the store and the items; the quests link the tasks.
    ClTaskDB& tasks = ClTaskDB::instance();
    for (uint32_t i = 0; i < tasks.getRowCount() && i < 64; ++i)
    {
        ClTaskRecord* task = tasks.getRecord(tasks.getRow(i)->mTaskID);
        task->updateTask();
        task->updateTask();
    }
    ClQuest* quests = nullptr;
    ClQuestDB::instance().postLoad(&quests);
    for (int i = 0; quests && i < 64; quests = quests->mpNext, ++i)
    {
        const ClQuestRecord& quest = *quests->mpQuestData;
        for (uint32_t t = 0; t < quest.getNumTasks(); ++t)
        {
            if (ClTaskRecord* task = quest.getTaskRecordMap().mpData[t])
            {
                task->updateTask();
            }
        }
    }
    const ClConversationDB& conversations = ClConversationDB::instance();
    for (uint32_t i = 0; i < conversations.getRecordCount() && i < 64; ++i)
    {
        const ClConversationRecord* node = conversations.getRecordByIndex(int(i));
        for (const ClDB::ClArray<const char*>* list : {node->mapStrings, node->mapPStoreTags})
        {
            for (uint32_t e = 0; list && e < list->getCount() && e < 8; ++e)
            {
                if (const char* text = list->get(e))
                {
                    volatile size_t length = std::strlen(text);
                    (void)length;
                }
            }
        }
        if (node->mapAudioCues && node->mapAudioCues->getCount())
        {
            volatile int cue = node->mapAudioCues->get(0);
            (void)cue;
        }
        conversations.getRecordByID(unsigned(node->mNextID));
    }
    const ClLevelDB& levels = ClLevelDB::instance();
    for (unsigned int i = 0; i <= levels.getLevelCount() && i < 64; ++i)
    {
        const ClLevelRecord* level = levels.getLevel(i);
        for (int w = -1; level && w <= level->getNumWidgets() && w < 64; ++w)
        {
            if (const char* widget = level->getWidgetString(w))
            {
                volatile size_t length = std::strlen(widget);
                (void)length;
            }
        }
        if (level && level->getFilename())
        {
            levels.getLevel(level->getFilename());
        }
    }
    levels.getVisibleLevel(levels.getVisibleLevelCount());

    const ClLorebookDB& lorebook = ClLorebookDB::instance();
    for (unsigned int i = 0; i <= lorebook.getRecordCount() && i < 64; ++i)
    {
        const ClLorebookRecord* page = lorebook.getRecordByIndex(i);
        for (int image = -1; page && image <= ClLorebookRecord::scMaxPieces + 1; ++image)
        {
            page->isImageVisible(image);
        }
        if (page)
        {
            page->isPageVisible();
            page->isNoteVisible();
            ClGuideLayoutDB::instance().getRecord(page->getLayoutName());
        }
    }
    ClLorebookDataSource& source = ClLorebookDataSource::instance();
    source.initialize();
    source.setNextVisiblePage();
    source.getTotal();
    const ClGuideLayoutDB& layouts = ClGuideLayoutDB::instance();
    for (const char* name : scaNames)
    {
        if (const ClGuideLayoutRecord* layout = layouts.getRecord(name))
        {
            for (int n = -1; n <= layout->getNumImages(); ++n)
            {
                layout->getImageDataByNum(char(n));
            }
            layout->getTitlePosition();
        }
    }
}

void setUp()
{
    QzFuzz::startMemory();
}

void run(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
    {
        return;
    }
    const SYMBOL table = QzMakeSymbol(scaTables[data[0] % scTableCount]);
    const uint32_t imageSize = uint32_t(size - 1);
    uint8_t* image = static_cast<uint8_t*>(ClMemory::allocate(imageSize ? imageSize : 1, 32));
    if (!image)
    {
        return;
    }
    std::memcpy(image, data + 1, imageSize);
    for (int pass = 0; pass < 2; ++pass)
    {
        if (ClDB::load(table, image, imageSize, ClMemory::getAllocator()))
        {
            ask();
        }
        ClDB::unload(table);
    }
}

std::vector<uint8_t> seed(uint8_t table, const std::vector<uint8_t>& image)
{
    std::vector<uint8_t> input(image.size() + 1);
    input[0] = table;
    std::copy(image.begin(), image.end(), input.begin() + 1);
    return input;
}

std::vector<std::vector<uint8_t>> seeds()
{
    DbWriter levels;
    const int menu = levels.share(Value::strings({"pause", "map"}));
    levels.row()
        .setString("LEVEL", "default")
        .setBool("IS_VISIBLE", true)
        .set("MENU_LIST", Value::shared(menu))
        .row()
        .setString("LEVEL", "shell")
        .set("ALLOWED_POWERS", Value::ints({1, 0, 1}))
        .set("MENU_LIST", Value::shared(menu))
        .row()
        .setString("LEVEL", "forest")
        .setBool("INDOOR", true);
    return {
        seed(0, DbWriter()
                    .row()
                    .setString("NAME", "default")
                    .setInt("TICK_ATTRIBS", 250)
                    .setFloat("COLOR_MODULATION_MULTIPLIER_RED", 0.5f)
                    .setFloat("COLOR_MODULATION_MULTIPLIER_RED_2", 0.7f)
                    .row()
                    .setString("NAME", "a")
                    .setString("INTROFMV", "intro")
                    .write()),
        seed(1, levels.write()),
        seed(2, DbWriter()
                    .row()
                    .setString("NAME", "default")
                    .setString("COMPONENT0", "CameraSettings")
                    .setInt("RELATIVEPOSITION_ATTACH_TO_BONE", 2)
                    .write()),
        seed(3, DbWriter()
                    .row()
                    .setString("NAME", "default")
                    .setString("FONT", "body")
                    .setInt("COLOR_G", 10)
                    .setFloat("SCALE", 2.0f)
                    .write()),
        seed(4, DbWriter()
                    .row()
                    .setString("NAME", "a")
                    .setString("COUNT_STORE_NAME", "GOBLINTEETHPLACEHOLDER")
                    .set("VECTOR_OFFSET", Value::floats({1, 2}))
                    .set("VECTOR_ORIENT", Value::floats({90, 0, 45}))
                    .setString("PROP_ASSET", "prop")
                    .write()),
        seed(5, DbWriter()
                    .row()
                    .setInt("TASK_ID", 1)
                    .setString("TASK_COMPLETE_PSTORE", "/Q/Count")
                    .setInt("TASK_COMPLETE_COUNT", 3)
                    .setString("TASK_CLUE_ITEM", "a")
                    .row()
                    .setInt("TASK_ID", 2)
                    .setString("TASK_UNLOCKED_ITEM", "a")
                    .setString("ICON_NAME", "icon")
                    .write()),
        seed(6, DbWriter()
                    .row()
                    .setString("NAME", "default")
                    .set("TASK_IDS", Value::ints({1, 2}))
                    .set("UNLOCKS", Value::strings({"forest"}))
                    .setString("UNLOCKED_BY", "/Q/Open")
                    .row()
                    .setString("NAME", "forest")
                    .write()),
        seed(7, DbWriter()
                    .row()
                    .setInt("ID", 1)
                    .setInt("NEXT", 2)
                    .setString("STRING", "hello")
                    .set("STRING_MAP", Value::strings({"a", "b"}))
                    .set("AUDIO_MAP", Value::ints({3}))
                    .row()
                    .setInt("ID", 2)
                    .set("PSTORE_TAGS", Value::strings({"/Q/Open"}))
                    .write()),
        seed(8, DbWriter()
                    .row()
                    .setString("NAME", "shell")
                    .setString("LAYOUT", "a ")
                    .setString("PAGE_PSTORE", "/Story/Chapter")
                    .setInt("SUBTEXTURES", 1)
                    .setInt("IMAGE_SUBITEMS", 2)
                    .setString("IMAGE_ITEM1", "a")
                    .setString("IMAGE_ITEM2", "Feather")
                    .write()),
        seed(9, DbWriter()
                    .row()
                    .setString("LAYOUT", "a")
                    .set("FIELDUV", Value::floats({0, 0, 1, 1, 0, 0, 0.5f, 0.5f}))
                    .set("FIELD1", Value::floats({1, 2, 3, 4, 255, 128, 0, 9, 9, 9, 9, 9, 9, 9, 1}))
                    .set("TITLEPARAMS", Value::floats({10, 20}))
                    .write()),
    };
}
} // namespace

TARVO_FUZZ_TARGET(Database, setUp, run, seeds)
