// Game database images ("DBDB"): the first byte picks the table (see
// scaTables), the rest is its image, loaded into console memory
// as a wad holds it. Every lookup is then asked, and the image is unloaded and
// loaded again, so arrays relocated by the first load are read a second time.
#include <algorithm>
#include <cstring>
#include <vector>

#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzEngine/Audio/ClAudio.h"
#include "Tarvo/DB/ClAdaptiveMusicDB.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClAudioDuckingDB.h"
#include "Tarvo/DB/ClAudioHookDB.h"
#include "Tarvo/DB/ClAutoTraverseDB.h"
#include "Tarvo/DB/ClCameraDB.h"
#include "Tarvo/DB/ClCharacterMoveDB.h"
#include "Tarvo/DB/ClDifficultyDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClLinkedAnimDB.h"
#include "Tarvo/DB/ClPickupDB.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/DB/ClPropDB.h"
#include "Tarvo/DB/ClSoundBankDB.h"
#include "Tarvo/DB/ClSpriteCaptureDB.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/DB/ClSpriteMotionDB.h"
#include "Tarvo/DB/ClSpritePowerDB.h"
#include "Tarvo/DB/ClVoiceLogicDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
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
#include "Tarvo/GameUI2/ClDialogWidget.h"
#include "fuzz/FuzzTarget.h"
#include "support/DbWriter.h"

namespace
{
using Value = DbWriter::Value;
using Case = DbWriter::Case;

// The position in this list is part of the input format: byte 6 picks QuestDB, and byte 12 wraps
// to 2, CameraDB. Reordering or adding entries changes what stored inputs and the seed numbers
// below select.
const char* const scaTables[] = {"ConfigDB", "LevelDB", "CameraDB",       "TextStyleDB", "ItemDB",
                                 "TaskDB",   "QuestDB", "ConversationDB", "LorebookDB",  "GuideLayoutDB"};
// Derived from the array, so the modulus in run follows when the list changes length.
constexpr unsigned int scTableCount = sizeof(scaTables) / sizeof(scaTables[0]);
// Several of these also appear as record names in the seeds, so the lookups in ask can hit and
// reach the code behind each null check.
const char* const scaNames[] = {"default", "shell", "forest", "a", "", "levels/shell.wld"};

// Queries all the databases whichever table was loaded. run loads one table at a time, so many
// lookups find nothing, and results are checked for null before members are used. Loops over
// counts taken from the image are mostly capped, so a huge count cannot stall an input.
void ask()
{
    const ClConfigDB& config = ClConfigDB::instance();
    for (const char* name : scaNames)
    {
        if (const ClConfigRecord* record = config.getConfigRecord(name))
        {
            // The three values are outputs that nobody reads; the call itself is what is being
            // exercised.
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
            // The record's own lookup name doubles as the argument here.
            item->getCountStoreName(name);
        }
    }
    for (const char* name : scaNames)
    {
        // Some databases are searched by symbol rather than by string, so the hash is made once
        // per name.
        const SYMBOL hash = QzMakeSymbol(name);
        if (const ClAttackRecord* attack = ClAttackDB::instance().getRecord(name))
        {
            // The name is used twice, first to find the attack and then as the character whose
            // sound map is asked for.
            attack->getSoundEffectMapForCharacter(ClHashedString(name));
        }
        ClWeaponDB::instance().getWeaponRecord(name);
        ClEnemyDB::instance().getEnemyRecord(name);
        ClSpriteDB::instance().getRecordByName(name);
        ClSpriteMotionDB::instance().getRecordByName(name);
        if (const ClSpriteCaptureRecord* capture = ClSpriteCaptureDB::instance().getRecord(name))
        {
            // Runs from one below the first index to one past four per stage: two stages give -1
            // to 8, where 0 to 7 would be the coordinates. The cap stops it at 63 whatever the
            // stage count says.
            for (int i = -1; i <= capture->getNumStages() * 4 && i < 64; ++i)
            {
                capture->getPathCoordinate(i);
            }
            capture->getOffset();
            capture->getScale();
            capture->getOrientation();
        }
        ClPropDB::instance().getPropRecordBySymbol(hash);
        ClPickupDB::instance().getRecord(hash);
        ClAutoTraverseDB::instance().getRecord(name);
        // One name fills all three string arguments, so a hit needs a record whose keys agree with
        // it together.
        ClLinkedAnimDB::instance().getLinkedAnimRecord(name, name, name, 0, 1);
        ClLinkedAnimDB::instance().doesRecordExist(hash, hash);
        ClAudioHookDB::instance().getHook(ClHashedString(name));
        // Each duck is followed by its unduck, so the names do not pile up on one another.
        ClAudioDuckingDB::instance().duck(ClHashedString(name));
        ClAudioDuckingDB::instance().unduck(ClHashedString(name));
    }
    // Covers -1 to 39. Where the value is converted to unsigned, -1 arrives as 4294967295, so
    // those lookups also see the largest possible ID.
    for (int id = -1; id < 40; ++id)
    {
        ClAttackDB::instance().getRecord(unsigned(id));
        ClProjectileDB::instance().getRecordFromType(id);
        // Unlike the lookups around it, this one sets a selection, which stays behind after the
        // loop.
        ClDifficultyDB::instance().setDifficultyRecord(unsigned(id));
        ClSpriteDB::instance().getRecordByID(unsigned(id));
        ClSpriteDB::instance().getRecordBySpritePower(id);
        ClSpritePowerDB::instance().getRecordByID(unsigned(id));
        ClAutoTraverseDB::instance().getRecord(id);
        ClVoiceLogicDB::instance().getRecord(id);
        ClCharacterMoveDB::instance().getRecord(unsigned(id));
    }
    ClVoiceLogicDB::postLoad();
    // The level is set before the combat slot is asked for, so that question is put with a level
    // chosen.
    ClAdaptiveMusicDB::setLevel("forest");
    ClAdaptiveMusicDB::getCombatMusicSlot();
    ClAdaptiveMusicDB::flushThreats();
    ClSoundBankDB::instance().loadBanks(false, true);
    // Audio state is static, so it is reset here, after the bank loading, instead of being carried
    // into the next pass.
    ClAudio::reset();
    // Tasks read the store and the items; the quests link the tasks.
    ClTaskDB& tasks = ClTaskDB::instance();
    // The row count comes from the image, so at most 64 rows are visited.
    for (uint32_t i = 0; i < tasks.getRowCount() && i < 64; ++i)
    {
        // The record is fetched by the ID read from the row, not by position, which sends every
        // visited row through the ID search.
        ClTaskRecord* task = tasks.getRecord(tasks.getRow(i)->mTaskID);
        // The second update works on the state the first one left, which a single call would not
        // reach.
        task->updateTask();
        task->updateTask();
    }
    // postLoad receives the address of this head pointer and can hang a list on it. It stays null
    // when no quest is linked, and the loop below then does not run.
    ClQuest* quests = nullptr;
    ClQuestDB::instance().postLoad(&quests);
    // The loop advances the head pointer itself along mpNext. The null test comes before the body
    // uses the quest, and the counter stops a long chain after 64.
    for (int i = 0; quests && i < 64; quests = quests->mpNext, ++i)
    {
        const ClQuestRecord& quest = *quests->mpQuestData;
        for (uint32_t t = 0; t < quest.getNumTasks(); ++t)
        {
            // Entries of the task map may be null, for instance when a quest names a task that is
            // not loaded, and are passed over.
            if (ClTaskRecord* task = quest.getTaskRecordMap().mpData[t])
            {
                task->updateTask();
            }
        }
    }
    const ClConversationDB& conversations = ClConversationDB::instance();
    // Stops at the record count or at 64, whichever comes first, so getRecordByIndex is asked only
    // for indices below the count.
    for (uint32_t i = 0; i < conversations.getRecordCount() && i < 64; ++i)
    {
        const ClConversationRecord* node = conversations.getRecordByIndex(int(i));
        // Either list may be null, which ends the inner loop before its count is read. At most
        // eight entries of each are looked at.
        for (const ClDB::ClArray<const char*>* list : {node->mapStrings, node->mapPStoreTags})
        {
            for (uint32_t e = 0; list && e < list->getCount() && e < 8; ++e)
            {
                if (const char* text = list->get(e))
                {
                    // strlen reads the text up to its terminator, so a bad string pointer shows up
                    // here and not just as an odd address. The volatile result keeps the compiler
                    // from dropping the call.
                    volatile size_t length = std::strlen(text);
                    (void)length;
                }
            }
        }
        // Both the pointer and the count are tested, because an empty array has no element 0.
        if (node->mapAudioCues && node->mapAudioCues->getCount())
        {
            volatile int cue = node->mapAudioCues->get(0);
            (void)cue;
        }
        // Follows the link to the next node by ID. The target need not exist, and the answer is
        // ignored.
        conversations.getRecordByID(unsigned(node->mNextID));
    }
    // Every node's answers through the conversation box's option list.
    if (conversations.getRecordCount())
    {
        // A single box serves all the nodes, so each new string table replaces the previous one in
        // a widget that has already shown and hidden its options.
        ClDialogWidget box;
        // The cap is lower here than in the loops above: 16 nodes are shown at most.
        for (uint32_t i = 0; i < conversations.getRecordCount() && i < 16; ++i)
        {
            box.setStringTable(conversations.getRecordByIndex(int(i))->mapStrings);
            box.showOptionsWidget();
            box.hideOptionsWidget();
        }
    }
    const ClLevelDB& levels = ClLevelDB::instance();
    // The comparison includes the count itself, so three levels are asked for as 0 to 3, and the
    // last index lies one past the end. That is why level is tested for null below.
    for (unsigned int i = 0; i <= levels.getLevelCount() && i < 64; ++i)
    {
        const ClLevelRecord* level = levels.getLevel(i);
        // Testing level inside the condition skips the loop for a null record. The index runs from
        // -1 to the widget count inclusive, so both ends are overstepped by one.
        for (int w = -1; level && w <= level->getNumWidgets() && w < 64; ++w)
        {
            if (const char* widget = level->getWidgetString(w))
            {
                // As with the conversation texts, the whole string is read and the volatile keeps
                // that read.
                volatile size_t length = std::strlen(widget);
                (void)length;
            }
        }
        if (level && level->getFilename())
        {
            // Looks the level up again by its own filename, which takes the search by string with
            // a key known to be in the table.
            levels.getLevel(level->getFilename());
        }
    }
    // The count used as an index is the first position past the visible levels.
    levels.getVisibleLevel(levels.getVisibleLevelCount());

    const ClLorebookDB& lorebook = ClLorebookDB::instance();
    // Also goes one past the last record, so page can be null and is tested in both places below.
    for (unsigned int i = 0; i <= lorebook.getRecordCount() && i < 64; ++i)
    {
        const ClLorebookRecord* page = lorebook.getRecordByIndex(i);
        // Image numbers from -1 to one above scMaxPieces go past both ends of the range.
        for (int image = -1; page && image <= ClLorebookRecord::scMaxPieces + 1; ++image)
        {
            page->isImageVisible(image);
        }
        if (page)
        {
            page->isPageVisible();
            page->isNoteVisible();
            // The layout name comes from the lorebook image but is searched in another database,
            // so it may well match nothing.
            ClGuideLayoutDB::instance().getRecord(page->getLayoutName());
        }
    }
    ClLorebookDataSource& source = ClLorebookDataSource::instance();
    // The data source is a single shared instance, so it is initialized again on each call before
    // a page or the total is asked for.
    source.initialize();
    source.setNextVisiblePage();
    source.getTotal();
    const ClGuideLayoutDB& layouts = ClGuideLayoutDB::instance();
    for (const char* name : scaNames)
    {
        if (const ClGuideLayoutRecord* layout = layouts.getRecord(name))
        {
            // Begins below the first image and includes the count itself, so the lookup gets a
            // number outside the range on either side.
            for (int n = -1; n <= layout->getNumImages(); ++n)
            {
                // The number is narrowed to char. Where char is unsigned, -1 arrives as 255.
                layout->getImageDataByNum(char(n));
            }
            layout->getTitlePosition();
        }
    }
}

void setUp()
{
    // run allocates its image from this memory, so it must be started before the first input.
    QzFuzz::startMemory();
}

void run(const uint8_t* data, size_t size)
{
    // One byte is enough, since it names the table and leaves an empty image. The upper limit of
    // 1048576 counts that byte too.
    if (size < 1 || size > (1u << 20))
    {
        return;
    }
    const SYMBOL table = QzMakeSymbol(scaTables[data[0] % scTableCount]);
    const uint32_t imageSize = uint32_t(size - 1);
    // An empty image still gets one byte, so there is a real address to hand over, while the size
    // passed to load stays 0.
    uint8_t* image = static_cast<uint8_t*>(ClMemory::allocate(imageSize ? imageSize : 1, 32));
    if (!image)
    {
        return;
    }
    // The image is copied because loading relocates arrays in place and the input itself is const.
    // The copy is made once, outside the loop, so the second pass meets the memory as the first
    // one left it.
    std::memcpy(image, data + 1, imageSize);
    for (int pass = 0; pass < 2; ++pass)
    {
        if (ClDB::load(table, image, imageSize, ClMemory::getAllocator()))
        {
            ask();
        }
        // Unload is called after a refused load as well, so neither pass leaves the table
        // registered for what follows.
        ClDB::unload(table);
    }
}

// Builds an input in the form run takes apart: the table byte first, the image behind it. A
// three-byte image gives four bytes.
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
    // This list is stored once and named by both the "default" and the "shell" row. It gives the
    // loader the case where two rows lead to one array, which must not be relocated twice.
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
    // The first argument of seed is the table byte: 0 picks ConfigDB and 4 ItemDB. Rows use names
    // and IDs that ask looks for, so a seed reaches the getters behind a found record.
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
        seed(8, DbWriter()
                    .row()
                    .setInt("ID", 1)
                    .setString("NAME", "a")
                    .setString("ATTACK_MASK", "1 2 40")
                    .setString("INPUTS", "3 4")
                    .set("ON_HIT_SFX",
                         Value::switchBlock({Case{{int32_t(QzMakeSymbol("a"))}, Value::ints({1, 2, 3, 4, 5, 6, 7, 8})},
                                             Case{{}, Value::ints({1, 2, 3, 4, 5, 6})}}))
                    .write()),
        seed(9,
             DbWriter().row().setString("NAME", "a").setFloat("SCALE", 2.0f).setInt("TRAIL_1_TOP_LEFT_RED", 3).write()),
        seed(13, DbWriter().row().setString("NAME", "a").setFloat("F_MAX_SPEED", 2.0f).write()),
        seed(15, DbWriter()
                     .row()
                     .setString("NAME", "a")
                     .setFloat("TOTAL_TIME", 20.0f)
                     .set("TARGET_LIST", Value::floats({0, 1, 2, 3, 4, 5, 6, 7}))
                     .set("VECTOR_ORIENT", Value::floats({0, 90}))
                     .write()),
        seed(16, DbWriter()
                     .row()
                     .setString("NAME", "a")
                     .setInt("MAX_HP", 4)
                     .setString("META_ATTACK_VULNERABILITIES", "1 4")
                     .write()),
        seed(17, DbWriter()
                     .row()
                     .setString("MY_ENEMY_NAME", "a b")
                     .setString("VICTIM_ENEMY_NAME", "a")
                     .setString("ATTACKER_ENEMY_NAME", "a")
                     .setString("INPUTS", "1 2 3")
                     .write()),
        seed(18, DbWriter().row().setString("NAME", "a").setInt("BANK_ID", 7).setFloat("BBOX_MAX_X", 1.0f).write()),
        seed(20, DbWriter().row().setInt("ID", 3).setString("NAME", "a").row().setInt("ID", 40).write()),
        seed(22, DbWriter()
                     .row()
                     .setString("NAME", "a")
                     .setString("LEVEL_NAME", "forest")
                     .setInt("COMBAT_PLAYLIST_INDEX", 2)
                     .write()),
        seed(23, DbWriter().row().setString("name", "a").setInt("category", 3).setFloat("volume", 0.5f).write()),
        seed(25, DbWriter()
                     .row()
                     .setString("NAME", "a")
                     .setInt("BANKID0", 3)
                     .setString("FILENAME0", "a.bin")
                     .setInt("SIZE0", 10)
                     .write()),
        seed(26, DbWriter().row().setInt("ID", 0).setString("TAVIK", "cues").write()),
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
                    .row()
                    .setInt("ID", 3)
                    .set("STRING_MAP", Value::strings({"o1", "o2", "o3", "o4", "o5", "o6"}))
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
