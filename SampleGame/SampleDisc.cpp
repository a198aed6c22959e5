#include "SampleGame/SampleDisc.h"
#include "support/MovieWriter.h"

#include "support/ParticleWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <system_error>
#include <vector>

#include "support/AiConstantsWriter.h"
#include "support/AnimWriter.h"
#include "support/BankWriter.h"
#include "support/BrxWriter.h"
#include "support/BookFigures.h"
#include "support/CharacterWriter.h"
#include "SampleGame/SampleAi.h"
#include "SampleGame/SampleCellar.h"
#include "SampleGame/SampleLevels.h"
#include "support/DbWriter.h"
#include "support/DspAdpcmWriter.h"
#include "support/FontWriter.h"
#include "support/ImageWriter.h"
#include "support/ModelWriter.h"
#include "support/NavMeshWriter.h"
#include "support/PlaylistWriter.h"
#include "support/PropWriter.h"
#include "support/ScriptImageBuilder.h"
#include "support/StoreWriter.h"
#include "support/StringsWriter.h"
#include "support/SubtitleWriter.h"
#include "support/TextFixtures.h"
#include "support/SampleWorld.h"
#include "support/SegmentWriter.h"
#include "support/SplineBlocks.h"
#include "support/Symbol.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

namespace
{
bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
    {
        std::fprintf(stderr, "sample disc: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The game's tables that stay loaded for the whole run.
std::vector<uint8_t> configTable()
{
    return DbWriter()
        .row()
        .setString("NAME", "default")
        .setInt("TICK_ATTRIBS", 250)
        .setInt("PARTICLE_TICK_ATTRIBS", 120)
        .setInt("DRAW_ATTRIBS", 250)
        .setInt("COLLISION_ATTRIBS", 120)
        .setInt("PHYSICS_ATTRIBS", 80)
        .setInt("WEAPON_MEMORY_SIZE", 131072)
        .setInt("MAX_NUM_CHARACTERS", 8)
        .setInt("PER_CHARACTER_MEMORY_SIZE", 32768)
        .setInt("MAX_NUM_MORPHERS", 1)
        .setInt("PER_MORPHER_MEMORY_SIZE", 32768)
        .write();
}

} // namespace

// The goblins' row: a faction-2 enemy of 10 hit points. The sample room is
// small: the camera stands nearer than the distance it fades characters at.
std::vector<uint8_t> QzSampleEnemyTable()
{
    DbWriter db;
    const AiConstantsWriter constants = AiConstantsWriter::full();
    EnemyRow row;
    row.mDoNotAdjustAlphaForCamera = true;
    row.mVoiceLogicId = constants.id(ClAiConstants::eVoiceLogicCharacters, "VLC_GOBLIN");
    row.addTo(db);
    // The child the player plays, of the player's faction 0: the one that
    // enemies of faction 2 look for.
    EnemyRow child = row;
    child.mName = QzSampleChildName;
    child.mVoiceLogicId = constants.id(ClAiConstants::eVoiceLogicCharacters, "VLC_HERO");
    child.mFaction = 0;
    child.mMaxHitPoints = QzSampleChildMaxHp;
    // Its kill move closes on a victim within 3 units to 0.8 of it over 0.4 s.
    child.mKillMoveThreshDist = 3.0f;
    child.mKillMoveStabDist = 0.8f;
    child.mKillMoveStabTime = 0.4f;
    child.addTo(db);
    QzAddSampleGardenEnemies(db);
    return db.write();
}

namespace
{

// The story level's HUD, with the fade that hides the world when it is left.
std::vector<std::string> storyMenus()
{
    std::vector<std::string> menus = QzSampleStoryMenus();
    menus.push_back(QzSampleFadeMenu);
    menus.push_back("SpriteCaptureWidget:spritecapture");
    return menus;
}

std::vector<uint8_t> levelTable()
{
    DbWriter levels;
    levels.row()
        .setString("LEVEL", "default")
        .setBool("IS_PLAYABLE", true)
        .setBool("IS_VISIBLE", false)
        .row()
        .setString("LEVEL", "shell")
        .setBool("IS_VISIBLE", true)
        // The front end's HUD, built when the level has loaded.
        .set("MENU_LIST", DbWriter::Value::strings({"MainMenuWidget:mainmenu", "AttractMovieWidget:attractmovie",
                                                    "CheatWidget:cheatwidget", "LetterBoxWidget:letterbox",
                                                    QzSampleFadeMenu}))
        // The story level New Game starts.
        .row()
        .setString("LEVEL", QzSampleStoryLevel)
        .setBool("IS_VISIBLE", true)
        .set("MENU_LIST", DbWriter::Value::strings(storyMenus()))
        // The first two-player arena (no wad of its own here): hidden from the
        // level list, its book holds the options alone.
        .row()
        .setString("LEVEL", "MGArena1")
        .setBool("IS_VISIBLE", false)
        .setBool("IS_MULTIPLAYER", true)
        .set("MENU_LIST", DbWriter::Value::strings({"BookWidget:book", "HealthMeterWidget:mainplayer",
                                                    "HealthMeterWidget:secondplayer"}));
    // The further story levels, out of the level list.
    for (const QzSampleLevel& level : QzSampleLevels())
    {
        levels.row()
            .setString("LEVEL", level.mName)
            .setBool("IS_VISIBLE", false)
            .set("MENU_LIST", DbWriter::Value::strings(level.maMenus));
        if (!level.maAllowedPowers.empty())
        {
            levels.set("ALLOWED_POWERS", DbWriter::Value::ints(level.maAllowedPowers));
        }
    }
    return levels.write();
}

// A view behind and above the player's character, kept inside the walls by
// its own sweep from the point it looks at, that fades the character as it
// comes within `alphaIn` units, to the smallest alpha at `alphaOut`. The
// sweep is a quarter unit wide: one of half a unit met a doorway's jamb as the
// child walked through off the doorway's middle, and the view, pulled in to
// the point it looks at (2.2 above the child's head), lost the child below its
// bottom edge. No world-collision component: its sweep, as wide as the near
// plane (2 units) from the character's feet, would pull the view onto the
// character by every wall and doorway of the sample rooms.
DbWriter& addFollowCameraRow(DbWriter& db, const char* name, float alphaIn, float alphaOut)
{
    return db.row()
        .setString("NAME", name)
        .setString("COMPONENT0", "Standard3rdPerson")
        .setString("COMPONENT1", "CameraSettings")
        .setFloat("STANDARD3RDPERSON_HEIGHT", QzSampleFollowHeight)
        .setFloat("STANDARD3RDPERSON_HEIGHT_MIN", QzSampleFollowFloor)
        .setFloat("STANDARD3RDPERSON_HEIGHT_MAX", 7.5f)
        .setFloat("STANDARD3RDPERSON_OUTER_RADIUS", QzSampleFollowRadius)
        .setFloat("STANDARD3RDPERSON_INNER_RADIUS", 4.0f)
        .setFloat("STANDARD3RDPERSON_COLLISION_RADIUS", 0.25f)
        .setBool("STANDARD3RDPERSON_LERP_FIRST_FRAME", false)
        .setFloat("CAMERASETTINGS_FOV", QzSampleFollowFov)
        .setFloat("CAMERASETTINGS_FOV_WS", 70.0f)
        .setString("COMPONENT2", "CamSubjectAlpha")
        .setFloat("CAMSUBJECTALPHA_ALPHA_IN", alphaIn)
        .setFloat("CAMSUBJECTALPHA_ALPHA_OUT", alphaOut)
        .setFloat("CAMSUBJECTALPHA_SMALLEST_ALLOWED_ALPHA", 0.2f);
}

std::vector<uint8_t> cameraTable()
{
    DbWriter db;
    db.row()
        .setString("NAME", "default")
        .setString("COMPONENT0", "CameraSettings")
        .setFloat("CAMSUBJECTALPHA_SMALLEST_ALLOWED_ALPHA", 0.2f)
        // The front-end level's fixed view.
        .row()
        .setString("NAME", "ShellCamera")
        .setString("COMPONENT0", "CameraSettings")
        .setString("COMPONENT1", "Explicit");
    // The player's view never fades the child: it never comes below the
    // point it looks at, 2.2 above the child's head, so it never looks
    // through the body, and a fade only hid the child when a wall pressed the
    // view in.
    addFollowCameraRow(db, "FollowCamera", 0.3f, 0.3f);
    // The "Cellar" level's: the child fades from 16 units in, so that it
    // shows see-through where the camera follows it.
    addFollowCameraRow(db, QzSampleCellarCamera, 16.0f, 2.0f);
    return db.write();
}

// The sample sword: its blade 0..1.2 up its z axis.
std::vector<uint8_t> weaponTable()
{
    WeaponRow sword;
    sword.mName = "SampleSword";
    sword.mMaxExtents[2] = 1.2f;
    sword.mTrailMaxExtents[2] = 1.2f;
    // The swordsman goblin's blade: any sweep through a character's volume
    // hits (the sample figures carry no collision boxes).
    WeaponRow goblinSword = sword;
    goblinSword.mName = "GoblinSword";
    goblinSword.mSkipObbTest = true;
    goblinSword.mLightAttack = QzSampleSlashId;
    // The duel's blade: its slash spares no one.
    WeaponRow duelSword = goblinSword;
    duelSword.mName = "DuelSword";
    duelSword.mLightAttack = QzSampleDuelSlashId;
    return writeWeaponRows({sword, goblinSword, duelSword, QzSampleNetWeapon()});
}

// The crates' row: the box of the crate model.
std::vector<uint8_t> propTable()
{
    PropRow crate;
    crate.mName = "Crate";
    crate.mBoxMin[0] = crate.mBoxMin[1] = -0.5f;
    crate.mBoxMax[0] = crate.mBoxMax[1] = crate.mBoxMax[2] = 0.5f;
    crate.mBoxMax[2] = 1.0f;
    crate.mExplodeSound[0] = QzSampleChimeBank;
    crate.mExplodeSound[1] = QzSampleCrateSound.mCue;
    return writePropRows({crate});
}

// The stone: lobbed on the lower arc, done on the floor and stuck in it.
std::vector<uint8_t> projectileTable()
{
    ProjectileRow stone;
    stone.mId = QzSampleStoneType;
    stone.mName = "Stone";
    stone.mFlyType = 9;
    stone.mAttackId = 1;
    stone.mSpeed = 6.9f;
    stone.mGravity = 16.0f;
    stone.mRange = 30.0f;
    stone.mMaxLifeTime = QzSampleStoneLife;
    stone.mStickOnStrike = true;
    stone.mImpactSound[0] = QzSampleChimeBank;
    stone.mImpactSound[1] = QzSampleStoneSound.mCue;
    return writeProjectileRows({stone});
}

// The health drop: a quarter of the taker's health, lasting the level.
std::vector<uint8_t> pickupTable()
{
    PickupRow health{1, QzSampleHealthPickup, QzSampleHealthPickupPercent, -1.0f};
    health.mSound[0] = QzSampleChimeBank;
    health.mSound[1] = QzSamplePickupSound.mCue;
    return writePickupRows({health, QzSampleGobstonesDrop()});
}

std::vector<uint8_t> attackTable()
{
    // The blades' and the child's blows: a hit, and the blow that kills.
    const std::vector<int32_t> hitSounds = {QzSampleChimeBank,     QzSampleHitSound.mCue, QzSampleChimeBank,
                                            QzSampleHitSound.mCue, QzSampleChimeBank,     QzSampleDeathSound.mCue};
    AttackRow slash{QzSampleSlashId, "GoblinSlash", QzSampleSlashDamage, "1"};
    slash.mHitSounds = hitSounds;
    AttackRow punch{QzSampleChildPunchId, "ChildPunch", QzSampleChildPunchDamage, "1"};
    punch.mHitSounds = hitSounds;
    AttackRow duel = slash;
    duel.mId = QzSampleDuelSlashId;
    duel.mName = "DuelSlash";
    duel.mDamagesFriends = true;
    duel.mDotCount = QzSampleDuelDotCount;
    duel.mDotInterval = QzSampleDuelDotInterval;
    duel.mDotAmount = QzSampleDuelDotAmount;
    return writeAttackRows(
        {{1, "Stone", 5, "0"}, slash, duel, punch, QzSampleGardenKnockback(), QzSampleGardenCockroachBite()});
}

// The store's keys: the director's count and the child's player keys, the
// played character defaulting to the child, the kills, the respawn id and the
// chapter.
std::vector<uint8_t> sampleStore()
{
    return StoreWriter()
        .addWord("/Sample/Count", 0)
        // Whether the level's way on is open.
        .addWord(QzSampleWayOnKey, 0)
        .addSharedPlayerKeys(QzSampleChildPlayerId, 0)
        .addPlayerKeys(QzSampleChildName)
        // The goblins' row's kills (the duel's rival is one).
        .addWord("/Game/KillCounts/Goblin", 0)
        // The respawn id the story level's save point sets.
        .addWord("/Game/SpawnId", 0)
        // The chapter: 0 before the story, 1 once its level has started.
        .addWord("/Story/Chapter", 0)
        .addSkipIgcKeys()
        .addSpriteKeys(QzSampleSpriteIds())
        .setWords(QzSampleSpriteSeeds())
        .build();
}

// The lorebook's pages, in the book's order: the first two open with the story
// (its chapter is 1 once the story level has started), the third once a goblin
// has fallen (the duel's rival falls before play starts). All share a plain
// layout that places no pictures.
std::vector<uint8_t> lorebookTable()
{
    DbWriter db;
    const struct
    {
        const char* mpName;
        const char* mpTitle;
        const char* mpStore;
    } pages[] = {{"Mansion", "XU_24_001", "/Story/Chapter"},
                 {"Garden", "XU_24_002", "/Story/Chapter"},
                 {"Goblins", "XU_24_003", "/Game/KillCounts/Goblin"}};
    for (const auto& page : pages)
    {
        db.row()
            .setString("NAME", page.mpName)
            .setString("LAYOUT", "Plain")
            .setString("TITLE", page.mpTitle)
            .setString("PAGE_PSTORE", page.mpStore)
            .setInt("PAGE_COUNT", 1);
    }
    return db.write();
}

std::vector<uint8_t> guideLayoutTable()
{
    return DbWriter()
        .row()
        .setString("LAYOUT", "Plain")
        .set("TITLEPARAMS", DbWriter::Value::floats({0.5f, 0.2f}))
        .set("TEXTPARAMS", DbWriter::Value::floats({0.5f, 0.5f}))
        .write();
}

// The front end and the levels load the chime bank.
std::vector<uint8_t> soundBankTable()
{
    SoundBankRow shell;
    shell.mName = "Shell";
    shell.mLevel = "shell";
    shell.maBanks = {{QzSampleChimeBank, "Shell.bnk", 131072}};
    // The extras' movies come back to the front end as "Shell", and a row
    // matches its level's name exactly.
    SoundBankRow extras = shell;
    extras.mName = "ShellAfterExtras";
    extras.mLevel = "Shell";
    SoundBankRow story = shell;
    story.mName = story.mLevel = QzSampleStoryLevel;
    // The sound of a burn that hurts over time: a character plays it from
    // bank 10 as the burn takes hold (the duel's burning slash).
    story.maBanks.push_back({QzSampleBurnBank, "Burn.bnk", 65536});
    // The Orchard's net and capture game.
    SoundBankRow orchard;
    orchard.mName = orchard.mLevel = "Orchard";
    orchard.maBanks = {{QzSampleChimeBank, "Orchard.bnk", 65536}};
    std::vector<SoundBankRow> rows = {shell, extras, story, orchard};
    // The child's and the goblins' sounds of play in the further levels.
    for (const char* level : {"Cellar", "Rooftops", "Garden"})
    {
        SoundBankRow row = shell;
        row.mName = row.mLevel = level;
        rows.push_back(row);
    }
    return writeSoundBankRows(rows);
}

// The shell's music: one type whose one sequence plays "ShellMusic" at full
// volume and never fades it out (the segment loops).
std::vector<uint8_t> shellPlaylist()
{
    PlaylistStep step;
    step.mSegment = "ShellMusic";
    step.mStartVolume = 0.0f;
    step.mFadeOutStart = 1 << 30;
    return writePlaylist({{"Shell", {{0, {step}}}}});
}

// A sound of play's wave and its cue, set as `like` is.
BankCue& addPlaySound(BankOptions& bank, const QzSampleSound& sound, const BankCue& like)
{
    bank.mWaves.push_back(BankWave{dspTone(sound.mHz, 6000.0f, QzSamplePlaySoundSamples), 32000, false});
    BankCue& play = bank.mCues.emplace_back(like);
    play.mCueId = sound.mCue;
    play.mValue = int(bank.mWaves.size()) - 1;
    return play;
}

// The level's bank: the chime, then the doorway's tone.
BankOptions levelBank()
{
    BankOptions bank = bankWithTone(QzSampleChimeBank, QzSampleChimeCue, 10, QzSampleChimeHz, QzSampleChimeSamples);
    const BankOptions doorway =
        bankWithTone(QzSampleChimeBank, QzSampleDoorwayCue, 10, QzSampleDoorwayHz, QzSampleDoorwaySamples);
    bank.mWaves.push_back(doorway.mWaves[0]);
    BankCue cue = doorway.mCues[0];
    cue.mValue = int(bank.mWaves.size()) - 1;
    bank.mCues.push_back(cue);
    // The sounds of play: a wave each, at half the chime's level so that a
    // fight's sounds together keep below full scale; the steps through a
    // footstep table whose every surface and foot name one fixed list.
    for (const QzSampleSound& sound : QzSamplePlaySounds)
    {
        BankCue& play = addPlaySound(bank, sound, cue);
        if (sound.mCue == QzSampleStepSound.mCue)
        {
            bank.mLists.push_back(BankList{3, {BankEntry{1, 100, play.mValue}}});
            std::array<int, 56> table;
            table.fill(int(bank.mLists.size()) - 1);
            bank.mFootsteps.push_back(table);
            play.mKind = 3;
            play.mValue = int(bank.mFootsteps.size()) - 1;
        }
    }
    return bank;
}

// The Orchard's bank: the net's and the capture game's sounds alone, so that
// the child's steps and swings there draw none of the cue settings' random
// numbers, which the sprite's flight draws from too.
BankOptions orchardBank()
{
    BankOptions bank;
    bank.mId = QzSampleChimeBank;
    const BankCue cue = levelBank().mCues[0];
    for (const QzSampleSound& sound : {QzSampleNetSound, QzSampleCaptureSound})
    {
        addPlaySound(bank, sound, cue);
    }
    return bank;
}

// The interface's sounds by name: the menus' moves, the net's and the
// capture game's, all of the level's bank.
std::vector<uint8_t> audioHookTable()
{
    DbWriter db;
    const struct
    {
        const char* mpName;
        int mCue;
    } hooks[] = {{"ListScroll", QzSampleMenuSound.mCue},          {"MainMenuOpen", QzSampleMenuSound.mCue},
                 {"MainMenuClose", QzSampleMenuSound.mCue},       {"MainMenuChangeOption", QzSampleMenuSound.mCue},
                 {"MainMenuSelect", QzSampleMenuSound.mCue},      {"SpriteCapture", QzSampleNetSound.mCue},
                 {"SpriteWhiff", QzSampleNetSound.mCue},          {"SpriteCaptureSuccess", QzSampleCaptureSound.mCue},
                 {"SpriteCaptureFail", QzSampleCaptureSound.mCue}};
    for (const auto& hook : hooks)
    {
        db.row()
            .setString("NAME", hook.mpName)
            .setInt("BANK", QzSampleChimeBank)
            .setInt("CUE", hook.mCue)
            .setInt("PRIORITY", 1);
    }
    return db.write();
}

// The voiced lines' records, each naming its one variation in its voice's
// column. Only they have records (a record makes every request of its line
// draw its chance), so the rows before the last of them that no voiced line
// takes are left without an id: a record's id must be below the row count.
std::vector<uint8_t> voiceLineTable()
{
    const AiConstantsWriter constants = AiConstantsWriter::full();
    int rows = 0;
    for (const QzSampleVoiceLine& line : QzSampleVoiceLines)
    {
        rows = std::max(rows, constants.id(ClAiConstants::eVoiceLogicLines, line.mpLine) + 1);
    }
    DbWriter db;
    for (int id = 0; id < rows; ++id)
    {
        db.row();
        for (const QzSampleVoiceLine& line : QzSampleVoiceLines)
        {
            if (constants.id(ClAiConstants::eVoiceLogicLines, line.mpLine) == id)
            {
                db.setInt("ID", id).setString(line.mpVoice, line.mpVariation);
            }
        }
    }
    return db.write();
}

// A variation: one block of its tone, said once.
std::vector<uint8_t> voiceSegment(const QzSampleVoiceLine& line)
{
    SegmentOptions voice;
    voice.mBlocks = 1;
    voice.maHz[0] = line.mHz;
    return writeSegment(voice);
}

// A quiet low tone of a quarter second.
BankOptions burnBank()
{
    BankOptions bank = bankWithTone(QzSampleBurnBank, QzSampleBurnCue, 10, 250.0f, 8000);
    bank.mWaves[0].mPcm = dspTone(250.0f, 3000.0f, 8000);
    return bank;
}

// 3.6 s of a tone a channel, played round and round.
std::vector<uint8_t> shellMusicSegment()
{
    SegmentOptions music;
    music.mChannels = 2;
    music.mBlocks = 8;
    music.mbLoop = true;
    music.mLoopLength = music.mBlocks * (SegmentFile::scBlockSize / music.mChannels) / 8 * 14;
    music.mTrackCategories = {100};
    return writeSegment(music);
}

std::vector<uint8_t> textStyleTable()
{
    // White text in the disc's fonts; subtitles a little smaller.
    DbWriter table;
    table.row()
        .setString("NAME", "default")
        .setString("FONT", "default")
        .setInt("COLOR_R", 255)
        .setInt("COLOR_G", 255)
        .setInt("COLOR_B", 255)
        .setInt("COLOR_A", 255)
        .row()
        .setString("NAME", "Subtitle")
        .setString("FONT", "default")
        .setInt("COLOR_R", 255)
        .setInt("COLOR_G", 255)
        .setInt("COLOR_B", 255)
        .setInt("COLOR_A", 255)
        .setFloat("SCALE", 0.9f);
    // The menu themes' styles: name and colour. Light on the shell's dark
    // panels (its buttons drawn dimmed), dark on the papers, each at 4.5:1 at
    // least on what lies behind it. The storage notice's white takes the
    // colour its flow gives it: black on its panel, white over play.
    const struct
    {
        const char* mpName;
        uint8_t maColour[4];
    } styles[] = {
        {"menu", {255, 255, 255, 255}},           {"menu_list", {255, 240, 160, 255}},
        {"menuDisabled", {150, 150, 150, 255}},    {"dialog", {255, 255, 255, 255}},
        {"ShellText", {250, 230, 190, 255}},       {"ShellTextLight", {215, 200, 165, 255}},
        {"ShellTextDisabled", {222, 208, 176, 255}}, {"ShellTitle", {255, 210, 90, 255}},
        {"shellnavigation", {255, 246, 220, 255}}, {"MainMenu", {255, 236, 200, 255}},
        {"bookfont", {30, 24, 16, 255}},           {"bookfontgray", {52, 46, 38, 255}},
        {"book_list", {30, 24, 16, 255}},          {"booknavigation", {0, 0, 0, 255}},
        {"bookheader", {36, 16, 6, 255}},          {"storageActivity", {255, 255, 255, 255}},
        {"Hud", {255, 255, 255, 255}},            {"HudInk", {0, 0, 0, 255}},
    };
    for (const auto& style : styles)
    {
        table.row()
            .setString("NAME", style.mpName)
            .setString("FONT", "default")
            .setInt("COLOR_R", style.maColour[0])
            .setInt("COLOR_G", style.maColour[1])
            .setInt("COLOR_B", style.maColour[2])
            .setInt("COLOR_A", style.maColour[3]);
        if (std::string(style.mpName) == "book_list")
        {
            // A save row's three lines fit its height one above another.
            table.setFloat("SCALE", 0.8f);
        }
    }
    return table.write();
}

// The loading screen's picture: a leaf on a clear ground, its edge soft.
std::vector<uint8_t> loadingScreenImage()
{
    constexpr uint32_t scSize = 64;
    std::vector<uint8_t> picture;
    for (uint32_t y = 0; y < scSize; ++y)
    {
        for (uint32_t x = 0; x < scSize; ++x)
        {
            // Inside the lens between two circles, brighter along the middle vein.
            const float u = (float(x) + 0.5f) / scSize - 0.5f, v = (float(y) + 0.5f) / scSize - 0.5f;
            const float lens = 0.32f - (u * u + v * v) - 2.2f * (u - v) * (u - v) * 0.25f;
            const float inside = lens <= 0.0f ? 0.0f : lens >= 0.04f ? 1.0f : lens / 0.04f;
            const bool vein = (u - v) * (u - v) < 0.0004f;
            picture.insert(picture.end(),
                           {uint8_t(vein ? 190 : 70), uint8_t(vein ? 230 : 150), 40, uint8_t(255.0f * inside)});
        }
    }
    return ImageWriter(scSize, scSize, GX_TF_RGB5A3).setName("LoadingLeaf").addFrame(picture).write();
}

// The loading screen's leaves: four 32 x 32 pictures side by side, each a leaf
// of its own colour turned along a diagonal, a clear margin all round so that
// filtering never bleeds one picture into the next.
std::vector<uint8_t> leafPictures()
{
    constexpr uint32_t scCell = 32;
    const uint8_t colours[4][3] = {{214, 120, 40}, {176, 52, 36}, {226, 184, 60}, {128, 150, 52}};
    std::vector<uint8_t> picture;
    for (uint32_t y = 0; y < scCell; ++y)
    {
        for (uint32_t x = 0; x < 4 * scCell; ++x)
        {
            const uint32_t cell = x / scCell;
            const float u = (float(x % scCell) + 0.5f) / scCell - 0.5f;
            const float v = (float(y) + 0.5f) / scCell - 0.5f;
            // Along and across the leaf's diagonal; odd pictures lean the other way.
            const float along = (cell % 2 ? u - v : u + v) * 0.7071f;
            const float across = (cell % 2 ? u + v : v - u) * 0.7071f;
            const float half = 0.42f * (1.0f - (along / 0.42f) * (along / 0.42f));
            const float edge = half * 0.45f - (across < 0 ? -across : across);
            const float inside = edge <= 0.0f ? 0.0f : edge >= 0.03f ? 1.0f : edge / 0.03f;
            const bool vein = (across < 0 ? -across : across) < 0.012f && along > -0.4f && along < 0.38f;
            const uint8_t* c = colours[cell];
            const float shade = vein ? 1.25f : 0.85f + 0.3f * (along + 0.5f);
            auto lit = [&](uint8_t value) { return uint8_t(std::min(255.0f, float(value) * shade)); };
            picture.insert(picture.end(), {lit(c[0]), lit(c[1]), lit(c[2]), uint8_t(255.0f * inside)});
        }
    }
    return ImageWriter(4 * scCell, scCell, GX_TF_RGB5A3)
        .setName("LeafComp")
        .setWrap(GX_CLAMP, GX_CLAMP)
        .addFrame(picture)
        .write();
}

// The console assets of the start-up screens' language (none drawn yet).
std::vector<uint8_t> consoleAssetsWad()
{
    const std::vector<uint8_t> map = AssetMapWriter().addName("ConsoleAssetsMap").addName("AssetMap").write();
    return WadWriter().add("ConsoleAssetsMap", "AssetMap", map).writeInline();
}

// A strap screen: a remote on a dark ground with its strap round a wrist,
// drawn in `accent`; picture B turns the remote the other way.
std::vector<uint8_t> strapPicture(const std::string& name, bool mirrored, uint32_t accent)
{
    constexpr int scWidth = 160;
    constexpr int scHeight = 120;
    const uint8_t ar = uint8_t(accent >> 24), ag = uint8_t(accent >> 16), ab = uint8_t(accent >> 8);
    std::vector<uint8_t> picture;
    for (int y = 0; y < scHeight; ++y)
    {
        for (int xi = 0; xi < scWidth; ++xi)
        {
            const int x = mirrored ? scWidth - 1 - xi : xi;
            // The remote: a pale upright bar; the strap: a ring below it; the
            // wrist: a band through the ring.
            const bool remote = x >= 62 && x < 82 && y >= 14 && y < 70;
            const bool button = x >= 68 && x < 76 && y >= 22 && y < 30;
            const float dx = float(x - 72), dy = float(y - 86);
            const float ring = dx * dx + dy * dy;
            const bool strap = ring >= 13.0f * 13.0f && ring < 17.0f * 17.0f;
            const bool wrist = y >= 80 && y < 94 && x >= 20 && x < 140;
            uint8_t r = uint8_t(18 + y / 6), g = uint8_t(24 + y / 5), b = uint8_t(48 + y / 3);
            if (wrist)
            {
                r = 196, g = 150, b = 120;
            }
            if (strap)
            {
                r = ar, g = ag, b = ab;
            }
            if (remote)
            {
                r = g = b = 236;
            }
            if (button)
            {
                r = ar, g = ag, b = ab;
            }
            picture.insert(picture.end(), {r, g, b, 255});
        }
    }
    return ImageWriter(scWidth, scHeight, GX_TF_RGB565).setName(name).addFrame(picture).write();
}

// The strap wad: its two pictures, picture A and picture B.
std::vector<uint8_t> strapWad(const std::string& mapName)
{
    const std::vector<uint8_t> map = AssetMapWriter().addName(mapName).addName("AssetMap").write();
    return WadWriter()
        .add(mapName, "AssetMap", map)
        .add("STRAP_A", "Image", strapPicture("STRAP_A", false, 0x40A8E0FFu), 32)
        .add("STRAP_B", "Image", strapPicture("STRAP_B", true, 0xE0A040FFu), 32)
        .writeInline();
}

// A text drawn in the style named, whatever style its widget gives it.
std::string inStyle(const char* style, const char* text)
{
    // The markup op that pushes a style by its name's SYMBOL.
    constexpr uint32_t scPushStyle = 0x10;
    return QzUtf8(QzMarkup(scPushStyle, symbol(style))) + text;
}

// A text in the pages' ink: the save slots' one line for an empty or damaged
// slot sits on a row of paper, where the shell's style for lines without an
// action (light, for its dark dialogs) would not read.
std::string inPageInk(const char* text)
{
    return inStyle("bookfont", text);
}

// The texts the program needs before any level: the save data's title and
// subtitle, the start-up notices.
std::vector<uint8_t> commonStrings()
{
    return StringCollectionWriter(4)
        .add("XU_19_003", "Tarvo")
        .add("XU_19_004", "Saved game")
        .add("LOADING", "Loading...")
        .add("XU_19_005", "HEALTH AND SAFETY\n\nTake a break of 10 to 15 minutes every hour, even if you do not "
                          "think you need one. If your hands, wrists or eyes become tired or sore, stop playing "
                          "and rest them before you play again.")
        .add("XU_19_006", "Use the wrist strap. Keep a firm grip on the remote and leave enough room around you "
                          "to move freely while you play.")
        .add("XU_32_001", "This game saves your progress automatically. Do not turn off the power while the "
                          "saving icon is shown.")
        .add("XU_28_044", "The remote of player 1 is not connected. Connect it and press A to continue.")
        .add("XU_28_045", "The remote of player 2 is not connected. Connect it and press A to continue.")
        .add("XU_28_042", "Player 1 now plays with another controller. Press A to continue.")
        .add("XU_28_043", "Player 2 now plays with another controller. Press A to continue.")
        .add("XU_28_046", "The batteries of player 1's remote are low. Press A to continue.")
        .add("XU_28_047", "The batteries of player 2's remote are low. Press A to continue.")
        .add("XU_90_001", "Leaves fall where the light is.")
        .add("XU_90_002", "Tarvo")
        // The welcome box has no panel: its text lies on the first room's
        // mid-toned wall and the glowing panel's light, where only black
        // reads (the HUD's white does not).
        .add(QzSampleWelcomeKey, inStyle("HudInk", QzSampleWelcomeText))
        // The capture page's prompts and hints.
        .add("XU_20_024", "Press A")
        .add("XU_20_028", "Back")
        .add("XU_20_031", "Paint")
        .add("XU_20_043", "Ammunition changed")
        .add("XU_20_030", "Catching sprites")
        .add("XU_21_016", "Hold A and paint over the sprite's picture with the pointer before the time runs out.")
        .add("XU_20_029", "It got away")
        .add("XU_20_019", "The picture was not finished in time. Catch the sprite with the net to try again.")
        // The capture page names a sprite by its level and object names.
        .add(std::string(QzSampleStoryLevel) + "NetSprite", "Health sprite")
        .add("OrchardNetSprite", "Health sprite")
        // The first health sprite caught.
        .add("XU_21_026", "You caught a health sprite: it keeps your health up.")
        .add("XU_21_049", "You can carry three sprites at most: let one go to make room for another.")
        // The menus' dialog buttons, checkbox words, statistics and messages.
        .add("XU_16_049", "OK")
        // The dialogs' back button, and a question's "no": the same text.
        .add("XU_16_050", "Back")
        .add("XU_16_052", "Continue")
        .add("XU_16_053", "Cancel")
        .add("XU_16_054", "Yes")
        .add("XU_16_055", "Retry")
        .add("XU_16_056", "Accept")
        .add("XU_16_057", "Back")
        .add("XU_16_058", "No")
        .add("XU_16_059", "Cancel")
        .add("XU_16_060", "Quit")
        .add("XU_16_061", "Done")
        .add("XU_16_062", "Exit")
        .add("XU_16_063", "Previous")
        .add("XU_16_064", "Next")
        .add("XU_16_065", "More")
        .add("XU_16_066", "Left")
        .add("XU_16_067", "Right")
        .add("XU_09_003", "On")
        .add("XU_09_004", "Off")
        .add("XU_21_046", "Teeth")
        .add("XU_21_064", "Salamanders")
        .add("XU_21_065", "Cockroaches")
        .add("XU_21_066", "Decorations")
        .add("XE_51", "Choose a profile before loading a game.")
        // The pause book's labels and page titles.
        .add("XU_23_001", "Options")
        .add("XU_23_002", "Quests")
        .add("XU_23_004", "Options")
        .add("XU_23_005", "Character")
        .add("XU_23_007", "Lorebook")
        .add("XU_23_008", "Character")
        .add("XU_23_009", "Select")
        .add("XU_23_010", "Back")
        .add("XU_23_011", "Quests")
        .add("XU_23_012", "Quests complete: ")
        .add("XU_23_013", "%")
        .add("XU_23_014", "Lorebook")
        .add("XU_23_015", "Quests")
        .add("XU_23_016", "Tasks")
        .add("XU_23_019", "Lorebook")
        .add("XU_23_020", "Moves")
        .add("XU_23_021", "Sprites")
        .add("XU_23_022", "Collectibles")
        // The lorebook's page titles.
        .add("XU_24_001", "The Mansion")
        .add("XU_24_002", "The Garden")
        .add("XU_24_003", "Goblins")
        // The storage flow's notices on the way to a new game.
        .add("XA_02", "Saving. Do not turn off the power.")
        .add("XA_10", "Checking the saved games...")
        .add("XE_03", "The system memory cannot be used.")
        .add("XE_17", "The saved game could not be found.")
        .add("XE_49", "The saved game is damaged and cannot be loaded.")
        .add("XE_55", "This part of the game could not be loaded. The disc may be damaged.")
        .add("XA_06", "Loading. Do not turn off the power.")
        .add("XE_21", "There is not enough free space in the system memory to save the game.")
        .add("NAND_03", "There are too many files in the system memory to save the game.")
        .add("XE_26", "The system memory could not be read or written.")
        .add("XE_27", "The game could not be saved.")
        .add("XE_48", "Overwrite this saved game?")
        .add("XV_07", "Autosave is off: your progress will not be saved.")
        // The answers of the storage questions.
        .add("XC_02", "Continue")
        .add("XC_06", "Yes")
        .add("XC_10", "Ignore")
        .add("XC_13", "Continue without saving")
        .add("XC_14", "No")
        .add("XB_02", "Back")
        .add("XB_06", "Retry")
        .add("XB_10", "No")
        .add("XB_13", "Wii Menu")
        .add("XB_15", "Yes")
        // The title screen's prompt and the front end's menus.
        .add("XU_02_001", "Press A")
        .add("XU_04_001", "New Game")
        .add("XU_04_002", "Load Game")
        .add("XU_04_003", "Options")
        .add("XU_04_004", "Extras")
        .add("XU_04_005", "Two Players")
        .add("XU_07_001", "Gameplay")
        .add("XU_07_002", "Audio")
        .add("XU_07_003", "Video")
        .add("XU_07_004", "Options")
        .add("XU_07_006", "Audio")
        .add("XU_07_007", "Video")
        .add("XU_09_001", "Controller layout")
        .add("XU_09_002", "Invert aim up and down")
        .add("XU_09_005", "Invert left and right")
        .add("XU_09_010", "Controller layout")
        .add("XU_09_012", "Gameplay")
        .add("XU_09_014", "Invert aim left and right")
        .add("XU_09_015", "Invert up and down")
        .add("XU_13_003", "Subtitles")
        .add("XU_12_001", "Speech")
        .add("XU_12_002", "Music")
        .add("XU_12_003", "Effects")
        .add("XU_12_005", "Low")
        .add("XU_12_006", "High")
        .add("XU_12_007", "Ambience")
        .add("XU_14_004", "Brightness")
        .add("XU_05_010", "Difficulty")
        .add("XU_05_011", "Easy")
        .add("XU_05_012", "Normal")
        .add("XU_05_013", "Hard")
        .add("XU_05_015", "Brightness")
        .add("XU_05_016", "Move the slider until the picture's middle square is only just seen.")
        .add("XU_05_019", "Darker")
        .add("XU_05_020", "Brighter")
        .add("XU_08_001", "Opening")
        .add("XU_08_002", "Credits")
        .add("XU_08_003", "Cinematics")
        .add("XU_08_004", "Trailer")
        .add("XU_08_005", "Chapter 1: The mansion")
        .add("XU_08_014", "Extras")
        .add("XU_08_043", "Cinematics")
        .add("XU_08_044", "Credits")
        .add("XU_08_045", "Play on to see the cinematics here.")
        // The credits' roll: long enough to fill the chapter's end, whose
        // credits stand for 12 s while the roll moves 2 pixels a frame.
        .add("credits_quorvel", "Tarvo\nA sample game for its engine\n\nDesign, code and data\nThe Tarvo team\n\n"
                                "The sample disc\nWritten by the build, from the writers its tests use")
        .add("credits_lmq", "\nLevels\nThe mansion\nThe cellar\nThe rooftops\nThe garden\nThe orchard")
        .add("credits_localization", "\nTexts\nEnglish\n\nFonts\nDejaVu Sans\n\nPictures and sounds\n"
                                     "Made by the build: every sound a plain tone of its own pitch")
        .add("credits_legal", "\nNo original game data is used.\nMade with free fonts and tools.\n\nThank you for playing.")
        // Told when a cinematic cannot be skipped while its sounds load.
        .add("XA_07", "Still loading: the cinematic cannot be skipped yet.")
        .add("XU_10_000", "Move: stick")
        .add("XU_10_001", "Jump: A")
        .add("XU_35_001", "Two Players")
        .add("XU_35_002", "Play the story further to open two-player matches.")
        // The save slots.
        .add("XU_05_002", "Choose a slot")
        .add("XU_06_005", "Load Game")
        .add("XU_06_022", "Chapter 1")
        .add("XU_06_023", "Chapter 2")
        .add("XU_06_024", "Chapter 3")
        .add("XU_06_025", "Chapter 4")
        .add("XU_06_026", "Chapter 5")
        .add("XU_06_027", "Chapter 6")
        .add("XU_06_028", "Chapter 7")
        .add("XU_06_029", "Chapter 8")
        .add("XU_06_030", "Play time")
        .add("XU_06_033", inPageInk("Damaged save"))
        .add("XU_06_034", "of the quests")
        .add("XU_06_035", inPageInk("Empty slot"))
        .add("XU_16_003", "Tavik")
        .add("XU_16_004", "Orrin")
        .add("XU_16_005", "Brenna")
        .add("XU_16_051", "Nettlewisp")
        // The two-player set-up and results, the respawn and quit dialogs.
        .add("XU_01_007", "Player 1")
        .add("XU_01_008", "Player 2")
        .add("XU_02_002", "Player 2: press A to join")
        .add("XU_07_005", "Two Players")
        .add("XU_16_027", "Score")
        .add("XU_16_029", "Sprites")
        .add("XU_16_030", "Goblins")
        .add("XU_16_031", "Winner")
        .add("XU_16_032", "Tie")
        .add("XU_16_046", "Arena League")
        .add("XU_16_047", "Choose your characters")
        .add("XU_16_048", "Arena")
        .add("XU_17_001", "You were lost")
        .add("XU_17_002", "Try again")
        .add("XU_18_001", "Quit")
        .add("XU_18_002", "Quit to the main menu?")
        .add("XU_18_005", "Leave the arena?")
        .add("XU_18_006", "Difficulty")
        // The arena set-up's rows and choices, its player labels, score and
        // results.
        .add("XU_04_006", "Quit")
        .add("XU_16_001", "P1")
        .add("XU_16_002", "P2")
        .add("XU_16_006", "Nobody")
        .add("XU_16_007", "Arena")
        .add("XU_16_008", "The yard by day")
        .add("XU_16_009", "The yard by night")
        .add("XU_16_010", "The meadow")
        .add("XU_16_011", "The tunnel")
        .add("XU_16_012", "Play style")
        .add("XU_16_013", "Sprites and goblins")
        .add("XU_16_014", "Sprites")
        .add("XU_16_019", "Objective")
        .add("XU_16_020", "First to 10")
        .add("XU_16_021", "First to 20")
        .add("XU_16_022", "Three minutes")
        .add("XU_16_023", "Five minutes")
        .add("XU_16_028", "Together")
        .add("XU_16_033", "Results")
        .add("XU_16_034", "The match is over")
        // The pause book's collectibles and its cards' back button.
        .add("goblinTeethTitle", "Goblin teeth")
        .add("goblinTeethDescription", "Teeth the goblins lost in their fights.")
        .add("faerieFruitTitle", "Faerie fruit")
        .add("faerieFruitDescription", "Fruit that the sprites love.")
        .add("ballBearingsTitle", "Ball bearings")
        .add("ballBearingsDescription", "Small steel balls that roll far.")
        .add("gobstonesTitle", "Gobstones")
        .add("gobstonesDescription", "Stones to throw at goblins.")
        .add("XU_20_018", "Back")
        .write();
}

// The first boot movie's subtitles, shown with subtitles off too: a bottom
// line for most of its first second, then a top line for its length's time.
std::vector<uint8_t> bootMovieSubtitles()
{
    return SubtitleWriter()
        .add({"XU_90_001", 0.25f, 1.0f, true, 0, true})
        .add({"XU_90_002", 1.25f, 0.0f, true, 1, false})
        .write();
}

struct ClNamedAsset
{
    std::string mName;
    std::string mType;
    std::vector<uint8_t> mData;
    // A font's or subtitle file's collection, which holds it as "font" or "subtitle".
    std::string mCollection = {};
};

// The front end's controls for each kind of controller: A continues (and a
// press skips a movie or a cinematic that may be skipped); on the
// HUD A selects, B goes back, the d-pad's up and down step between widgets and
// its left and right change a value, + opens and closes the pause book, 2 and - turn its
// sections on and back; outside menus the d-pad's
// left and right (the Classic Controller's right stick) turn the camera, 1 (C,
// L) swings it behind the player. With the Nunchuk its stick moves the
// player, B attacks, Z blocks, C jumps and climbs, the d-pad's up finishes, 2
// uses the selected sprite and - changes it, A paints on the capture page.
const struct
{
    const char* mName;
    const char* mText;
} scaControlMaps[] = {
    {"RemoteControls",
     "Device[\"1-1-1-0\"] = {\n  Name = \"Remote\"\n  Signals[\"hud\"] = {\n"
     "    HUD_CONTINUE = \"B:a\"\n    PLAYER_SKIP_FMV = DEBOUNCE(\"B:a\")\n"
     "    PLAYER_SKIP_IGC = DEBOUNCE(\"B:a\")\n"
     "    HUD_SELECT = DEBOUNCE(\"B:a\")\n    HUD_BACK = DEBOUNCE(\"B:b\")\n"
     "    HUD_NEXT_WIDGET = DEBOUNCE(\"B:down\")\n    HUD_PREV_WIDGET = DEBOUNCE(\"B:up\")\n"
     "    HUD_NEXT_VALUE = DEBOUNCE(\"B:right\")\n    HUD_PREV_VALUE = DEBOUNCE(\"B:left\")\n"
     "    HUD_NEXT_SECTION = DEBOUNCE(\"B:2\")\n    HUD_PREV_SECTION = DEBOUNCE(\"B:minus\")\n"
     "    HUD_PAUSE = DEBOUNCE(\"B:plus\")\n"
     "    CAMERA_YAW = ADD(SWITCH(\"B:left\", 0, -1), SWITCH(\"B:right\", 0, 1))\n"
     "    CAMERA_BEHIND_PLAYER = \"B:1\"\n  }\n}\n"},
    {"NunchukControls",
     "Device[\"1-1-1-1\"] = {\n  Name = \"Remote with Nunchuk\"\n  Signals[\"hud\"] = {\n"
     "    HUD_CONTINUE = \"B:a\"\n    PLAYER_SKIP_FMV = DEBOUNCE(\"B:a\")\n"
     "    PLAYER_SKIP_IGC = DEBOUNCE(\"B:a\")\n"
     "    HUD_SELECT = DEBOUNCE(\"B:a\")\n    HUD_BACK = DEBOUNCE(\"B:b\")\n"
     "    HUD_NEXT_WIDGET = DEBOUNCE(\"B:down\")\n    HUD_PREV_WIDGET = DEBOUNCE(\"B:up\")\n"
     "    HUD_NEXT_VALUE = DEBOUNCE(\"B:right\")\n    HUD_PREV_VALUE = DEBOUNCE(\"B:left\")\n"
     "    HUD_NEXT_SECTION = DEBOUNCE(\"B:2\")\n    HUD_PREV_SECTION = DEBOUNCE(\"B:minus\")\n"
     "    HUD_PAUSE = DEBOUNCE(\"B:plus\")\n"
     "    CAMERA_YAW = ADD(SWITCH(\"B:left\", 0, -1), SWITCH(\"B:right\", 0, 1))\n"
     "    CAMERA_BEHIND_PLAYER = \"B:1\"\n"
     "    MOVE_X = \"F:fs_x\"\n    MOVE_Y = \"F:fs_y\"\n    ATTACK = \"B:b\"\n    BLOCK = \"B:fs_z\"\n"
     "    JUMP = \"B:fs_c\"\n"
     "    USE_SPRITE = \"B:2\"\n    NEXT_SPRITE = \"B:minus\"\n    FINISH = \"B:up\"\n"
     "    SPRITE_CAPTURE_PAINT = \"B:a\"\n"
     "    SPRITE_CAPTURE_X = \"F:fs_x\"\n    SPRITE_CAPTURE_Y = \"F:fs_y\"\n  }\n"
     "  Signals[\"Nunchuk\"] = {\n    CAMERA_BEHIND_PLAYER = \"B:fs_c\"\n  }\n}\n"},
    {"ClassicControls", "Device[\"1-1-1-2\"] = {\n  Name = \"Classic Controller\"\n  Signals[\"hud\"] = {\n"
                        "    HUD_CONTINUE = OR(\"B:a\", \"B:cl_a\")\n"
                        "    PLAYER_SKIP_FMV = DEBOUNCE(OR(\"B:a\", \"B:cl_a\"))\n"
                        "    PLAYER_SKIP_IGC = DEBOUNCE(OR(\"B:a\", \"B:cl_a\"))\n"
                        "    HUD_SELECT = DEBOUNCE(OR(\"B:a\", \"B:cl_a\"))\n"
                        "    HUD_BACK = DEBOUNCE(OR(\"B:b\", \"B:cl_b\"))\n"
                        "    HUD_NEXT_WIDGET = DEBOUNCE(OR(\"B:down\", \"B:cl_down\"))\n"
                        "    HUD_PREV_WIDGET = DEBOUNCE(OR(\"B:up\", \"B:cl_up\"))\n"
                        "    HUD_NEXT_VALUE = DEBOUNCE(OR(\"B:right\", \"B:cl_right\"))\n"
                        "    HUD_PREV_VALUE = DEBOUNCE(OR(\"B:left\", \"B:cl_left\"))\n"
                        "    CAMERA_YAW = \"F:cl_right_x\"\n    CAMERA_PITCH = \"F:cl_right_y\"\n"
                        "    CAMERA_BEHIND_PLAYER = \"B:cl_l\"\n  }\n}\n"},
};

// The viewers' free camera on the remote with a Nunchuk: the stick flies, the
// d-pad turns, C and Z rise and sink; 1 tweaks the lights, + and - add and
// remove a figure, B moves slowly and 2 puts the camera back.
const char scFreestyleControls[] =
    "Device[\"1-1-1-1\"] = {\n  Name = \"Remote with Nunchuk\"\n  Signals[\"hud\"] = {\n"
    "    CAMERA_YAW = ADD(SWITCH(\"B:left\", 0, -1), SWITCH(\"B:right\", 0, 1))\n"
    "    CAMERA_PITCH = ADD(SWITCH(\"B:down\", 0, -1), SWITCH(\"B:up\", 0, 1))\n"
    "    DEBUG_CAMERA_LEFT = \"F:fs_x\"\n    DEBUG_CAMERA_FORWARD = \"F:fs_y\"\n"
    "    DEBUG_CAMERA_UP = ADD(SWITCH(\"B:fs_c\", 0, 40), SWITCH(\"B:fs_z\", 0, -40))\n"
    "    DEBUG_LIGHT_MODIFY = \"B:1\"\n    DEBUG_LIGHT_ADD = DEBOUNCE(\"B:plus\")\n"
    "    DEBUG_LIGHT_REMOVE = DEBOUNCE(\"B:minus\")\n    DEBUG_CAMERA_TELEPORT_SUBJECT = \"B:b\"\n"
    "    DEBUG_CAMERA_ACTIVATE = DEBOUNCE(\"B:2\")\n  }\n}\n";

// A wad of database assets, each resolved under its table's name by the wad's
// map, and any further assets.
std::vector<uint8_t> tableWad(const std::string& mapName,
                              const std::vector<std::pair<std::string, std::vector<uint8_t>>>& tables,
                              const std::vector<ClNamedAsset>& others = {},
                              const std::function<void(WadWriter&, AssetMapWriter&)>& more = {})
{
    AssetMapWriter map;
    map.addName(mapName).addName("AssetMap");
    WadWriter wad;
    if (more)
    {
        more(wad, map);
    }
    for (const auto& [name, image] : tables)
    {
        map.addCollection(name, "Database", {{"db", name}});
        wad.add(name, "Database", image);
    }
    for (const ClNamedAsset& asset : others)
    {
        wad.add(asset.mName, asset.mType, asset.mData, 32);
        if (asset.mType == "ControlMap")
        {
            map.addCollection(asset.mName, "ControlMap", {{"controlMap", asset.mName}});
        }
        if (asset.mType == "Image" && !asset.mCollection.empty())
        {
            map.addCollection(asset.mCollection, "Image", {{"texture", asset.mName}});
        }
        if (asset.mType == "Font" || asset.mType == "Subtitle")
        {
            map.addCollection(asset.mCollection, asset.mType, {{asset.mType == "Font" ? "font" : "subtitle", asset.mName}});
        }
    }
    return wad.add(mapName, "AssetMap", map.write()).writeInline();
}

// A small picture painted texel by texel from (u, v) in 0..1, as RGBA bytes.
template <typename F> std::vector<uint8_t> paint(const char* name, uint32_t width, uint32_t height, F texel)
{
    std::vector<uint8_t> picture;
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            const std::array<uint8_t, 4> c = texel((float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height));
            picture.insert(picture.end(), c.begin(), c.end());
        }
    }
    return ImageWriter(width, height, GX_TF_RGB5A3).setName(name).setWrap(GX_CLAMP, GX_CLAMP).addFrame(picture).write();
}

// The title banner: gold, with "TARVO" in gold across a dark band over its
// middle half, 5 x 7 letters drawn two texels a dot.
constexpr uint32_t scTitleWidth = 128, scTitleHeight = 32;
std::array<uint8_t, 4> titleTexel(int x, int y)
{
    static const char* const letters[5][7] = {
        {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},
        {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},
        {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},
        {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."},
        {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
    };
    constexpr std::array<uint8_t, 4> scGold{240, 190, 40, 255}, scBand{60, 30, 10, 255};
    constexpr int scBandTop = int(scTitleHeight) / 4, scBandBottom = 3 * int(scTitleHeight) / 4;
    constexpr int scDot = 2;
    constexpr int scPitch = 6 * scDot;
    constexpr int scLeft = (int(scTitleWidth) - (5 * scPitch - scDot)) / 2;
    constexpr int scTop = scBandTop + (scBandBottom - scBandTop - 7 * scDot) / 2;
    if (y < scBandTop || y >= scBandBottom)
    {
        return scGold;
    }
    const int column = x - scLeft;
    const int row = (y - scTop) / scDot;
    if (column < 0 || y < scTop || row >= 7 || column >= 5 * scPitch)
    {
        return scBand;
    }
    const int dot = (column % scPitch) / scDot;
    return dot < 5 && letters[column / scPitch][row][dot] == '#' ? scGold : scBand;
}

// The menu themes' textures, each the "texture" of a collection of its name.
// Shapes are white so the themes' colours tint them; papers carry their own.
std::vector<ClNamedAsset> themeTextures()
{
    using Texel = std::array<uint8_t, 4>;
    auto shape = [](bool inside) { return inside ? Texel{255, 255, 255, 255} : Texel{255, 255, 255, 0}; };
    auto distance = [](float a, float b) { return std::sqrt(a * a + b * b); };
    struct Texture
    {
        const char* mpName;
        std::vector<uint8_t> mImage;
    } const textures[] = {
        // Points right.
        {"ListPointer", paint("ListPointer", 16, 16, [&](float u, float v) {
             return shape(u > 0.1f && std::fabs(v - 0.5f) < 0.45f * (1.0f - u));
         })},
        // Points up; the down arrow is drawn flipped.
        {"ScrollMoreArrow", paint("ScrollMoreArrow", 16, 16, [&](float u, float v) {
             return shape(v < 0.9f && std::fabs(u - 0.5f) < 0.5f * v);
         })},
        {"SliderEnd", paint("SliderEnd", 16, 16, [&](float u, float v) {
             return shape(u < 0.9f && std::fabs(v - 0.5f) < 0.5f * u);
         })},
        {"SliderTrack", paint("SliderTrack", 32, 8, [&](float, float v) { return shape(std::fabs(v - 0.5f) < 0.2f); })},
        {"SliderKnob", paint("SliderKnob", 16, 16, [&](float u, float v) {
             return shape(distance(u - 0.5f, v - 0.5f) < 0.45f);
         })},
        {"ShellMenuBackground", paint("ShellMenuBackground", 32, 32, [&](float u, float v) {
             const float shade = 1.0f - 0.6f * distance(u - 0.5f, v - 0.5f);
             return Texel{uint8_t(70 * shade), uint8_t(52 * shade), uint8_t(30 * shade), 255};
         })},
        {"PopUpCard", paint("PopUpCard", 32, 32, [&](float u, float v) {
             // A thin edge: the book's statistics page sets its counts near it.
             const bool edge = u < 0.03f || u > 0.97f || v < 0.03f || v > 0.97f;
             return edge ? Texel{200, 190, 170, 255} : Texel{252, 248, 238, 255};
         })},
        // Plain paper: any mottle stretched over a page reads as squares.
        // Light, as the book's lamps draw its pages at about 0.6 of their
        // colour; nearly white, for the buttons dimmed on them.
        {"PopUpField", paint("PopUpField", 32, 32, [&](float, float) { return Texel{252, 248, 240, 255}; })},
        {"TitleLogo", paint("TitleLogo", scTitleWidth, scTitleHeight, [&](float u, float v) {
             return titleTexel(int(u * float(scTitleWidth)), int(v * float(scTitleHeight)));
         })},
        // Four grey steps from black, the darkest only just off black.
        {"BrightnessSample", paint("BrightnessSample", 32, 8, [&](float u, float) {
             const uint8_t grey = uint8_t(8 + 40 * int(u * 4.0f));
             return Texel{grey, grey, grey, 255};
         })},
        // The four characters' portraits on the save slots, each in its own colour.
        {"PortraitTavik", paint("PortraitTavik", 16, 16, [&](float u, float v) {
             return distance(u - 0.5f, v - 0.4f) < 0.3f ? Texel{230, 190, 150, 255} : Texel{60, 90, 160, 255};
         })},
        {"PortraitOrrin", paint("PortraitOrrin", 16, 16, [&](float u, float v) {
             return distance(u - 0.5f, v - 0.4f) < 0.3f ? Texel{220, 180, 140, 255} : Texel{150, 60, 50, 255};
         })},
        {"PortraitBrenna", paint("PortraitBrenna", 16, 16, [&](float u, float v) {
             return distance(u - 0.5f, v - 0.4f) < 0.3f ? Texel{240, 200, 170, 255} : Texel{70, 130, 70, 255};
         })},
        {"PortraitNettlewisp", paint("PortraitNettlewisp", 16, 16, [&](float u, float v) {
             return distance(u - 0.5f, v - 0.4f) < 0.3f ? Texel{200, 230, 120, 255} : Texel{110, 70, 140, 255};
         })},
        {"LeagueEmblem", paint("LeagueEmblem", 16, 16, [&](float u, float v) {
             return distance(u - 0.5f, v - 0.5f) < 0.45f ? Texel{40, 110, 60, 255} : Texel{0, 0, 0, 0};
         })},
        // Paper ruled in faint blue, nearly white as the book's is.
        {"NotePage", paint("NotePage", 32, 64, [&](float, float v) {
             const bool rule = std::fmod(v * 16.0f, 1.0f) < 0.08f;
             return rule ? Texel{170, 190, 220, 255} : Texel{252, 248, 240, 255};
         })},
        // The health meter's leaf (tinted by its colour) and its vine, cut out by the alpha test.
        {"H_Leaf", paint("H_Leaf", 16, 16, [&](float u, float v) {
             return shape(distance((u - 0.5f) * 2.0f, v - 0.5f) < 0.48f);
         })},
        {"H_Vine", paint("H_Vine", 64, 8, [&](float, float v) {
             return std::fabs(v - 0.5f) < 0.25f ? Texel{70, 110, 40, 255} : Texel{0, 0, 0, 0};
         })},
        // The conversation box: dark parchment with a lighter rim.
        {"DialogePopUp", paint("DialogePopUp", 32, 32, [&](float u, float v) {
             const bool edge = u < 0.05f || u > 0.95f || v < 0.08f || v > 0.92f;
             return edge ? Texel{150, 120, 80, 240} : Texel{60, 45, 30, 230};
         })},
    };
    std::vector<ClNamedAsset> assets;
    for (const Texture& texture : textures)
    {
        assets.push_back({std::string(texture.mpName) + "Image", "Image", texture.mImage, texture.mpName});
    }
    return assets;
}

// The pause book's figures, upright before its camera: the page, a sheet on
// the spine whose turn swings it a second long towards the camera and over to
// the left, skinned in the paper the turning page shows; the book, leather,
// its back board behind the right page and its front board on the spine,
// closed over it until the book opens, the lower left of its skin the paper
// of the leaf that turns as it opens.
void addBookFigures(WadWriter& wad, AssetMapWriter& map)
{
    using Texel = std::array<uint8_t, 4>;
    AnimWriter::BoneKeys turn;
    for (int k = 0; k <= 4; ++k)
    {
        ClQuaternion q;
        q.set(-0.7853982f * float(k), ClVector3d(0, 0, 1));
        turn.mRotations.push_back({uint16_t(250 * k), q});
    }
    addBookFigure(wad, map, "threeDpage", 1000,
                  paint("PagePaper", 16, 16, [](float, float) { return Texel{236, 224, 192, 255}; }),
                  bookSheet(0.0f, 0.66f, 0.03f, 0.97f, 0.0f, true), turn);
    // The book opens at twice its pace over the second of the fade: closed
    // for its first part, then the front board swings over to the left.
    addBookFigure(wad, map, "Book", 2000, paint("BookSkin", 32, 32, [](float u, float v) {
                      return u < 0.5f && v > 0.58f ? Texel{236, 224, 192, 255} : Texel{96, 52, 28, 255};
                  }),
                  bookWithCover(0.72f, -0.02f, 1.02f, 0.1f, -0.05f, 0.5f, 1.0f), {}, bookCoverOpening(1000, 2000));
}

// The common wad loaded at start-up: the configuration, level, camera and text
// tables, the loading screen's pictures (its leaves fly from the first frame
// after this wad) and the common texts.
std::vector<uint8_t> commonWad()
{
    std::vector<ClNamedAsset> assets = {{"LoadingScreen", "Image", loadingScreenImage()},
                                        {"LeafComp", "Image", leafPictures(), "LeafComp"},
                                        {"CommonStrings", "Strings", commonStrings()},
                                        {"DefaultFont", "Font", FontWriter::rasterise({20, false, true}).write(),
                                         "default"},
                                        {"SmallFont", "Font", FontWriter::rasterise({14, false, true}).write(), "Small"},
                                        // The font viewer's sample font.
                                        {"MediumFont", "Font", FontWriter::rasterise({16, false, true}).write(),
                                         "Medium"},
                                        {"BexaSubtitles", "Subtitle", bootMovieSubtitles(), "bexa"}};
    for (ClNamedAsset& texture : themeTextures())
    {
        assets.push_back(std::move(texture));
    }
    for (const auto& controls : scaControlMaps)
    {
        // Kept with its terminator: the map's text is read as a C string.
        const std::string text = controls.mText;
        assets.push_back(
            {controls.mName, "ControlMap", std::vector<uint8_t>(text.c_str(), text.c_str() + text.size() + 1)});
    }
    return tableWad("CommonMap",
                    {{"ConfigDB", configTable()},
                     {"LevelDB", levelTable()},
                     {"EnemyDB", QzSampleEnemyTable()},
                     {"CameraDB", cameraTable()},
                     {"TextStyleDB", textStyleTable()},
                     {"WeaponDB", weaponTable()},
                     {"PropDB", propTable()},
                     {"AttackDB", attackTable()},
                     {"ProjectileDB", projectileTable()},
                     {"PickupDB", pickupTable()},
                     {"SoundBankDB", soundBankTable()},
                     {"AudioHookDB", audioHookTable()},
                     {"VoiceLogicDB", voiceLineTable()},
                     {"SpriteDB", QzSampleSpriteTable()},
                     {"SpriteMotionDB", QzSampleSpriteMotionTable()},
                     {"SpritePowerDB", QzSampleSpritePowerTable()},
                     {"LorebookDB", lorebookTable()},
                     {"GuideLayoutDB", guideLayoutTable()}},
                    assets,
                    [](WadWriter& wad, AssetMapWriter& map)
                    {
                        addBookFigures(wad, map);
                        QzAddSampleCaptureAssets(wad, map);
                    });
}

// A box of the piece bound wholly to one local bone; each face's texture
// coordinates cover a quarter of the texture: v from v0, u from the left half
// (the front face, -y, from the right half when `stripe` is set).
void addBox(ModelWriter::Piece& piece, const ClVector3d& centre, const ClVector3d& half, uint8_t bone, float v0,
            bool stripe)
{
    struct Face
    {
        ClVector3d mNormal, mRight, mUp;
    };
    const Face faces[6] = {
        {{0, -1, 0}, {half.x, 0, 0}, {0, 0, half.z}}, {{0, 1, 0}, {-half.x, 0, 0}, {0, 0, half.z}},
        {{1, 0, 0}, {0, half.y, 0}, {0, 0, half.z}},  {{-1, 0, 0}, {0, -half.y, 0}, {0, 0, half.z}},
        {{0, 0, 1}, {half.x, 0, 0}, {0, half.y, 0}},  {{0, 0, -1}, {half.x, 0, 0}, {0, -half.y, 0}},
    };
    for (int f = 0; f < 6; ++f)
    {
        const Face& face = faces[f];
        const ClVector3d extent(face.mNormal.x * half.x, face.mNormal.y * half.y, face.mNormal.z * half.z);
        const ClVector3d middle = centre + extent;
        const float u0 = stripe && f == 0 ? 0.5f : 0.0f;
        const uint16_t first = uint16_t(piece.mVertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (const auto& c : corners)
        {
            ModelWriter::Vertex v;
            v.mPosition = middle + face.mRight * c[0] + face.mUp * c[1];
            v.mNormal = face.mNormal;
            v.maBone[0] = bone;
            v.mU = u0 + 0.25f * (c[0] + 1);
            v.mV = v0 + 0.25f * (1 - c[1]);
            piece.mVertices.push_back(v);
        }
        for (uint16_t i : {0, 1, 2, 2, 1, 3})
        {
            piece.mTriangles.push_back(uint16_t(first + i));
        }
    }
}

} // namespace

// A box body on the root bone and a box head on a neck bone; the body's front
// shows a lighter stripe, so the turn can be seen.
namespace
{
// The sample figure's skeleton: the root and a neck 1.3 up.
AnimWriter sampleSkeleton()
{
    AnimWriter anim;
    anim.bone(-1, ClVector3d(0, 0, 0))
        .bone(0, ClVector3d(0, 0, 1.3f))
        // What the child holds rides its upper bone.
        .slot(QzSampleHandSlot, {1})
        .segment({0, 1})
        .lod({0, 1}, 0.0f)
        .bounds(ClVector3d(-0.6f, -0.6f, 0), ClVector3d(0.6f, 0.6f, 1.8f));
    return anim;
}

ClQuaternion about(float radians, const ClVector3d& axis)
{
    ClQuaternion q;
    q.set(radians, axis);
    return q;
}
} // namespace

void QzAddSampleFigure(WadWriter& wad, AssetMapWriter& map)
{
    AnimWriter anim = sampleSkeleton();
    AnimWriter::Anim turn;
    turn.mEndTime = 4000;
    for (int k = 0; k <= 4; ++k)
    {
        ClQuaternion body;
        body.set(1.5707964f * float(k), ClVector3d(0, 0, 1));
        ClQuaternion head;
        head.set(k % 2 ? 0.35f : -0.35f, ClVector3d(1, 0, 0));
        turn.mKeys[0].mRotations.push_back({uint16_t(1000 * k), body});
        turn.mKeys[1].mRotations.push_back({uint16_t(1000 * k), head});
    }
    turn.mCollection = "SampleFigureTurn";
    anim.addAnim(turn);

    ModelWriter model;
    model.mBonesLOD0 = 2;
    model.mBoneRanges = {{0, 2}};
    ModelWriter::Piece piece;
    piece.mBones = {0, 1};
    // Texture: the top half the head's colour, the bottom half the body's,
    // lighter on its right.
    addBox(piece, ClVector3d(0, 0, 0.65f), ClVector3d(0.4f, 0.25f, 0.65f), 0, 0.5f, true);
    // A bone's vertices lie in its own frame: the head sits on the neck.
    addBox(piece, ClVector3d(0, 0, 0.25f), ClVector3d(0.22f, 0.22f, 0.25f), 1, 0.0f, false);
    ModelWriter::Mesh mesh;
    mesh.mPieces = {piece};
    model.mMeshes = {mesh};

    std::vector<uint8_t> texels;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            const uint32_t rgba = y < 8 ? 0xE0B090FFu : x < 8 ? 0x3050A0FFu : 0x80A0E0FFu;
            texels.insert(texels.end(), {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), 0xFF});
        }
    }
    map.addCollection("SampleFigureTurn", "Animation", {{"anim", "SampleFigureTurnKeys"}});
    map.addCollection("SampleFigure", "Character",
                      {{"anim", "SampleFigureAnims"}, {"mesh", "SampleFigureMesh"}, {"texture", "SampleFigureSkin"}});
    wad.add("SampleFigureTurnKeys", "Animation", AnimWriter::keyData(turn, 2), 32)
        .add("SampleFigureAnims", "AnimationList", anim.write(false), 32)
        .add("SampleFigureMesh", "Mesh", model.write(), 32)
        .add("SampleFigureSkin", "Image", ImageWriter(16, 16, GX_TF_RGB565).addFrame(texels).write(), 32);
}

namespace
{
// A wooden crate of two halves that break apart: planks of two browns, its
// "Crate" collection and the prop.
void addSampleCrate(WadWriter& wad, AssetMapWriter& map)
{
    std::vector<uint8_t> planks;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            const bool seam = y % 4 == 0 || x == 0;
            const uint32_t rgba = seam ? 0x5A3A1EFFu : (y / 4) % 2 ? 0xB07A40FFu : 0xC08A4CFFu;
            planks.insert(planks.end(), {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), 0xFF});
        }
    }
    const PropWriter crate =
        PropWriter::twoPartCrate(0.5f, ImageWriter(16, 16, GX_TF_RGB565).addFrame(planks).write());
    map.addCollection("Crate", "Prop", {{"drawdata", "SampleCrate"}, {"drawdataexp", "SampleCrateExp"}});
    wad.add("SampleCrate", "Prop", crate.write(), 32);
    wad.add("SampleCrateExp", "Prop", crate.write(), 32);
}

// A sword: a steel blade with a bright edge, its "Sword" collection and the prop.
void addSampleSword(WadWriter& wad, AssetMapWriter& map)
{
    std::vector<uint8_t> steel;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            const uint8_t grey = x == 0 || x == 15 ? 0xF0 : uint8_t(0xA0 + 4 * x);
            steel.insert(steel.end(), {grey, grey, uint8_t(grey + 0x0F > 0xFF ? 0xFF : grey + 0x0F), 0xFF});
        }
    }
    const PropWriter sword = PropWriter::sword(1.2f, ImageWriter(16, 16, GX_TF_RGB565).addFrame(steel).write());
    map.addCollection("Sword", "Prop", {{"drawdata", "SampleSword"}});
    wad.add("SampleSword", "Prop", sword.write(), 32);
}

// The turning sign: a post on no bone and a board across its top on bone 1,
// which turns about the post's axis, a quarter each QzSampleSignQuarterMs;
// its "Sign" collection with the prop and the animation list ("SignTurn").
void addSampleSign(WadWriter& wad, AssetMapWriter& map)
{
    AnimWriter anim;
    anim.bone(-1, ClVector3d(0, 0, 0)).bone(0, ClVector3d(0, 0, 0)).segment({0, 1}).lod({0, 1}, 0.0f);
    anim.bounds({-0.7f, -0.7f, 0.0f}, {0.7f, 0.7f, 1.7f});
    AnimWriter::Anim turn;
    turn.mEndTime = 4 * QzSampleSignQuarterMs;
    for (int k = 0; k <= 4; ++k)
    {
        ClQuaternion board;
        board.set(1.5707964f * float(k), ClVector3d(0, 0, 1));
        turn.mKeys[1].mRotations.push_back({uint16_t(QzSampleSignQuarterMs * k), board});
    }
    turn.mCollection = "SignTurn";
    anim.addAnim(turn);

    const uint32_t rgba = QzSampleSignColour;
    const std::vector<uint8_t> paint =
        ImageWriter(8, 8, GX_TF_RGB565).addFrame(TextureWriter::solid(8, 8, rgba)).write();
    PropWriter sign = PropWriter::box({-0.06f, -0.06f, 0.0f}, {0.06f, 0.06f, 1.6f}, paint);
    sign.maMin = {-0.6f, -0.6f, 0.0f};
    sign.maMax = {0.6f, 0.6f, 1.6f};
    sign.maObject[0].mBoneIndex = -1;
    PropObjectDesc board = sign.maObject[0];
    board.maMin = {-0.6f, -0.04f, 1.15f};
    board.maMax = {0.6f, 0.04f, 1.6f};
    board.maPass[0].mDisplayList = PropWriter::boxList(board.maMin, board.maMax);
    board.mBoneIndex = 1;
    sign.maObject.push_back(board);
    map.addCollection("SignTurn", "Animation", {{"anim", "SampleSignTurn"}});
    map.addCollection("Sign", "Prop", {{"drawdata", "SampleSign"}, {"anim", "SampleSignAnims"}});
    wad.add("SampleSignTurn", "Animation", AnimWriter::keyData(turn, 2), 32)
        .add("SampleSignAnims", "AnimationList", anim.write(false), 32)
        .add("SampleSign", "Prop", sign.write(), 32);
}

// The lobbed stone's missile: a small block of blue-grey slate, its "Stone"
// collection and the prop.
void addSampleStone(WadWriter& wad, AssetMapWriter& map)
{
    std::vector<uint8_t> slate;
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            const uint32_t rgba = QzSampleStoneColour;
            slate.insert(slate.end(), {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), 0xFF});
        }
    }
    const PropWriter stone = PropWriter::box({-0.2f, -0.2f, -0.2f}, {0.2f, 0.2f, 0.2f},
                                             ImageWriter(8, 8, GX_TF_RGB565).addFrame(slate).write());
    map.addCollection("Stone", "Prop", {{"missileDrawData", "SampleStone"}});
    wad.add("SampleStone", "Prop", stone.write(), 32);
}

// Puts `object` of script class `cls` in room `sector` at (x, y, z).
ScriptCode& standIn(ScriptCode& code, int object, const std::string& cls, int sector, float x, float y, float z)
{
    return code.pushInt(object)
        .pushInt(sector)
        .method(cls, "sauSetSector", 2)
        .pushInt(object)
        .pushFloat(x)
        .pushFloat(y)
        .pushFloat(z)
        .method(cls, "sauSetPosition", 4);
}

// On the first room's floor at (x, y).
ScriptCode& standInFirstRoom(ScriptCode& code, int object, const std::string& cls, float x, float y, float z = 0.0f)
{
    return standIn(code, object, cls, 0, x, y, z);
}

// Sets `object` of script class `cls` up as the crate collection's static
// prop named `name`, with collision type 0.
ScriptCode& initCrate(ScriptCode& code, int object, const std::string& cls, const char* name, int physics = 0)
{
    return code.pushInt(object)
        .pushInt(int32_t(symbol(name)))
        .pushInt(int32_t(symbol("Crate")))
        .pushInt(0)
        .pushInt(physics)
        .method(cls, "sauStaticPropInit", 5);
}

// Sets `object` of script class `cls` up as a character of the "Actor"
// collection `collection` and the enemy row `row`.
ScriptCode& initCharacter(ScriptCode& code, int object, const std::string& cls, const char* collection,
                          const char* row)
{
    return code.pushInt(object)
        .pushInt(int32_t(symbol("Actor")))
        .pushInt(int32_t(symbol(collection)))
        .pushInt(int32_t(symbol(row)))
        .method(cls, "sauCharacterInit", 4);
}

// The characters of the story level stand from its set-up but act only once
// play starts: this activates `objects` on `cls`'s `QzSampleStoryPlayEvent`.
void activateAtPlay(ScriptImageBuilder& b, int cls, std::initializer_list<int> objects)
{
    ScriptCode code;
    for (int object : objects)
    {
        code.pushInt(object).native("sauActivateObj", 1);
    }
    b.addHandler(cls, 0, QzSampleStoryPlayEvent, code.ret(1, 0));
}

// Makes `sword` (of script class `cls`) through the weapon manager at `at`
// turned by `rotation`, as the "Sword" collection's prop named `name` of
// weapon row `row`, and activates it.
ScriptCode& makeSword(ScriptCode& code, int sword, const std::string& cls, const char* name, const char* row,
                      const float (&at)[3], const float (&rotation)[3])
{
    code.pushInt(sword);
    for (const float* v : {at, rotation})
    {
        code.pushFloat(v[0]).pushFloat(v[1]).pushFloat(v[2]);
    }
    return code.pushInt(0)
        .allocator("sauCreateWeapon", 8)
        .drop(1)
        .pushInt(sword)
        .pushInt(int32_t(symbol(name)))
        .pushInt(int32_t(symbol("Sword")))
        .method(cls, "sauWeaponInit", 3)
        .pushInt(sword)
        .pushInt(int32_t(symbol(row)))
        .method(cls, "sauSetWeaponDBName", 2)
        .pushInt(sword)
        .native("sauActivateObj", 1);
}

// The script class of a goblin's sword; its index is returned.
int addSwordClass(ScriptImageBuilder& b, const std::string& swordClass)
{
    const int swordCls = b.addClass(swordClass, "ClPropWeaponObj");
    for (const char* m : {"sauWeaponInit", "sauSetWeaponDBName"})
    {
        b.addMethod(swordCls, m);
    }
    return swordCls;
}

// The sword of weapon row `row` made where `character` (of script class
// `cls`, binding "sauSetWeapon") stands at (x, y), and put in its hand.
ScriptCode& swordInHand(ScriptCode& code, int character, const std::string& cls, int sword,
                        const std::string& swordClass, const char* name, const char* row, float x, float y)
{
    return makeSword(code, sword, swordClass, name, row, {x, y, 0.0f}, {0.0f, 0.0f, 0.0f})
        .pushInt(character)
        .pushInt(0)
        .pushInt(sword)
        .pushInt(QzSampleHandSlot)
        .method(cls, "sauSetWeapon", 4);
}

// A box over the doorway between the second and third rooms (x = 15), the
// height of the walls' first 3 units: six face points, then their outward normals.
ScriptCode& attachDoorwayBox(ScriptCode& code, int owner)
{
    const float points[6][3] = {{16, 0, 1.5f}, {14, 0, 1.5f}, {15, 2, 1.5f}, {15, -2, 1.5f}, {15, 0, 3}, {15, 0, 0}};
    const float normals[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    code.pushInt(owner);
    for (const auto* table : {points, normals})
    {
        for (int face = 0; face < 6; ++face)
        {
            code.pushFloat(table[face][0]).pushFloat(table[face][1]).pushFloat(table[face][2]);
        }
    }
    // Playable and hostile characters.
    code.pushInt(1).pushInt(1);
    for (int flag = 2; flag < 6; ++flag)
    {
        code.pushInt(0);
    }
    return code.native("sauAttachTriggerBox", 1 + 36 + 6);
}

// The level's banks, then its music on player 0.
ScriptCode& startSound(ScriptCode& code)
{
    return code.pushInt(0)
        .pushInt(0)
        .native("sauLoadBanksFromSoundBankDB", 2)
        .pushInt(0)
        .pushInt(int32_t(symbol("ShellMusic")))
        .native("sauPlaylistLoad", 2)
        .pushInt(0)
        .native("sauPlaylistKeyOn", 1);
}

// The chime, a 2D cue of the level's bank.
ScriptCode& playChime(ScriptCode& code)
{
    return code.pushInt(QzSampleChimeBank)
        .pushInt(QzSampleChimeCue)
        .pushFloat(0.0f)
        .pushFloat(0.0f)
        .native("sauPlayCue", 4);
}

// The director: says the level is ready, puts a trigger box over the second
// doorway (logging who enters, playing the doorway's cue and showing a crate
// beyond it) with the
// player's character in it, waits 2 s,
// then counts into the store every 2 s while watching the count, which it logs.
// It loads the level's sound banks and starts its music first, and plays the
// chime once its wait is over.
void addDirector(ScriptImageBuilder& b)
{
    for (const char* n : {"sauPrint", "sauPrintInt", "sauDelay", "sauSetTimer", "sauPersistent_GetIntByTag",
                          "sauPersistent_SetIntByTag", "sauPersistent_SetWatcherByTag", "sauAttachTriggerBox",
                          "sauSetPlayerPosition", "sauLoadBanksFromSoundBankDB", "sauPlaylistLoad", "sauPlaylistKeyOn",
                          "sauPlayCue"})
    {
        b.addNative(n);
    }
    for (const char* text :
         {"level ready", "count", "/Sample/Count", "CountChanged", "doorway entered", "ShellMusic"})
    {
        b.addString(text);
    }
    const int cls = b.addClass("SampleDirector", "ClScriptObj");
    const int director = b.addObject(cls, "Director", "ClScriptObj");
    const int32_t key = int32_t(symbol("/Sample/Count"));
    ScriptCode postInit;
    startSound(postInit);
    postInit.pushInt(int32_t(symbol("level ready"))).native("sauPrint", 1);
    attachDoorwayBox(postInit, director)
        .pushFloat(15.0f)
        .pushFloat(0.0f)
        .pushFloat(0.0f)
        .native("sauSetPlayerPosition", 3);
    // A crate in the third room, placed but inactive, that shows once the
    // walker enters the box.
    b.addMethod(cls, "sauIsObjectActive");
    const std::string crateClass = "SampleDoorwayCrate";
    const int crateCls = b.addClass(crateClass, "ClStaticPropObj");
    for (const char* m : {"sauStaticPropInit", "sauSetPosition", "sauSetSector"})
    {
        b.addMethod(crateCls, m);
    }
    b.addString("Crate5");
    b.addString("doorway crate active");
    const int crate = b.addObject(crateCls, "Crate5", "ClStaticPropObj");
    ScriptCode crateInit;
    initCrate(crateInit, crate, crateClass, "Crate5");
    standIn(crateInit, crate, crateClass, 2, 17.5f, -0.6f, 0.0f).ret(1, 0);
    b.addHandler(crateCls, 0, "PostInit", crateInit);
    b.addHandler(cls, 0, "ObjectEnter",
                 ScriptCode()
                     .pushInt(int32_t(symbol("doorway entered")))
                     .native("sauPrint", 1)
                     .pushInt(QzSampleChimeBank)
                     .pushInt(QzSampleDoorwayCue)
                     .pushFloat(0.0f)
                     .pushFloat(0.0f)
                     .native("sauPlayCue", 4)
                     .pushInt(crate)
                     .native("sauActivateObj", 1)
                     .pushInt(int32_t(symbol("doorway crate active")))
                     .pushInt(director)
                     .pushInt(crate)
                     .method("SampleDirector", "sauIsObjectActive", 2)
                     .native("sauPrintInt", 2)
                     .ret(1, 0));
    b.addHandler(cls, 0, "PostInit", postInit.ret(1, 0));
    ScriptCode play;
    play.pushFloat(2.0f).latent("sauDelay", 1).suspend(1);
    b.addHandler(cls, 0, QzSampleStoryPlayEvent,
                 playChime(play)
                     .pushInt(director)
                     .pushInt(key)
                     .pushInt(int32_t(symbol("CountChanged")))
                     .native("sauPersistent_SetWatcherByTag", 3)
                     .pushInt(director)
                     .pushFloat(2.0f)
                     .native("sauSetTimer", 2)
                     .drop(1)
                     .ret(1, 0));
    b.addHandler(cls, 0, "Timer",
                 ScriptCode()
                     .pushInt(key)
                     .pushInt(key)
                     .native("sauPersistent_GetIntByTag", 1)
                     .inc()
                     .native("sauPersistent_SetIntByTag", 2)
                     .ret(1, 0));
    b.addHandler(cls, 0, "CountChanged",
                 ScriptCode()
                     .pushInt(int32_t(symbol("count")))
                     .pushInt(key)
                     .native("sauPersistent_GetIntByTag", 1)
                     .native("sauPrintInt", 2)
                     .ret(1, 0));
}

// Two goblins of the "Goblin" row: one placed in the first room, green; once
// the level is set up it makes a second, orange, through the character
// manager, which the new one's "Init" sets up inside its own block.
struct SampleGoblins
{
    int mPlacedCls;
    int mPlaced;
};

SampleGoblins addGoblins(ScriptImageBuilder& b)
{
    b.addNative("sauCreateCharacter");
    for (const char* text : {"Actor", "Goblin", "GoblinScout"})
    {
        b.addString(text);
    }
    const std::string placedClass = "SampleGoblin";
    const std::string madeClass = "SampleGoblinScout";
    const int placedCls = b.addClass(placedClass, "ClCharacterObj");
    const int madeCls = b.addClass(madeClass, "ClCharacterObj");
    for (const int cls : {placedCls, madeCls})
    {
        for (const char* m : {"sauCharacterInit", "sauSetPosition", "sauSetSector"})
        {
            b.addMethod(cls, m);
        }
    }
    const int placed = b.addObject(placedCls, "Goblin1", "ClCharacterObj");
    const int made = b.addObject(madeCls, "Goblin2", "", 0, true, true);
    const auto init = [](ScriptCode& code, int object, const std::string& cls, const char* collection, float x,
                         float y) -> ScriptCode&
    {
        initCharacter(code, object, cls, collection, "Goblin");
        return standInFirstRoom(code, object, cls, x, y);
    };
    ScriptCode placedInit;
    init(placedInit, placed, placedClass, "Goblin", -2.5f, 1.0f)
        .pushInt(made)
        .allocator("sauCreateCharacter", 1)
        .drop(1)
        .ret(1, 0);
    b.addHandler(placedCls, 0, "PostInit", placedInit);
    ScriptCode madeInit;
    init(madeInit, made, madeClass, "GoblinScout", 3.0f, 2.5f).ret(1, 0);
    b.addHandler(madeCls, 0, "Init", madeInit);
    activateAtPlay(b, placedCls, {placed, made});
    return {placedCls, placed};
}

// Another crate that the placed goblin's AI moves: its brain answers each
// behavior the goblin enters by placing the crate (loitering at its spot,
// fighting 1 m along x, distracted 1 m along y).
void addGoblinBrain(ScriptImageBuilder& b, const SampleGoblins& goblins)
{
    const std::string crateClass = "SampleAiCrateProp";
    const int crateCls = b.addClass(crateClass, "ClStaticPropObj");
    for (const char* m : {"sauStaticPropInit", "sauSetPosition", "sauSetSector"})
    {
        b.addMethod(crateCls, m);
    }
    b.addString("Crate4");
    const int crate = b.addObject(crateCls, "Crate4", "ClStaticPropObj");
    const float x = -0.7f, y = 4.3f;
    ScriptCode init;
    initCrate(init, crate, crateClass, "Crate4");
    standInFirstRoom(init, crate, crateClass, x, y).pushInt(crate).native("sauActivateObj", 1).ret(1, 0);
    b.addHandler(crateCls, 0, "PostInit", init);
    QzAddSampleGoblinBrain(b, AiConstantsWriter::full(), goblins.mPlacedCls, goblins.mPlaced, crateClass, crate, x, y,
                           0.0f);
}

// Two more crates beyond the first: one of 2 hit points that its script
// breaks as soon as it stands, one that falls from 2 units up as a rigid body.
void addBreakingCrates(ScriptImageBuilder& b)
{
    const std::string brokenClass = "SampleBrokenCrate";
    const std::string fallingClass = "SampleFallingCrate";
    const int brokenCls = b.addClass(brokenClass, "ClStaticPropObj");
    const int fallingCls = b.addClass(fallingClass, "ClStaticPropObj");
    for (const int cls : {brokenCls, fallingCls})
    {
        for (const char* m : {"sauStaticPropInit", "sauSetPosition", "sauSetSector", "sauSetPropStats",
                              "sauManuallyDestroy"})
        {
            b.addMethod(cls, m);
        }
    }
    b.addString("Crate2");
    b.addString("Crate3");
    const int broken = b.addObject(brokenCls, "Crate2", "ClStaticPropObj");
    const int falling = b.addObject(fallingCls, "Crate3", "ClStaticPropObj");
    const auto init = [](ScriptCode& code, int object, const std::string& cls, const char* name, int physics, float x,
                         float y, float z) -> ScriptCode&
    {
        return standInFirstRoom(initCrate(code, object, cls, name, physics), object, cls, x, y, z);
    };
    ScriptCode brokenInit;
    init(brokenInit, broken, brokenClass, "Crate2", 0, 2.8f, 4.5f, 0.0f)
        .pushInt(broken)
        .pushFloat(2.0f)
        .pushFloat(0.0f)
        .pushFloat(0.0f)
        .pushInt(0)
        .method(brokenClass, "sauSetPropStats", 5)
        .ret(1, 0);
    b.addHandler(brokenCls, 0, "PostInit", brokenInit);
    // Both break and fall once play starts, under the follow camera.
    b.addHandler(brokenCls, 0, QzSampleStoryPlayEvent,
                 ScriptCode()
                     .pushInt(broken)
                     .native("sauActivateObj", 1)
                     .pushInt(broken)
                     .method(brokenClass, "sauManuallyDestroy", 1)
                     .ret(1, 0));
    ScriptCode fallingInit;
    init(fallingInit, falling, fallingClass, "Crate3", 1, 4.2f, 1.5f, 2.0f).ret(1, 0);
    b.addHandler(fallingCls, 0, "PostInit", fallingInit);
    activateAtPlay(b, fallingCls, {falling});
}

// A goblin of the "Goblin" row standing in the second room, facing +x, that
// walks once through the second doorway into the third room.
void addWalker(ScriptImageBuilder& b)
{
    b.addString("GoblinWalker");
    const std::string cls = "SampleWalker";
    const int walkerCls = b.addClass(cls, "ClCharacterObj");
    for (const char* m : {"sauCharacterInit", "sauSetPosition", "sauSetRotation", "sauSetSector"})
    {
        b.addMethod(walkerCls, m);
    }
    const int walker = b.addObject(walkerCls, "Walker1", "ClCharacterObj");
    ScriptCode init;
    initCharacter(init, walker, cls, "GoblinWalker", "Goblin");
    standIn(init, walker, cls, 1, 11.0f, 0.0f, 0.0f)
        .pushInt(walker)
        .pushFloat(0.0f)
        .pushFloat(0.0f)
        .pushFloat(1.5707964f)
        .method(cls, "sauSetRotation", 4)
        .ret(1, 0);
    b.addHandler(walkerCls, 0, "PostInit", init);
    activateAtPlay(b, walkerCls, {walker});
}

// A plain script object named `name`, of its own class `cls`, that can stand
// in a room.
struct SamplePlace
{
    int mCls;
    int mObject;
};

SamplePlace addPlace(ScriptImageBuilder& b, const std::string& cls, const char* name)
{
    const int placeCls = b.addClass(cls, "ClScriptObj");
    for (const char* m : {"sauSetPosition", "sauSetSector"})
    {
        b.addMethod(placeCls, m);
    }
    return {placeCls, b.addObject(placeCls, name, "ClScriptObj")};
}

// The end of the story level's play, past the goblin waiting in the third
// room, where only a whole playthrough walks. The goblin's death brings in
// the health it drops ("health picked up" once taken) and a crate of 2 hit
// points beyond it that the child's blows break with a spark fountain and
// the chime ("crate broken"). Beyond the crate, the save point: a save-game
// box whose entry sets the respawn id and asks for a save ("save point
// reached"); a game loaded with that id puts the child there.
struct SamplePlaythroughEnd
{
    int mCrate;
    int mDropPlace;
    int mSavePointCls;
};

SamplePlaythroughEnd addPlaythroughEnd(ScriptImageBuilder& b)
{
    for (const char* n : {"sauCreatePickup", "sauSetPickupNotificationObj", "sauAttachSaveGameBox", "sauSetRespawnId", "sauGetRespawnId",
                          "sauRequestSave", "sauSetPlayerSector", "sauSetPlayerPosition", "sauDelay", "sauPrint",
                          "sauPlayCue", "sauPersistent_SetIntByTag"})
    {
        b.addNative(n);
    }
    for (const char* text : {"/Story/Chapter", QzSampleHealthPickup, "Crate7", "health picked up", "crate broken", "save point reached", "back at the save point"})
    {
        b.addString(text);
    }
    const float(&drop)[2] = QzSampleGoblinDropAt;
    const float(&crateAt)[2] = QzSampleBreakingCrateAt;
    const float(&save)[2] = QzSampleSavePointAt;

    const std::string dropClass = "SampleDropPlace";
    const auto [dropCls, dropPlace] = addPlace(b, dropClass, "DropPlace");
    ScriptCode dropInit;
    b.addHandler(dropCls, 0, "PostInit", standIn(dropInit, dropPlace, dropClass, 2, drop[0], drop[1], 0.0f).ret(1, 0));
    b.addHandler(dropCls, 0, "PickedUp",
                 ScriptCode().pushInt(int32_t(symbol("health picked up"))).native("sauPrint", 1).ret(1, 0));

    const std::string crateClass = "SampleBreakingCrate";
    const int crateCls = b.addClass(crateClass, "ClStaticPropObj");
    for (const char* m : {"sauStaticPropInit", "sauSetPosition", "sauSetSector", "sauSetPropStats"})
    {
        b.addMethod(crateCls, m);
    }
    const std::string sparkClass = "SampleCrateSparks";
    const int sparkCls = b.addClass(sparkClass, "ClParticlePlacementObj");
    for (const char* m : {"sauSetSector", "sauSetPosition", "sauCreateSystem"})
    {
        b.addMethod(sparkCls, m);
    }
    const int crate = b.addObject(crateCls, "Crate7", "ClStaticPropObj");
    const int sparks = b.addObject(sparkCls, "CrateSparks", "ClParticlePlacementObj");
    // Placed inactive with a box to strike; the goblin's death brings it in.
    ScriptCode crateInit;
    crateInit.pushInt(crate)
        .pushInt(int32_t(symbol("Crate7")))
        .pushInt(int32_t(symbol("Crate")))
        .pushInt(1)
        .pushInt(0)
        .method(crateClass, "sauStaticPropInit", 5);
    standIn(crateInit, crate, crateClass, 2, crateAt[0], crateAt[1], 0.0f)
        .pushInt(crate)
        .pushFloat(2.0f)
        .pushFloat(0.0f)
        .pushFloat(0.0f)
        .pushInt(0)
        .method(crateClass, "sauSetPropStats", 5)
        .ret(1, 0);
    b.addHandler(crateCls, 0, "PostInit", crateInit);
    ScriptCode broken;
    broken.pushInt(int32_t(symbol("crate broken"))).native("sauPrint", 1);
    standIn(broken, sparks, sparkClass, 2, crateAt[0], crateAt[1], 0.5f)
        .pushInt(sparks)
        .pushInt(int32_t(QzSampleSparkId))
        .method(sparkClass, "sauCreateSystem", 2);
    b.addHandler(crateCls, 0, "PropDestroyed", playChime(broken).ret(1, 0));

    const std::string saveClass = "SampleSavePoint";
    const auto [saveCls, savePoint] = addPlace(b, saveClass, "SavePoint");
    // The story level is the first chapter: a save names it (the save list
    // takes a save of chapter 0 for a damaged one).
    ScriptCode saveInit;
    saveInit.pushInt(int32_t(symbol("/Story/Chapter"))).pushInt(1).native("sauPersistent_SetIntByTag", 2);
    standIn(saveInit, savePoint, saveClass, 2, save[0], save[1], 0.0f)
        .pushInt(savePoint)
        .pushFloat(QzSampleSavePointSize[0])
        .pushFloat(QzSampleSavePointSize[1])
        .pushFloat(3.0f)
        .pushInt(1);
    for (int flag = 1; flag < 6; ++flag)
    {
        saveInit.pushInt(0);
    }
    // A loaded game saved here: once the child stands, it is put back here.
    saveInit.native("sauAttachSaveGameBox", 1 + 3 + 6)
        .pushFloat(0.5f)
        .latent("sauDelay", 1)
        .suspend(1)
        .native("sauGetRespawnId", 0)
        .pushInt(QzSampleSavePointRespawnId)
        .compare(OP_EQ)
        .jumpIfFalse("new")
        .pushInt(int32_t(symbol("back at the save point")))
        .native("sauPrint", 1)
        .pushInt(int32_t(symbol(QzSampleWayOnKey)))
        .pushInt(1)
        .native("sauPersistent_SetIntByTag", 2)
        .pushInt(2)
        .native("sauSetPlayerSector", 1)
        .pushFloat(QzSampleSavePointStandAt[0])
        .pushFloat(QzSampleSavePointStandAt[1])
        .pushFloat(0.0f)
        .native("sauSetPlayerPosition", 3)
        .label("new")
        .ret(1, 0);
    b.addHandler(saveCls, 0, "PostInit", saveInit);
    return {crate, dropPlace, saveCls};
}

// The save point's entry: the game saved, then the net handed to the child
// and the sprite `sprite` let out to be caught.
void addSavePointEntry(ScriptImageBuilder& b, const SamplePlaythroughEnd& end, int sprite)
{
    b.addNative("sauSendEvent");
    b.addHandler(end.mSavePointCls, 0, "ObjectEnter",
                 ScriptCode()
                     .pushInt(int32_t(symbol("save point reached")))
                     .native("sauPrint", 1)
                     .pushInt(QzSampleSavePointRespawnId)
                     .native("sauSetRespawnId", 1)
                     .pushInt(1)
                     .native("sauRequestSave", 1)
                     .pushInt(sprite)
                     .pushInt(int32_t(symbol(QzSampleNetHandOverEvent)))
                     .pushInt(0)
                     .native("sauSendEvent", 3)
                     .ret(1, 0));
}

// What the waiting goblin's death brings in: the crate beyond it and its drop.
ScriptCode& onWaitingGoblinDying(ScriptCode& code, const SamplePlaythroughEnd& end)
{
    // The far doorway leads on.
    QzSampleOpenWayOn(code);
    return code.pushInt(end.mCrate)
        .native("sauActivateObj", 1)
        .pushInt(int32_t(symbol(QzSampleHealthPickup)))
        .pushInt(end.mDropPlace)
        .native("sauCreatePickup", 2)
        .pushInt(end.mDropPlace)
        .native("sauSetPickupNotificationObj", 2);
}

// A goblin of the "Goblin" row waiting in the third room, beyond the crate
// there, facing the doorway (-x), sword in hand, for the child to fight (the
// "GoblinFighter" figure swings at the child once it is close). Its brain
// asks for its target once a second and logs it: "goblin target 0x...
// ('Player1')" once the child has come into its view.
void addWaitingGoblin(ScriptImageBuilder& b, const SamplePlaythroughEnd& end)
{
    for (const char* n : {"sauSetTimer", "sauPrintRef"})
    {
        b.addNative(n);
    }
    b.addString("goblin target");
    const std::string cls = "SampleWaitingGoblin";
    const int goblinCls = b.addClass(cls, "ClCharacterObj");
    for (const char* m : {"sauCharacterInit", "sauSetPosition", "sauSetRotation", "sauSetSector"})
    {
        b.addMethod(goblinCls, m);
    }
    b.addMethod(goblinCls, "sauSetWeapon");
    for (const char* text : {"GoblinFighter", "Sword4", "GoblinSword"})
    {
        b.addString(text);
    }
    const std::string swordClass = cls + "Sword";
    const int swordCls = addSwordClass(b, swordClass);
    const int goblin = b.addObject(goblinCls, "Goblin3", "ClCharacterObj");
    const int sword = b.addObject(swordCls, "Sword4", "", 0, true, true);
    ScriptCode init;
    const float(&at)[2] = QzSampleWaitingGoblinAt;
    initCharacter(init, goblin, cls, "GoblinFighter", "Goblin");
    standIn(init, goblin, cls, 2, at[0], at[1], 0.0f)
        .pushInt(goblin)
        .pushFloat(0.0f)
        .pushFloat(0.0f)
        .pushFloat(-1.5707964f)
        .method(cls, "sauSetRotation", 4);
    swordInHand(init, goblin, cls, sword, swordClass, "Sword4", "GoblinSword", at[0], at[1]).ret(1, 0);
    b.addHandler(goblinCls, 0, "PostInit", init);
    activateAtPlay(b, goblinCls, {goblin});
    // Finished, it is gone with its sword.
    b.addNative("sauDeactivateObj");
    b.addString("goblin dying");
    ScriptCode dying;
    dying.pushInt(int32_t(symbol("goblin dying")))
        .native("sauPrint", 1)
        .pushInt(sword)
        .native("sauDeactivateObj", 1)
        .pushInt(goblin)
        .native("sauDeactivateObj", 1);
    b.addHandler(goblinCls, 0, "Dying", onWaitingGoblinDying(dying, end).ret(1, 0));
    // Its blows as they land and as they hurt: one that lands but does not
    // hurt was turned aside.
    const char* const blows[][2] = {{"OnDoHit", "goblin blow landed"}, {"OnDoDamage", "goblin blow hurt"}};
    for (const auto& blow : blows)
    {
        b.addString(blow[1]);
        b.addHandler(goblinCls, 0, blow[0],
                     ScriptCode().pushInt(int32_t(symbol(blow[1]))).native("sauPrint", 1).ret(1, 0));
    }

    const std::string brainClass = "SampleWaitingBrain";
    const int brainCls = b.addClass(brainClass, "ClAiScriptObj");
    for (const char* m : {"sauAttach", "sauGetTarget"})
    {
        b.addMethod(brainCls, m);
    }
    const int brain = b.addObject(brainCls, "Goblin3Brain", "ClAiScriptObj");
    b.addHandler(brainCls, 0, "PostInit",
                 ScriptCode()
                     .pushInt(brain)
                     .pushInt(goblin)
                     .method(brainClass, "sauAttach", 2)
                     .ret(1, 0));
    b.addHandler(brainCls, 0, QzSampleStoryPlayEvent,
                 ScriptCode()
                     .pushInt(brain)
                     .pushFloat(1.0f)
                     .native("sauSetTimer", 2)
                     .drop(1)
                     .ret(1, 0));
    b.addHandler(brainCls, 0, "Timer",
                 ScriptCode()
                     .pushInt(int32_t(symbol("goblin target")))
                     .pushInt(brain)
                     .method(brainClass, "sauGetTarget", 1)
                     .native("sauPrintRef", 2)
                     .ret(1, 0));
}

// A health drop the level script makes on the way through the second room,
// where the child's run passes: a quarter of its health back.
void addHealthDrop(ScriptImageBuilder& b)
{
    b.addNative("sauCreatePickup");
    b.addString(QzSampleHealthPickup);
    const std::string cls = "SampleHealthPlace";
    const auto [placeCls, place] = addPlace(b, cls, "HealthPlace");
    ScriptCode init;
    standIn(init, place, cls, 1, QzSampleHealthPickupAt[0], QzSampleHealthPickupAt[1], 0.0f)
        .pushInt(int32_t(symbol(QzSampleHealthPickup)))
        .pushInt(place)
        .native("sauCreatePickup", 2)
        .drop(1)
        .ret(1, 0);
    b.addHandler(placeCls, 0, "PostInit", init);
}

// The turning sign, an animated prop of the "Sign" collection standing in
// the first room, that loops its turn from the level's start.
void addSign(ScriptImageBuilder& b)
{
    const std::string cls = "SampleSign";
    const int signCls = b.addClass(cls, "ClAnimPropObj");
    for (const char* m : {"sauAnimPropInit", "sauSetPosition", "sauSetSector", "sauSetAnim"})
    {
        b.addMethod(signCls, m);
    }
    b.addString("Sign1");
    b.addString("Sign");
    const int sign = b.addObject(signCls, "Sign1", "ClAnimPropObj");
    ScriptCode init;
    init.pushInt(sign)
        .pushInt(int32_t(symbol("Sign1")))
        .pushInt(int32_t(symbol("Sign")))
        .pushInt(0)
        .method(cls, "sauAnimPropInit", 4);
    standInFirstRoom(init, sign, cls, QzSampleSignAt[0], QzSampleSignAt[1])
        .pushInt(sign)
        .pushInt(0)   // its one animation, the turn
        .pushInt(0)   // no blend in
        .pushInt(0)
        .pushFloat(1.0f)
        .pushInt(1) // looping
        .method(cls, "sauSetAnim", 6)
        .pushInt(sign)
        .native("sauActivateObj", 1)
        .ret(1, 0);
    b.addHandler(signCls, 0, "PostInit", init);
}

// A wick on the first room's far wall that a second stone, lobbed long after
// the first, strikes: its "StruckByProjectile" brings in a crate placed there
// inactive.
void addWick(ScriptImageBuilder& b)
{
    for (const char* text : {"Wick1", "Crate6", "WickThrower", "wick struck"})
    {
        b.addString(text);
    }
    const std::string wickClass = "SampleWick";
    const int wickCls = b.addClass(wickClass, "ClWickObj");
    for (const char* m : {"sauSetPosition", "sauSetSector", "sauInitSphereWick"})
    {
        b.addMethod(wickCls, m);
    }
    const std::string crateClass = "SampleWickCrate";
    const int crateCls = b.addClass(crateClass, "ClStaticPropObj");
    for (const char* m : {"sauStaticPropInit", "sauSetPosition", "sauSetSector"})
    {
        b.addMethod(crateCls, m);
    }
    const int throwerCls = b.addClass("SampleWickThrower", "ClScriptObj");
    const int wick = b.addObject(wickCls, "Wick1", "ClWickObj");
    const int crate = b.addObject(crateCls, "Crate6", "ClStaticPropObj");
    const int thrower = b.addObject(throwerCls, "WickThrower", "ClScriptObj");

    ScriptCode wickInit;
    standInFirstRoom(wickInit, wick, wickClass, QzSampleWickAt[0], QzSampleWickAt[1], QzSampleWickAt[2])
        .pushInt(wick)
        .pushFloat(QzSampleWickRadius)
        .method(wickClass, "sauInitSphereWick", 2)
        .pushInt(wick)
        .native("sauActivateObj", 1)
        .ret(1, 0);
    b.addHandler(wickCls, 0, "PostInit", wickInit);
    b.addHandler(wickCls, 0, "StruckByProjectile",
                 ScriptCode()
                     .pushInt(int32_t(symbol("wick struck")))
                     .native("sauPrint", 1)
                     .pushInt(crate)
                     .native("sauActivateObj", 1)
                     .ret(1, 0));

    ScriptCode crateInit;
    initCrate(crateInit, crate, crateClass, "Crate6");
    standInFirstRoom(crateInit, crate, crateClass, QzSampleWickCrateAt[0], QzSampleWickCrateAt[1]).ret(1, 0);
    b.addHandler(crateCls, 0, "PostInit", crateInit);

    // Thrown by a thrower on the side of the player, so the wick's volume
    // is among what the stone meets, faster than the record so it reaches.
    ScriptCode lob;
    lob.pushFloat(QzSampleWickStoneDelay)
        .latent("sauDelay", 1)
        .suspend(1)
        .pushInt(thrower)
        .pushInt(QzSampleStoneType)
        .pushInt(int32_t(symbol("Stone")))
        .pushInt(int32_t(symbol("Stone")))
        .pushInt(wick);
    for (float v : QzSampleStoneFrom)
    {
        lob.pushFloat(v);
    }
    lob.pushFloat(0.0f).pushFloat(0.0f).pushFloat(0.0f).pushFloat(QzSampleWickStoneSpeed).pushFloat(-1.0f);
    lob.pushInt(0).pushInt(0).pushInt(0).pushFloat(0.0f).pushFloat(0.0f).pushFloat(0.0f);
    lob.native("sauFireProjectileWithMissile", 19).drop(1).ret(1, 0);
    b.addHandler(throwerCls, 0, QzSampleStoryPlayEvent, lob);
}

// A thrower at the far end of the first room that, a second after the level
// is set up, lobs the stone at a marker on the floor.
void addStoneThrower(ScriptImageBuilder& b)
{
    for (const char* n : {"sauFireProjectileWithMissile", "sauDelay"})
    {
        b.addNative(n);
    }
    b.addString("Stone");
    b.addString("StoneMark");
    const std::string markClass = "SampleStoneMark";
    const int markCls = b.addClass(markClass, "ClTargetObj");
    b.addMethod(markCls, "sauSetPosition");
    const int mark = b.addObject(markCls, "StoneMark", "ClTargetObj");
    const int throwerCls = b.addClass("SampleStoneThrower", "ClScriptObj");
    const int thrower = b.addObject(throwerCls, "StoneThrower", "ClScriptObj");
    b.addHandler(markCls, 0, "PostInit",
                 ScriptCode()
                     .pushInt(mark)
                     .pushFloat(QzSampleStoneMark[0])
                     .pushFloat(QzSampleStoneMark[1])
                     .pushFloat(QzSampleStoneMark[2])
                     .method(markClass, "sauSetPosition", 4)
                     .ret(1, 0));
    ScriptCode lob;
    lob.pushFloat(QzSampleStoneDelay)
        .latent("sauDelay", 1)
        .suspend(1)
        .pushInt(thrower)
        .pushInt(QzSampleStoneType)
        .pushInt(int32_t(symbol("Stone")))
        .pushInt(int32_t(symbol("Stone")))
        .pushInt(mark);
    for (float v : QzSampleStoneFrom)
    {
        lob.pushFloat(v);
    }
    // No turn, the record's speed and range, the thrower's side, no decal.
    lob.pushFloat(0.0f).pushFloat(0.0f).pushFloat(0.0f).pushFloat(-1.0f).pushFloat(-1.0f).pushInt(-1).pushInt(0).pushInt(0);
    lob.pushFloat(0.0f).pushFloat(0.0f).pushFloat(0.0f).native("sauFireProjectileWithMissile", 19).drop(1).ret(1, 0);
    b.addHandler(throwerCls, 0, QzSampleStoryPlayEvent, lob);
}

// A swordsman goblin of script class `mClass` and its sword, of weapon row
// `mWeaponRow`, in its hand; it loops its swing from where it stands.
struct SampleSwordsman
{
    const char* mClass;
    const char* mName;
    const char* mSword;
    const char* mWeaponRow;
    float mX, mY, mHeading;
    uint32_t mDataWords = 0;
    // The story level's swordsmen start swinging when play starts.
    bool mbAtPlay = false;
};

// The swordsman's class index.
int addSwordsman(ScriptImageBuilder& b, const SampleSwordsman& s)
{
    for (const char* text : {"GoblinSwordsman", s.mName, s.mSword, s.mWeaponRow})
    {
        b.addString(text);
    }
    const std::string cls = s.mClass;
    const int swordsmanCls = b.addClass(cls, "ClCharacterObj");
    for (const char* m : {"sauCharacterInit", "sauSetPosition", "sauSetRotation", "sauSetSector", "sauSetWeapon"})
    {
        b.addMethod(swordsmanCls, m);
    }
    const std::string swordClass = cls + "Sword";
    const int swordCls = addSwordClass(b, swordClass);
    const int swordsman = b.addObject(swordsmanCls, s.mName, "ClCharacterObj", s.mDataWords);
    const int sword = b.addObject(swordCls, s.mSword, "", 0, true, true);
    ScriptCode init;
    initCharacter(init, swordsman, cls, "GoblinSwordsman", "Goblin");
    standInFirstRoom(init, swordsman, cls, s.mX, s.mY)
        .pushInt(swordsman)
        .pushFloat(0.0f)
        .pushFloat(0.0f)
        .pushFloat(s.mHeading)
        .method(cls, "sauSetRotation", 4);
    swordInHand(init, swordsman, cls, sword, swordClass, s.mSword, s.mWeaponRow, s.mX, s.mY);
    if (s.mbAtPlay)
    {
        activateAtPlay(b, swordsmanCls, {swordsman});
    }
    else
    {
        init.pushInt(swordsman).native("sauActivateObj", 1);
    }
    b.addHandler(swordsmanCls, 0, "PostInit", init.ret(1, 0));
    return swordsmanCls;
}

// The crate beside the duel, and the handler of the swordsman's "DuelSwing"
// (class `swordsmanCls`) that lifts it a step per swing up to its last step,
// logging the height it reads back; `steps` and `height` are words of the
// swordsman's data.
void addDuelCrate(ScriptImageBuilder& b, int swordsmanCls, int16_t steps, int16_t height)
{
    b.addNative("sauGetObjPosition");
    for (const char* text : {"Crate6", QzSampleDuelSwingEvent, "duel crate height"})
    {
        b.addString(text);
    }
    const std::string cls = "SampleDuelCrate";
    const int crateCls = b.addClass(cls, "ClStaticPropObj");
    for (const char* m : {"sauStaticPropInit", "sauSetPosition", "sauSetSector"})
    {
        b.addMethod(crateCls, m);
    }
    const int crate = b.addObject(crateCls, "Crate6", "ClStaticPropObj");
    ScriptCode init;
    initCrate(init, crate, cls, "Crate6");
    standInFirstRoom(init, crate, cls, QzSampleDuelCrateAt[0], QzSampleDuelCrateAt[1])
        .pushInt(crate)
        .native("sauActivateObj", 1)
        .ret(1, 0);
    b.addHandler(crateCls, 0, "PostInit", init);
    ScriptCode lift;
    lift.load(ScriptCode::THIS, steps)
        .pushInt(QzSampleDuelCrateSteps)
        .compare(OP_LT)
        .jumpIfFalse("done")
        .load(ScriptCode::THIS, steps)
        .inc()
        .store(ScriptCode::THIS, steps)
        .pushInt(crate)
        .pushFloat(QzSampleDuelCrateAt[0])
        .pushFloat(QzSampleDuelCrateAt[1])
        .load(ScriptCode::THIS, steps)
        .itof()
        .pushFloat(QzSampleDuelCrateStep)
        .fmul()
        .method(cls, "sauSetPosition", 4)
        // The position comes back as x, y, z: z kept, x and y dropped.
        .pushInt(int32_t(symbol("duel crate height")))
        .pushInt(crate)
        .native("sauGetObjPosition", 1)
        .store(ScriptCode::THIS, height)
        .drop(2)
        .load(ScriptCode::THIS, height)
        .pushFloat(100.0f)
        .fmul()
        .ftoi()
        .native("sauPrintInt", 2)
        .label("done")
        .ret(1, 0);
    b.addHandler(swordsmanCls, 0, QzSampleDuelSwingEvent, lift);
}

// The duel in the first room's far left corner: a goblin of the rival row,
// made through the character manager once the level is set up, and a
// swordsman whose blade (of an attack that spares no one) strikes it once a
// swing. Its "Dying" asks the manager to destroy it; once torn down it is
// freed. Each step is logged.
void addDuel(ScriptImageBuilder& b)
{
    for (const char* n : {"sauDestroyCharacter", "sauFreeCharacter", "sauIgniteCharacter"})
    {
        b.addNative(n);
    }
    for (const char* text : {"GoblinRival", "rival dying", "rival freed"})
    {
        b.addString(text);
    }
    // Its data: the crate's steps so far, then the height read back.
    constexpr int16_t scSteps = int16_t(ScriptImageBuilder::scHeaderSize);
    constexpr int16_t scHeight = scSteps + 4;
    const int swordsmanCls = addSwordsman(b, {"SampleDuelSwordsman", "Swordsman2", "Sword3", "DuelSword",
                                              QzSampleRivalAt[0] + 1.5f, QzSampleRivalAt[1], -1.5707964f, 2, true});
    addDuelCrate(b, swordsmanCls, scSteps, scHeight);
    const std::string cls = "SampleRival";
    const int rivalCls = b.addClass(cls, "ClCharacterObj");
    for (const char* m : {"sauCharacterInit", "sauSetPosition", "sauSetSector"})
    {
        b.addMethod(rivalCls, m);
    }
    const std::string makerClass = "SampleRivalMaker";
    const int makerCls = b.addClass(makerClass, "ClScriptObj");
    b.addObject(makerCls, "RivalMaker", "ClScriptObj");
    const int rival = b.addObject(rivalCls, "Rival1", "", 0, true, true);
    b.addHandler(makerCls, 0, "PostInit",
                 ScriptCode().pushInt(rival).allocator("sauCreateCharacter", 1).drop(1).ret(1, 0));
    ScriptCode init;
    initCharacter(init, rival, cls, "GoblinRival", "Goblin");
    standInFirstRoom(init, rival, cls, QzSampleRivalAt[0], QzSampleRivalAt[1])
        .pushInt(rival)
        .native("sauActivateObj", 1)
        .ret(1, 0);
    b.addHandler(rivalCls, 0, "Init", init);
    // A blow that skips the box test starts no burn of its own: the rival's
    // script lights the slash's burn on every hurt, the burn's ticks too, so
    // it burns on from its first blow.
    b.addHandler(rivalCls, 0, "OnDamage",
                 ScriptCode().pushInt(rival).pushInt(QzSampleDuelSlashId).native("sauIgniteCharacter", 2).ret(4, 0));
    b.addHandler(rivalCls, 0, "Dying",
                 ScriptCode()
                     .pushInt(int32_t(symbol("rival dying")))
                     .native("sauPrint", 1)
                     .pushInt(rival)
                     .native("sauDestroyCharacter", 1)
                     .ret(1, 0));
    b.addHandler(rivalCls, 0, "DestroyInternal",
                 ScriptCode()
                     .pushInt(int32_t(symbol("rival freed")))
                     .native("sauPrint", 1)
                     .pushInt(rival)
                     .native("sauFreeCharacter", 1)
                     .ret(1, 0));
}

// The level's tour (the fly-through, the show, the cinematics) is for a
// player who lingers in the first room. A part's start stops the timer that
// started it (its handle in the word `timer`), then, once the child has gone
// on, jumps to `skip` instead of starting.
ScriptCode& startTourPart(ScriptImageBuilder& b, ScriptCode& code, int16_t timer, const char* skip)
{
    for (const char* n : {"sauGetPlayer", "sauGetObjSectorIndex"})
    {
        b.addNative(n);
    }
    return code.pushRef(ScriptCode::THIS, timer)
        .native("sauStopTimer", 1)
        .pushInt(0)
        .native("sauGetPlayer", 1)
        .native("sauGetObjSectorIndex", 1)
        .pushInt(0)
        .compare(OP_EQ)
        .jumpIfFalse(skip);
}

// The fly-through: a spline camera whose timed path starts behind the child
// and runs through the four rooms' doorways in `QzSampleFlybySeconds`. Timers of the script library start it
// `QzSampleFlybyStart` s after the level is set up and end it, handing the
// view back to the follow camera, which the end shakes.
void addFlyby(ScriptImageBuilder& b)
{
    for (const char* n :
         {"sauSetTimerWithEvent", "sauStopTimer", "sauAddShakeEffect", "sauSetCameraSector", "sauResetThirdPerson"})
    {
        b.addNative(n);
    }
    for (const char* text : {"FlybyStart", "FlybyEnd", "fly-through started", "fly-through ended"})
    {
        b.addString(text);
    }
    const std::string cls = "SampleFlyby";
    const int flybyCls = b.addClass(cls, "ClCameraSplineObj");
    for (const char* m : {"sauPostInitialize", "sauSetDuration", "sauActivate", "sauDeactivate"})
    {
        b.addMethod(flybyCls, m);
    }
    // The spline's block, then the word holding the running timer's handle.
    constexpr int16_t scData = int16_t(ScriptImageBuilder::scHeaderSize);
    constexpr int16_t scTimer = scData + int16_t(SplineBlocks::scCameraBlockSize);
    const int flyby = b.addObject(flybyCls, "Flyby", "ClCameraSplineObj", SplineBlocks::scCameraBlockSize / 4 + 1);
    ScriptCode init;
    const auto& path = QzSampleFlybyPath;
    for (size_t i = 0; i < std::size(path); ++i)
    {
        for (size_t axis = 0; axis < 3; ++axis)
        {
            init.pushFloat(path[i][axis])
                .store(ScriptCode::THIS,
                       int16_t(scData + SplineBlocks::scPoints + i * SplineBlocks::scPointSize + 4 * axis));
        }
    }
    init.pushInt(int32_t(std::size(path)))
        .store(ScriptCode::THIS, int16_t(scData + SplineBlocks::scNumControlPoints))
        .pushInt(flyby)
        .method(cls, "sauPostInitialize", 1)
        .pushInt(flyby)
        .pushFloat(QzSampleFlybySeconds)
        .method(cls, "sauSetDuration", 2)
        .ret(1, 0);
    b.addHandler(flybyCls, 0, "PostInit", init);
    b.addHandler(flybyCls, 0, QzSampleStoryPlayEvent,
                 ScriptCode()
                     .pushInt(flyby)
                     .pushFloat(QzSampleFlybyStart)
                     .pushInt(int32_t(symbol("FlybyStart")))
                     .native("sauSetTimerWithEvent", 3)
                     .store(ScriptCode::THIS, scTimer)
                     .ret(1, 0));
    ScriptCode start;
    b.addHandler(flybyCls, 0, "FlybyStart",
                 startTourPart(b, start, scTimer, "gone")
                     .pushInt(int32_t(symbol("fly-through started")))
                     .native("sauPrint", 1)
                     .pushInt(flyby)
                     .method(cls, "sauActivate", 1)
                     .pushInt(flyby)
                     .pushFloat(QzSampleFlybySeconds)
                     .pushInt(int32_t(symbol("FlybyEnd")))
                     .native("sauSetTimerWithEvent", 3)
                     .store(ScriptCode::THIS, scTimer)
                     .label("gone")
                     .ret(1, 0));
    ScriptCode end;
    end.pushRef(ScriptCode::THIS, scTimer)
        .native("sauStopTimer", 1)
        .pushInt(int32_t(symbol("fly-through ended")))
        .native("sauPrint", 1)
        .pushInt(flyby)
        .method(cls, "sauDeactivate", 1)
        // The view jumps back to the first room without passing a portal.
        .pushInt(0)
        .native("sauSetCameraSector", 1)
        // The follow camera starts afresh behind the child: left alone it
        // would follow on from the spline's end, rooms away.
        .native("sauResetThirdPerson", 0)
        .pushFloat(QzSampleChildAt[0])
        .pushFloat(QzSampleChildAt[1])
        .pushFloat(0.0f);
    for (float v : QzSampleShakeAmplitude)
    {
        end.pushFloat(v);
    }
    // Shaken whole within its radius; not following the camera.
    end.pushFloat(QzSampleShakeSeconds)
        .pushFloat(QzSampleShakeHz)
        .pushFloat(30.0f)
        .pushInt(0)
        .native("sauAddShakeEffect", 10)
        .drop(1)
        .ret(1, 0);
    b.addHandler(flybyCls, 0, "FlybyEnd", end);
}

// The show of script effects after the fly-through (the times and values in
// SampleDisc.h): one timer of the script library steps it on, each step
// stopping the timer that started it.
void addShow(ScriptImageBuilder& b, int player)
{
    for (const char* n : {"sauSetTimerWithEvent", "sauStopTimer", "sauPrint", "sauPrintFloat", "sauSetFogStart",
                          "sauSetFogColor", "sauSetFogDensity", "sauEnableFog", "sauOpenMessageBox",
                          "sauCloseMessageBox",
                          "sauParticleCreateSystem", "sauSetHP", "sauGetCharacterHealth", "sauAddFoVLerpComponent",
                          "sauAddShakeEffect"})
    {
        b.addNative(n);
    }
    for (const char* text : {"ShowEffects", "ShowZoom", "ShowShake", "ShowFog", "show started", "child health",
                             "view narrowing", "view shaking", "fog on", QzSampleWelcomeKey})
    {
        b.addString(text);
    }
    const int cls = b.addClass("SampleShow", "ClScriptObj");
    // The running timer's handle.
    constexpr int16_t scTimer = int16_t(ScriptImageBuilder::scHeaderSize);
    const int show = b.addObject(cls, "Show", "ClScriptObj", 1);
    const auto next = [show](ScriptCode& code, float seconds, const char* event) -> ScriptCode&
    {
        return code.pushInt(show)
            .pushFloat(seconds)
            .pushInt(int32_t(symbol(event)))
            .native("sauSetTimerWithEvent", 3)
            .store(ScriptCode::THIS, scTimer);
    };
    const auto stop = [](ScriptCode& code, const char* line) -> ScriptCode&
    {
        return code.pushRef(ScriptCode::THIS, scTimer)
            .native("sauStopTimer", 1)
            .pushInt(int32_t(symbol(line)))
            .native("sauPrint", 1);
    };
    ScriptCode init;
    b.addHandler(cls, 0, QzSampleStoryPlayEvent, next(init, QzSampleShowStart, "ShowEffects").ret(1, 0));

    ScriptCode effects;
    startTourPart(b, effects, scTimer, "gone")
        .pushInt(int32_t(symbol("show started")))
        .native("sauPrint", 1)
        .pushInt(int32_t(symbol(QzSampleWelcomeKey)))
        .native("sauOpenMessageBox", 1)
        .pushInt(int32_t(QzSampleSparkId));
    for (const float v : QzSampleCrateSparkAt)
    {
        effects.pushFloat(v);
    }
    effects.pushFloat(0.0f)
        .pushFloat(0.0f)
        .pushFloat(0.0f)
        .pushInt(0)
        .native("sauParticleCreateSystem", 8)
        .drop(1)
        .pushInt(player)
        .pushInt(QzSampleShowChildHp)
        .pushInt(-1)
        .native("sauSetHP", 3)
        .pushInt(int32_t(symbol("child health")))
        .pushInt(player)
        .native("sauGetCharacterHealth", 1)
        .native("sauPrintFloat", 2);
    b.addHandler(cls, 0, "ShowEffects", next(effects, 1.0f, "ShowZoom").label("gone").ret(1, 0));

    ScriptCode zoom;
    stop(zoom, "view narrowing")
        .pushFloat(QzSampleShowFov)
        .pushFloat(QzSampleShowFovBlend)
        .pushFloat(QzSampleShowFovSeconds)
        .native("sauAddFoVLerpComponent", 3);
    b.addHandler(cls, 0, "ShowZoom", next(zoom, QzSampleShowShakeAfter, "ShowShake").ret(1, 0));

    ScriptCode shake;
    stop(shake, "view shaking").pushFloat(QzSampleChildAt[0]).pushFloat(QzSampleChildAt[1]).pushFloat(0.0f);
    for (float v : QzSampleShakeAmplitude)
    {
        shake.pushFloat(v);
    }
    shake.pushFloat(QzSampleShakeSeconds)
        .pushFloat(QzSampleShakeHz)
        .pushFloat(30.0f)
        .pushInt(0)
        .native("sauAddShakeEffect", 10)
        .drop(1);
    b.addHandler(cls, 0, "ShowShake", next(shake, QzSampleShowFogAfter, "ShowFog").ret(1, 0));

    ScriptCode fog;
    stop(fog, "fog on")
        .pushFloat(QzSampleFogStart)
        .native("sauSetFogStart", 1)
        .pushInt(int32_t(QzSampleFogColour[0]))
        .pushInt(int32_t(QzSampleFogColour[1]))
        .pushInt(int32_t(QzSampleFogColour[2]))
        .native("sauSetFogColor", 3)
        .pushFloat(QzSampleFogDensity)
        .native("sauSetFogDensity", 1)
        .pushInt(1)
        .native("sauEnableFog", 1)
        // The welcome, read meanwhile, closes with the show's last step.
        .native("sauCloseMessageBox", 0)
        .ret(1, 0);
    b.addHandler(cls, 0, "ShowFog", fog);
}

// The story level's two cinematics (the times in SampleDisc.h): "Opening"
// is played by its object's timer with the fog turned off; its end sends
// "CodaLoad" to the streamed "Coda", whose object polls its load and plays it.
void addCinematics(ScriptImageBuilder& b)
{
    for (const char* n : {"sauSetTimerWithEvent", "sauStopTimer", "sauPrint", "sauPrintInt", "sauEnableFog",
                          "sauSendEvent"})
    {
        b.addNative(n);
    }
    for (const char* text : {"Opening", "Coda", "OpeningStart", "CodaLoad", "CodaPoll", "opening started",
                             "opening event", "opening ended", "coda loaded", "coda event", "coda ended"})
    {
        b.addString(text);
    }
    const std::string openingClass = "SampleOpening";
    const std::string codaClass = "SampleCoda";
    const int openingCls = b.addClass(openingClass, "ClCinematicObj");
    const int codaCls = b.addClass(codaClass, "ClCinematicObj");
    for (const char* m : {"sauCinematicInit", "sauCinematicPlay", "sauCinematicPreload", "sauCinematicDoneLoading"})
    {
        b.addMethod(openingCls, m);
        b.addMethod(codaCls, m);
    }
    // The running timer's handle.
    constexpr int16_t scTimer = int16_t(ScriptImageBuilder::scHeaderSize);
    const int opening = b.addObject(openingCls, "Opening", "ClCinematicObj", 1);
    const int coda = b.addObject(codaCls, "Coda", "ClCinematicObj", 1);
    const auto init = [](int object, const std::string& className, const char* collection)
    {
        ScriptCode code;
        code.pushInt(object).pushInt(int32_t(symbol(collection))).method(className, "sauCinematicInit", 2);
        return code;
    };
    const auto logEvent = [&b](int cls, const char* line)
    {
        b.addHandler(cls, 0, "CinematicGameEvent",
                     ScriptCode()
                         .pushInt(int32_t(symbol(line)))
                         .load(ScriptCode::FRAME, -4)
                         .native("sauPrintInt", 2)
                         .ret(1, 0));
    };

    b.addHandler(openingCls, 0, "PostInit", init(opening, openingClass, "Opening").ret(1, 0));
    b.addHandler(openingCls, 0, QzSampleStoryPlayEvent,
                 ScriptCode()
                     .pushInt(opening)
                     .pushFloat(QzSampleOpeningStart)
                     .pushInt(int32_t(symbol("OpeningStart")))
                     .native("sauSetTimerWithEvent", 3)
                     .store(ScriptCode::THIS, scTimer)
                     .ret(1, 0));
    ScriptCode start;
    b.addHandler(openingCls, 0, "OpeningStart",
                 startTourPart(b, start, scTimer, "gone")
                     .pushInt(int32_t(symbol("opening started")))
                     .native("sauPrint", 1)
                     // The show's fog would hide the rooms the camera flies through.
                     .pushInt(0)
                     .native("sauEnableFog", 1)
                     .pushInt(opening)
                     .method(openingClass, "sauCinematicPlay", 1)
                     .label("gone")
                     .ret(1, 0));
    logEvent(openingCls, "opening event");
    b.addHandler(openingCls, 0, "CinematicEnded",
                 ScriptCode()
                     .pushInt(int32_t(symbol("opening ended")))
                     .native("sauPrint", 1)
                     .pushInt(coda)
                     .pushInt(int32_t(symbol("CodaLoad")))
                     .pushInt(0)
                     .native("sauSendEvent", 3)
                     .ret(1, 0));

    b.addHandler(codaCls, 0, "PostInit", init(coda, codaClass, "Coda").ret(1, 0));
    b.addHandler(codaCls, 0, "CodaLoad",
                 ScriptCode()
                     .pushInt(coda)
                     .method(codaClass, "sauCinematicPreload", 1)
                     .drop(1)
                     .pushInt(coda)
                     .pushFloat(0.1f)
                     .pushInt(int32_t(symbol("CodaPoll")))
                     .native("sauSetTimerWithEvent", 3)
                     .store(ScriptCode::THIS, scTimer)
                     .ret(1, 0));
    b.addHandler(codaCls, 0, "CodaPoll",
                 ScriptCode()
                     .pushInt(coda)
                     .method(codaClass, "sauCinematicDoneLoading", 1)
                     .jumpIfFalse("loading")
                     .pushRef(ScriptCode::THIS, scTimer)
                     .native("sauStopTimer", 1)
                     .pushInt(int32_t(symbol("coda loaded")))
                     .native("sauPrint", 1)
                     .pushInt(coda)
                     .method(codaClass, "sauCinematicPlay", 1)
                     .label("loading")
                     .ret(1, 0));
    logEvent(codaCls, "coda event");
    b.addHandler(codaCls, 0, "CinematicEnded",
                 ScriptCode().pushInt(int32_t(symbol("coda ended"))).native("sauPrint", 1).ret(1, 0));
}

// The story level's start: "Arrival" plays as the level is set up; its end
// (watched or skipped) sends `QzSampleStoryPlayEvent` to every object that
// starts its timers then, in the order they were set up. Called last, so that
// it finds them all.
void addArrival(ScriptImageBuilder& b)
{
    for (const char* n : {"sauPrint", "sauSendEvent"})
    {
        b.addNative(n);
    }
    for (const char* text : {"Arrival", "arrival started", "arrival ended"})
    {
        b.addString(text);
    }
    const std::string arrivalClass = "SampleArrival";
    const int arrivalCls = b.addClass(arrivalClass, "ClCinematicObj");
    for (const char* m : {"sauCinematicInit", "sauCinematicPlay"})
    {
        b.addMethod(arrivalCls, m);
    }
    b.addNative("sauGetRespawnId");
    const std::vector<int> waiting = b.objectsHandling(QzSampleStoryPlayEvent);
    const auto play = [&waiting](ScriptCode& code) -> ScriptCode&
    {
        for (int object : waiting)
        {
            code.pushInt(object).pushInt(int32_t(symbol(QzSampleStoryPlayEvent))).pushInt(0).native("sauSendEvent", 3);
        }
        return code.ret(1, 0);
    };
    const int arrival = b.addObject(arrivalCls, "Arrival", "ClCinematicObj", 1);
    // A game loaded at a save point goes on from there: no arrival.
    ScriptCode init;
    init.native("sauGetRespawnId", 0)
        .pushInt(0)
        .compare(OP_EQ)
        .jumpIfFalse("resumed")
        .pushInt(arrival)
        .pushInt(int32_t(symbol("Arrival")))
        .method(arrivalClass, "sauCinematicInit", 2)
        .pushInt(int32_t(symbol("arrival started")))
        .native("sauPrint", 1)
        .pushInt(arrival)
        .method(arrivalClass, "sauCinematicPlay", 1)
        .ret(1, 0)
        .label("resumed");
    b.addHandler(arrivalCls, 0, "PostInit", play(init));
    ScriptCode ended;
    ended.pushInt(int32_t(symbol("arrival ended"))).native("sauPrint", 1);
    b.addHandler(arrivalCls, 0, "CinematicEnded", play(ended));
}

// The front end's script: its director loads the level's banks, starts its
// music and plays the chime 2 s later.
std::vector<uint8_t> shellScript()
{
    ScriptImageBuilder b;
    for (const char* n : {"sauDelay", "sauLoadBanksFromSoundBankDB", "sauPlaylistLoad", "sauPlaylistKeyOn",
                          "sauPlayCue"})
    {
        b.addNative(n);
    }
    b.addString("ShellMusic");
    const int cls = b.addClass("ShellDirector", "ClScriptObj");
    b.addObject(cls, "Director", "ClScriptObj");
    ScriptCode postInit;
    startSound(postInit).pushFloat(2.0f).latent("sauDelay", 1).suspend(1);
    b.addHandler(cls, 0, "PostInit", playChime(postInit).ret(1, 0));
    // The fixed view behind the title and the menus, from the first room's
    // near corner over to its far wall and the doorway on its right: the
    // world shows on every visit, not only where a level's camera was left.
    const std::string viewClass = "ShellView";
    const int viewCls = b.addClass(viewClass, "ClCameraDefinitionObj");
    for (const char* m : {"sauInitialize", "sauSetSector", "sauSetPosition", "sauSetRotation", "sauActivate"})
    {
        b.addMethod(viewCls, m);
    }
    b.addString("ShellCamera");
    const int view = b.addObject(viewCls, "ShellCamera", "ClCameraDefinitionObj");
    ScriptCode viewInit;
    viewInit.pushInt(view).pushInt(int32_t(symbol("ShellCamera"))).method(viewClass, "sauInitialize", 2);
    standIn(viewInit, view, viewClass, 0, -4.0f, -4.0f, 2.2f)
        .pushInt(view)
        .pushFloat(0.0f)
        .pushFloat(0.0f)
        .pushFloat(-0.7853982f)
        .method(viewClass, "sauSetRotation", 4)
        .pushInt(view)
        .method(viewClass, "sauActivate", 1);
    b.addHandler(viewCls, 0, "PostInit", viewInit.ret(1, 0));
    return b.build();
}

// The story level's script: a figure prop that, once the level is set up, takes the
// sample figure, stands in the first room and turns; a crate beside it; the
// player's character where the figure stands, bound to player 1; and the
// camera that follows it.
std::vector<uint8_t> sampleScript()
{
    ScriptImageBuilder b;
    b.addNative("sauActivateObj");
    const std::string figureClass = "SampleFigureProp";
    const std::string crateClass = "SampleCrateProp";
    const int figureCls = b.addClass(figureClass, "ClRuvoPropObj");
    const int crateCls = b.addClass(crateClass, "ClStaticPropObj");
    for (const char* m : {"sauRuvoPropInit", "sauSetPosition", "sauSetSector", "sauSetAnim"})
    {
        b.addMethod(figureCls, m);
    }
    for (const char* m : {"sauStaticPropInit", "sauSetPosition", "sauSetSector"})
    {
        b.addMethod(crateCls, m);
    }
    const std::string cameraClass = "SampleCamera";
    const int cameraCls = b.addClass(cameraClass, "ClCameraDefinitionObj");
    for (const char* m : {"sauInitialize", "sauSetSector", "sauSetPosition", "sauSetRotation", "sauActivate"})
    {
        b.addMethod(cameraCls, m);
    }
    const std::string sparkClass = "SampleSpark";
    const int sparkCls = b.addClass(sparkClass, "ClParticlePlacementObj");
    const std::string flameClass = "SampleFlame";
    const int flameCls = b.addClass(flameClass, "ClParticlePlacementObj");
    for (const char* m : {"sauSetSector", "sauSetPosition", "sauCreateSystem"})
    {
        b.addMethod(sparkCls, m);
        b.addMethod(flameCls, m);
    }
    const std::string swordClass = "SampleSwordWeapon";
    const int swordCls = b.addClass(swordClass, "ClPropWeaponObj");
    for (const char* m : {"sauWeaponInit", "sauSetWeaponDBName"})
    {
        b.addMethod(swordCls, m);
    }
    b.addNative("sauCreateWeapon");
    const std::string playerClass = "SamplePlayer";
    const int playerCls = b.addClass(playerClass, "ClPlayerObj");
    for (const char* m : {"sauCharacterInit", "sauSetSector", "sauSetPosition", "sauSetRotation"})
    {
        b.addMethod(playerCls, m);
    }
    b.addMethod(cameraCls, "sauSetSubject");
    for (const char* text : {"Figure", "SampleFigure", "Crate1", "Crate", "ShellCamera", "Spark1", "Sword1", "Sword",
                             "SampleSword", "Player1", "FollowCamera", "Flame1", "SampleChild", QzSampleChildName})
    {
        b.addString(text);
    }
    addDirector(b);
    const SampleGoblins goblins = addGoblins(b);
    addGoblinBrain(b, goblins);
    addBreakingCrates(b);
    addWalker(b);
    const SamplePlaythroughEnd end = addPlaythroughEnd(b);
    addWaitingGoblin(b, end);
    addHealthDrop(b);
    addStoneThrower(b);
    // Beyond the child, facing it (-y): its sword's reach ends at the child's
    // middle, and the child, turning to its attacker, keeps facing the far wall.
    addSwordsman(b, {"SampleSwordsman", "Swordsman1", "Sword2", "GoblinSword", QzSampleChildAt[0],
                     QzSampleChildAt[1] + 1.5f, 0.0f, 0, true});
    addDuel(b);
    addFlyby(b);
    const int figure = b.addObject(figureCls, "Figure", "ClRuvoPropObj");
    const int crate = b.addObject(crateCls, "Crate1", "ClStaticPropObj");
    // The player stands before the camera that follows it is set up.
    const int player = b.addObject(playerCls, "Player1", "ClPlayerObj");
    const int camera = b.addObject(cameraCls, "ShellCamera", "ClCameraDefinitionObj");
    const int spark = b.addObject(sparkCls, "Spark1", "ClParticlePlacementObj");
    const int flame = b.addObject(flameCls, "Flame1", "ClParticlePlacementObj");
    // Made by the crate's set-up, at run time.
    const int sword = b.addObject(swordCls, "Sword1", "", 0, true, true);

    // The child: "/Player/Character" names it, so its set-up binds it to
    // player 1. Once it stands, the camera follows it. It faces the far wall,
    // so its back is to the room's near half.
    ScriptCode playerInit;
    QzSampleChildInit(playerInit, player, camera, 0, QzSampleChildAt[0], QzSampleChildAt[1], 3.1415927f).ret(1, 0);
    b.addHandler(playerCls, 0, "PostInit", playerInit);
    QzLogSampleChildActions(b, playerCls);

    ScriptCode figureInit;
    figureInit.pushInt(figure)
        .pushInt(int32_t(symbol("Figure")))
        .pushInt(int32_t(symbol("SampleFigure")))
        .pushInt(0)
        .method(figureClass, "sauRuvoPropInit", 4);
    // In the near corner, out of the follow camera's view, since the child wears its look.
    standInFirstRoom(figureInit, figure, figureClass, -3.5f, -3.0f)
        .pushInt(figure)
        .pushInt(0)
        .pushInt(0)
        .pushInt(0)
        .pushFloat(1.0f)
        .pushInt(1)
        .method(figureClass, "sauSetAnim", 6)
        .pushInt(figure)
        .native("sauActivateObj", 1)
        .ret(1, 0);
    b.addHandler(figureCls, 0, "PostInit", figureInit);

    ScriptCode crateInit;
    initCrate(crateInit, crate, crateClass, "Crate1");
    standInFirstRoom(crateInit, crate, crateClass, -1.2f, 2.5f).pushInt(crate).native("sauActivateObj", 1);
    // A sword leaning beside the crate, made by the weapon manager.
    makeSword(crateInit, sword, swordClass, "Sword1", "SampleSword", {-0.45f, 2.5f, 0.0f}, {0.0f, 0.35f, 0.0f})
        .ret(1, 0);
    b.addHandler(crateCls, 0, "PostInit", crateInit);

    // The spark fountain beside the figure and the flame on the crate's lid,
    // started once play starts.
    ScriptCode sparkInit;
    b.addHandler(sparkCls, 0, "PostInit", standInFirstRoom(sparkInit, spark, sparkClass, 0.5f, 1.0f).ret(1, 0));
    b.addHandler(sparkCls, 0, QzSampleStoryPlayEvent,
                 ScriptCode()
                     .pushInt(spark)
                     .pushInt(int32_t(QzSampleSparkId))
                     .method(sparkClass, "sauCreateSystem", 2)
                     .ret(1, 0));
    ScriptCode flameInit;
    b.addHandler(flameCls, 0, "PostInit",
                 standInFirstRoom(flameInit, flame, flameClass, -1.2f, 2.5f, 1.0f).ret(1, 0));
    b.addHandler(flameCls, 0, QzSampleStoryPlayEvent,
                 ScriptCode()
                     .pushInt(flame)
                     .pushInt(int32_t(QzSampleFlameId))
                     .method(flameClass, "sauCreateSystem", 2)
                     .ret(1, 0));
    addSign(b);
    addShow(b, player);
    addWick(b);
    addCinematics(b);
    // Last, so that every object before keeps its place.
    addSavePointEntry(b, end,
                      QzAddSampleHandedNetAndSprite(b, player, 2, QzSampleNetSpriteAt[0], QzSampleNetSpriteAt[1]));
    addArrival(b);
    // Through the third room's far doorway, once its goblin is beaten.
    QzAddSampleWayOnTo(b, QzSampleStoryLevel, QzSampleStoryWayOnAt[0], QzSampleStoryWayOnAt[1], 1.0f);

    return b.build();
}

// "Spark": additive billboards of a soft white dot, 30 a second, thrown up
// and falling back, each living a second.
std::vector<uint8_t> sparkParticles()
{
    ParticleWriter writer;
    ParticleWriter::Pattern spark;
    spark.mEmit = ParticleWriter::fountain({-0.4f, -0.4f, 2.0f}, {0.4f, 0.4f, 3.0f}, {-0.05f, -0.05f, 0.3f},
                                           {0.05f, 0.05f, 0.4f});
    spark.mTick1 = ParticleWriter::gravity({0, 0, -4.0f}, {0, 0, -4.0f}, 0.0f, 0.0f);
    spark.mKill = ParticleWriter::killTest(3000, 1.0f);
    spark.maMinColor = {255, 220, 120, 255};
    spark.maMaxColor = {255, 255, 200, 255};
    spark.mMinSize = 0.06f;
    spark.mMaxSize = 0.1f;
    spark.mMinLifespan = 0.8f;
    spark.mMaxLifespan = 1.0f;
    spark.mSpawnPerSecond = 30;
    spark.mMaxSpawned = 40;
    spark.mFlags |= PfxFlags::renderMode(1);
    writer.maSystem.push_back(ParticleWriter::system(QzSampleSparkId, "Spark", {spark}));
    // "Flame": tongues of orange rising from the crate's lid, each a head and
    // a spine of 8 samples that the flame tick lifts and lays out again.
    ParticleWriter::Pattern flame;
    flame.mEmit = ParticleWriter::flame({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0.3f, 0.3f, 0}, 8);
    flame.mTick1 = ParticleWriter::flameTick({6.0f, 6.0f, 1.0f}, 4.0f, 0.02f, 0.03f, 0.1f, 0.5f);
    flame.mKill = ParticleWriter::killTest(3000, 0.7f);
    flame.maMinColor = {230, 60, 0, 200};
    flame.maMaxColor = {255, 90, 10, 230};
    flame.mMinSize = 0.12f;
    flame.mMaxSize = 0.18f;
    flame.mMinLifespan = 0.5f;
    flame.mMaxLifespan = 0.7f;
    flame.mSpawnPerSecond = 12;
    flame.mMaxSpawned = 8;
    flame.mFlags |= PfxFlags::drawType(1);
    writer.maSystem.push_back(ParticleWriter::system(QzSampleFlameId, "Flame", {flame}));
    std::vector<uint8_t> dot;
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            const float dx = (x - 3.5f) / 3.5f;
            const float dy = (y - 3.5f) / 3.5f;
            const float fall = 1.0f - (dx * dx + dy * dy);
            dot.insert(dot.end(), {0xFF, 0xFF, 0xFF, uint8_t(fall > 0.0f ? 255.0f * fall : 0.0f)});
        }
    }
    writer.mImage = ImageWriter(8, 8, GX_TF_RGBA8).addFrame(dot).write();
    writer.maRect = {{0, 0, 1, 1}};
    return writer.write();
}

// The child's animations on the sample figure's skeleton: a still idle with
// a slow nod, a walk and a run whose root moves forward (-y) at the child's
// walking and running speeds, a swing leaning forward, a block leaning back
// that turns blows aside, a hit throwing the head back, a knock-down onto its
// back; each a collection "SampleChild" + its name.
SamplePlayerAnims addSampleChildAnims(WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants)
{
    AnimWriter list = sampleSkeleton();
    const ClVector3d side(1, 0, 0);
    const auto add = [&](const char* name, uint16_t ms, AnimWriter::BoneKeys root, AnimWriter::BoneKeys neck,
                         std::vector<AnimWriter::Trigger> triggers = {}, std::vector<AnimWriter::Sound> sounds = {})
    {
        AnimWriter::Anim a;
        a.mEndTime = ms;
        a.mKeys[0] = std::move(root);
        a.mKeys[1] = std::move(neck);
        a.mTriggers = std::move(triggers);
        a.mSounds = std::move(sounds);
        a.mCollection = std::string("SampleChild") + name;
        const int id = int(list.addAnim(a));
        map.addCollection(a.mCollection, "Animation", {{"anim", a.mCollection + "Keys"}});
        wad.add(a.mCollection + "Keys", "Animation", AnimWriter::keyData(a, 2), 32);
        return id;
    };
    const auto stride = [](uint16_t ms, float speed)
    {
        const float metres = speed * float(ms) / 1000.0f;
        return AnimWriter::BoneKeys{{}, {{0, ClVector3d(0, 0, 0)}, {ms, ClVector3d(0, -metres, 0)}}};
    };
    const auto sway = [&](uint16_t ms, float radians)
    {
        return AnimWriter::BoneKeys{
            {{0, ClQuaternion::scmIdentity}, {uint16_t(ms / 2), about(radians, side)}, {ms, ClQuaternion::scmIdentity}},
            {}};
    };
    // The sounds the animations name, of the level's bank, for any character.
    const auto sound = [](uint16_t ms, const QzSampleSound& s) {
        return AnimWriter::Sound{ms, QzSampleChimeBank, s.mCue, -1};
    };
    SamplePlayerAnims ids;
    ids.mIdle = add("Idle", 2000, {}, sway(2000, 0.1f));
    // A step at each footfall, twice a stride.
    ids.mWalk = add("Walk", 1000, stride(1000, QzSampleChildWalkSpeed), sway(1000, 0.15f), {},
                    {sound(0, QzSampleStepSound), sound(500, QzSampleStepSound)});
    ids.mRun = add("Run", 600, stride(600, QzSampleChildRunSpeed), sway(600, 0.25f), {},
                   {sound(0, QzSampleStepSound), sound(300, QzSampleStepSound)});
    // The body itself strikes while it leans forward (the root's triggers
    // name the attack itself).
    const auto kind = [&](const char* n) { return uint16_t(constants.id(ClAiConstants::eNoteTrackTypes, n)); };
    // A weapon in its hand (bone 1) sweeps over the same span; the body's
    // trigger comes last so that its attack is the one the blow carries.
    ids.mAttack = add("Attack", 600, sway(600, -0.4f), {},
                      {{100, 1, kind("TRIG_TYPE_COLLISION_ON"), true, TriggerParamWriter::oneInt(0)},
                       {100, 0, kind("TRIG_TYPE_COLLISION_ON"), true, TriggerParamWriter::oneInt(QzSampleChildPunchId)},
                       {300, 1, kind("TRIG_TYPE_COLLISION_OFF"), false},
                       {300, 0, kind("TRIG_TYPE_COLLISION_OFF"), false}},
                      {sound(50, QzSampleSwingSound)});
    // A blow met while the pose is held is turned aside from its start: the
    // next action's animation ends it (a trigger off at the end would close
    // it at each loop).
    const std::vector<uint8_t> turnAside = TriggerParamWriter::deflectAttackOn(false, 0, 0);
    ids.mBlock = add("Block", 1000, {{{0, about(0.25f, side)}, {1000, about(0.25f, side)}}, {}}, {},
                     {{0, 0, kind("TRIG_TYPE_DEFLECT_ATTACK_ON"), true, turnAside}}, {sound(0, QzSampleBlockSound)});
    ids.mParry = ids.mBlock;
    // The head thrown back, the body still: the figure stays where it stood.
    ids.mHit = add("Hit", 500, {}, sway(500, 0.3f));
    // Jumps and ledges: the body leans, the root stays (the actions move the
    // child), but for the climb, whose root rises the hang depth and steps
    // onto the top.
    ids.mWindup = add("Windup", 150, sway(150, -0.3f), {});
    ids.mAscent = add("Ascent", 400, sway(400, 0.2f), {});
    ids.mDescent = add("Descent", 400, sway(400, -0.2f), {});
    ids.mLand = add("Land", 200, sway(200, -0.3f), {});
    ids.mHang = add("Hang", 1000, {}, sway(1000, 0.1f));
    ids.mHold = add("Hold", 700, {}, sway(700, 0.2f));
    ids.mHangDown = add("HangDown", 1000, {}, sway(1000, 0.2f));
    ids.mHangLeft = add("HangLeft", 600, {}, sway(600, 0.15f));
    ids.mHangRight = add("HangRight", 600, {}, sway(600, 0.15f));
    ids.mClimb = add("Climb", 1000, {{}, {{0, ClVector3d(0, 0, 0)}, {1000, ClVector3d(0, -2.55f, 7.3f)}}}, {});
    // A ladder's: the climb's root rises a unit a cycle, the get-off's steps up
    // and forward onto the top.
    ids.mGetOnLadder = add("GetOnLadder", 500, {}, sway(500, 0.2f));
    ids.mLadder = add("Ladder", 500, {{}, {{0, ClVector3d(0, 0, 0)}, {500, ClVector3d(0, 0, 1.0f)}}}, sway(500, 0.1f));
    ids.mGetOffLadder = add("GetOffLadder", 600, {{}, {{0, ClVector3d(0, 0, 0)}, {600, ClVector3d(0, -1.5f, 1.0f)}}}, {});
    // Down on its back within 0.3 s and up again at 2 s, on the ground between.
    const ClQuaternion lying = about(1.5f, side);
    ids.mKnockedDown = add("KnockedDown", 2000, {{{0, ClQuaternion::scmIdentity}, {300, lying}, {1800, lying},
                                                  {2000, ClQuaternion::scmIdentity}},
                                                 {}},
                           {}, {{300, 0, kind("TRIG_TYPE_ON_GROUND_ON"), true, TriggerParamWriter::oneInt(1)},
                                {1800, 0, kind("TRIG_TYPE_ON_GROUND_OFF"), false}});
    wad.add("SampleChildAnims", "AnimationList", list.write(false), 32);
    return ids;
}

// The child the player plays: the sample figure's look, its controls (the
// Nunchuk's stick walks, pushed past 0.9 runs; B attacks, Z blocks, C jumps
// and climbs, the d-pad's up finishes the nearest enemy, 2 uses a sprite's
// power and - changes it, + pauses) and its
// unarmed actions. The stick's heading is taken relative to the camera's.
void addSampleChild(WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants)
{
    const std::string controls = "Device[\"1-1-1-1\"] = {\n  Name = \"Remote with Nunchuk\"\n"
                                 "  Signals[\"Main\"] = {\n    INP_ATTACK1 = DEBOUNCE(\"B:ATTACK\")\n"
                                 "    INP_BLOCK = \"B:BLOCK\"\n"
                                 "    INP_JUMP = DEBOUNCE(\"B:JUMP\")\n"
                                 "    INP_CLIMB_UP = DEBOUNCE(\"B:JUMP\")\n"
                                 "    INP_ATTACK2 = DEBOUNCE(\"B:FINISH\")\n"
                                 "    INP_MOVING = COMPARE(0.2, MAGNITUDE(\"F:MOVE_X\", \"F:MOVE_Y\"), 0)\n"
                                 "    INP_RUN = COMPARE(0.9, MAGNITUDE(\"F:MOVE_X\", \"F:MOVE_Y\"), 0)\n"
                                 "    AINP_CONTROL_HEADING = HEADING(\"F:MOVE_X\", \"F:MOVE_Y\")\n"
                                 "    AINP_CAMERA_HEADING = \"E:CAMERA_HEADING\"\n"
                                 "    HUD_PAUSE = DEBOUNCE(\"B:plus\")\n"
                                 "    INP_USER_USE_SPRITE_POWER = DEBOUNCE(\"B:USE_SPRITE\")\n"
                                 "    INP_USER_CHANGE_SPRITE_POWER = DEBOUNCE(\"B:NEXT_SPRITE\")\n  }\n}\n";
    // Kept with its terminator: the map's text is read as a C string.
    wad.add("SampleChildControls", "ControlMap",
            std::vector<uint8_t>(controls.c_str(), controls.c_str() + controls.size() + 1), 32);
    // Holding a butterfly net it fights with the net (the player shows a
    // weapon only in its kind's behaviour), with the same actions.
    StateMachineWriter mind;
    const unsigned int hasNet =
        static_cast<unsigned int>(constants.id(ClAiConstants::eInputs, "INP_HAS_BUTTERFLY_NET"));
    mind.addState("Unarmed", constants.id(ClAiConstants::eBehaviorTypes, "BEHAVIOR_PLAYER_UNARMED"),
                  {mind.addRule("INP_HAS_BUTTERFLY_NET", {{1}}, StateMachineWriter::on(hasNet))});
    mind.addState("Net", constants.id(ClAiConstants::eBehaviorTypes, "BEHAVIOR_NET"),
                  {mind.addRule("!INP_HAS_BUTTERFLY_NET", {{0}}, StateMachineWriter::notOn(hasNet))});
    wad.add("ChildSmt", "BehaviorStateMachine", mind.write(), 32)
        .add("ChildUnarmed", "ActionStateMachine",
             QzSamplePlayerUnarmedActions(constants, addSampleChildAnims(wad, map, constants)).write(), 32);
    map.addCollection("SampleChild", "Character",
                      {{"anim", "SampleChildAnims"},
                       {"mesh", "SampleFigureMesh"},
                       {"texture", "SampleFigureSkin"},
                       {"controlMap", "SampleChildControls"},
                       {"ai_smt", "ChildSmt"},
                       {"BEHAVIOR_PLAYER_UNARMED", "ChildUnarmed"},
                       {"BEHAVIOR_NET", "ChildUnarmed"}});
}

// A goblin's sword stroke in its hand slot, the sweep open on the forward
// stroke with the attack of the weapon's first slot.
FigureSwing goblinStroke(const AiConstantsWriter& constants)
{
    FigureSwing stroke;
    stroke.mHandSlot = QzSampleHandSlot;
    stroke.mEndMs = uint16_t(QzSampleSwingMs);
    stroke.mOnKind = uint16_t(constants.id(ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_COLLISION_ON"));
    stroke.mOffKind = uint16_t(constants.id(ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_COLLISION_OFF"));
    return stroke;
}

// The swordsman goblin: it loops its swing, the sweep open on the forward
// stroke with the goblins' slash.
void addSwordsmanFigure(WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants)
{
    StateMachineWriter mind;
    mind.addState("Swing", constants.id(ClAiConstants::eBehaviorTypes, "BEHAVIOR_LOITER"), {});
    StateMachineWriter swing;
    swing.addState("Swing", constants.id(ClAiConstants::eActionTypes, "ACTION_PLAY_ANIM"), {},
                   StateMachineWriter::Aux().integer(0).boolean(true).real(1.0f));
    wad.add("SwordsmanSmt", "BehaviorStateMachine", mind.write(), 32)
        .add("SwordsmanSwing", "ActionStateMachine", swing.write(), 32);
    FigureSwing stroke = goblinStroke(constants);
    // Narrow, so that it stands hidden behind the child from the camera that follows it.
    stroke.mWidth = 0.7f;
    // The duel's swordsman answers the event; the other has no handler for it.
    stroke.mEvent = QzSampleDuelSwingEvent;
    stroke.mEventKind = uint16_t(constants.id(ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_CHAR_EVENT"));
    stroke.mEventMs = uint16_t(QzSampleDuelSwingEventMs);
    QzAddSwingingCharacterFigure(wad, map, "GoblinSwordsman", QzSampleSwordsmanColour, stroke,
                                 {{"ai_smt", "SwordsmanSmt"}, {"BEHAVIOR_LOITER", "SwordsmanSwing"}});
}

// The waiting goblin: it stands until the child it has taken as its target
// comes within its close melee range, then swings its sword at it, the
// sweep open on the forward stroke with the goblins' slash, until the child
// is beyond its far melee range.
void addFighterFigure(WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants)
{
    using W = StateMachineWriter;
    const auto input = [&](const char* name)
    { return static_cast<unsigned int>(constants.id(ClAiConstants::eInputs, name)); };
    enum
    {
        Wait,
        Fight,
        Down,
    };
    W mind;
    const int die = mind.addRule("INP_DIE", {{Down}}, W::on(input("INP_DIE")));
    mind.addState("Wait", constants.id(ClAiConstants::eBehaviorTypes, "BEHAVIOR_LOITER"),
                  {die, mind.addRule("INP_CLOSE_MELEE", {{Fight}}, W::on(input("INP_CLOSE_MELEE")))});
    mind.addState("Fight", constants.id(ClAiConstants::eBehaviorTypes, "BEHAVIOR_COMBAT"),
                  {die, mind.addRule("!INP_FAR_MELEE", {{Wait}}, W::notOn(input("INP_FAR_MELEE")))});
    // Finished: it stands still for good.
    mind.addState("Down", constants.id(ClAiConstants::eBehaviorTypes, "BEHAVIOR_TAKE_DAMAGE"), {});
    W stand;
    stand.addState("Stand", constants.id(ClAiConstants::eActionTypes, "ACTION_NONE"), {});
    W swing;
    swing.addState("Swing", constants.id(ClAiConstants::eActionTypes, "ACTION_PLAY_ANIM"), {},
                   W::Aux().integer(0).boolean(true).real(1.0f));
    wad.add("FighterSmt", "BehaviorStateMachine", mind.write(), 32)
        .add("FighterStand", "ActionStateMachine", stand.write(), 32)
        .add("FighterSwing", "ActionStateMachine", swing.write(), 32);
    QzAddSwingingCharacterFigure(wad, map, "GoblinFighter", QzSampleGoblinColour, goblinStroke(constants),
                                 {{"ai_smt", "FighterSmt"},
                                  {"BEHAVIOR_LOITER", "FighterStand"},
                                  {"BEHAVIOR_COMBAT", "FighterSwing"},
                                  {"BEHAVIOR_TAKE_DAMAGE", "FighterStand"}});
}

// The front end's wad: its map, its world behind the menus, its music and
// its script.
std::vector<uint8_t> shellWad()
{
    AssetMapWriter map;
    map.addName("ShellMap").addName("AssetMap");
    WadWriter wad;
    AiConstantsWriter::full().addTo(wad, map);
    map.addCollection("ShellMusic", "Playlist", {{"list", "ShellMusicList"}});
    wad.add("ShellMusicList", "Playlist", shellPlaylist(), 32);
    return wad.add("ShellScript", "Script", shellScript(), 32)
        .add("ShellMap", "AssetMap", map.write())
        .add("ShellWorld", "World", "Worlds/shell.wor")
        .writeInline();
}

// The story level's wad: its map, its world, the AI constants, the figure,
// the crate, the spark fountain's particles, the navigation meshes, the music
// and the script.
std::vector<uint8_t> storyWad()
{
    const std::string name = QzSampleStoryLevel;
    AssetMapWriter map;
    map.addName(name + "Map").addName("AssetMap");
    WadWriter wad;
    const AiConstantsWriter constants = AiConstantsWriter::full();
    constants.addTo(wad, map);
    QzAddSampleFigure(wad, map);
    // Both goblins think alike.
    const SampleGoblinAi ai = QzSampleGoblinAi(constants);
    std::vector<std::pair<std::string, std::string>> brain = {{"ai_smt", "GoblinSmt"}};
    wad.add("GoblinSmt", "BehaviorStateMachine", ai.mBehaviors.write(), 32);
    for (const auto& [type, actions] : ai.maActions)
    {
        wad.add("Goblin" + type, "ActionStateMachine", actions.write(), 32);
        brain.push_back({type, "Goblin" + type});
    }
    QzAddCharacterFigure(wad, map, "Goblin", QzSampleGoblinColour, brain);
    QzAddCharacterFigure(wad, map, "GoblinScout", QzSampleGoblinScoutColour, brain);
    QzAddCharacterFigure(wad, map, "GoblinRival", QzSampleRivalColour, brain);
    // The walker loiters, playing its 8 m walk once.
    StateMachineWriter walkerMind;
    walkerMind.addState("Loiter", constants.id(ClAiConstants::eBehaviorTypes, "BEHAVIOR_LOITER"), {});
    StateMachineWriter walk;
    walk.addState("Walk", constants.id(ClAiConstants::eActionTypes, "ACTION_PLAY_ANIM"), {},
                  StateMachineWriter::Aux().integer(0).boolean(false).real(1.0f));
    wad.add("WalkerSmt", "BehaviorStateMachine", walkerMind.write(), 32)
        .add("WalkerLoiter", "ActionStateMachine", walk.write(), 32);
    QzAddWalkingCharacterFigure(wad, map, "GoblinWalker", QzSampleWalkerColour, 8000, 8.0f,
                                {{"ai_smt", "WalkerSmt"}, {"BEHAVIOR_LOITER", "WalkerLoiter"}});
    addSampleChild(wad, map, constants);
    addSwordsmanFigure(wad, map, constants);
    addFighterFigure(wad, map, constants);
    addSampleCrate(wad, map);
    addSampleSword(wad, map);
    addSampleStone(wad, map);
    addSampleSign(wad, map);
    QzAddSampleNetAndSpriteAssets(wad, map, constants);
    wad.add("ShellParticles", "Particles", sparkParticles(), 32);
    // The level's navigation: one mesh a room, linked through the doorways.
    map.addCollection("Level", "Level", {{"nav", "ShellNav"}});
    wad.add("ShellNav", "NavMesh", NavMeshWriter::sampleLevel().write(), 32);
    map.addCollection("ShellMusic", "Playlist", {{"list", "ShellMusicList"}});
    wad.add("ShellMusicList", "Playlist", shellPlaylist(), 32);
    // The cinematics; the viewer plays the last collection, the opening.
    map.addCollection("Coda", "Cinematic", {{"cine_streaming", "CodaHeader"}});
    wad.add("CodaHeader", "StreamedCinematic",
            QzWriteStreamedCinematicHeader(QzSampleCodaFile, uint32_t(QzSampleCodaCinematic().size())), 32);
    // Before the opening: the viewer plays the last collection.
    map.addCollection("Arrival", "Cinematic", {{"cine", "ArrivalBrx"}});
    wad.add("ArrivalBrx", "LoadedCinematic", QzSampleArrivalCinematic(), 32);
    map.addCollection("Opening", "Cinematic", {{"cine", "OpeningBrx"}});
    wad.add("OpeningBrx", "LoadedCinematic", QzSampleOpeningCinematic(), 32);
    return wad.add(name + "Script", "Script", sampleScript(), 32)
        .add(name + "Map", "AssetMap", map.write())
        .add(name + "World", "World", "Worlds/" + name + ".wor")
        .writeInline();
}

// A wad holding only its (empty) asset map.
std::vector<uint8_t> emptyWad(const std::string& mapName)
{
    const std::vector<uint8_t> map = AssetMapWriter().addName(mapName).addName("AssetMap").write();
    return WadWriter().add(mapName, "AssetMap", map).writeInline();
}
} // namespace

ScriptCode& QzSampleChildInit(ScriptCode& code, int player, int camera, int sector, float x, float y, float yaw)
{
    const std::string playerClass = "SamplePlayer";
    const std::string cameraClass = "SampleCamera";
    initCharacter(code, player, playerClass, "SampleChild", QzSampleChildName);
    return standIn(code, player, playerClass, sector, x, y, 0.0f)
        .pushInt(player)
        .pushFloat(0.0f)
        .pushFloat(0.0f)
        .pushFloat(yaw)
        .method(playerClass, "sauSetRotation", 4)
        .pushInt(camera)
        .pushInt(int32_t(symbol("FollowCamera")))
        .method(cameraClass, "sauInitialize", 2)
        .pushInt(camera)
        .pushInt(sector)
        .method(cameraClass, "sauSetSector", 2)
        .pushInt(camera)
        .pushInt(player)
        .method(cameraClass, "sauSetSubject", 2)
        .pushInt(camera)
        .method(cameraClass, "sauActivate", 1);
}

// The child's actions as it enters each: "child Loco" and so on.
void QzLogSampleChildActions(ScriptImageBuilder& b, int playerCls)
{
    for (const char* state : {"Loco", "Attack", "Block", "Ready", "TakeHit", "Face", "Killmove"})
    {
        const std::string line = std::string("child ") + state;
        b.addString(line);
        b.addHandler(playerCls, 0, std::string("OnEnterAction") + state,
                     ScriptCode().pushInt(int32_t(symbol(line.c_str()))).native("sauPrint", 1).ret(1, 0));
    }
}

SamplePlayerAnims QzSampleChildAnimIds()
{
    WadWriter wad;
    AssetMapWriter map;
    return addSampleChildAnims(wad, map, AiConstantsWriter::full());
}

void QzAddSampleChild(WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants)
{
    addSampleChild(wad, map, constants);
}

std::vector<uint8_t> QzWadWithAFailingImage()
{
    return WadWriter()
        .add("kept", "Image", ImageWriter(8, 8, GX_TF_RGBA8).addFrame(std::vector<uint8_t>(256, 0xFF)).write(), 32)
        .add("blank", "Image", std::vector<uint8_t>(64, 0), 32)
        .writeInline();
}

std::vector<uint8_t> QzTableWad(const std::string& mapName,
                                const std::vector<std::pair<std::string, std::vector<uint8_t>>>& tables)
{
    return tableWad(mapName, tables);
}

namespace
{
constexpr float scCrateAt[3] = {-1.2f, 2.5f, 0.0f};
constexpr float scCrateLifted[3] = {scCrateAt[0], scCrateAt[1], QzSampleOpeningLift};
} // namespace

std::vector<uint8_t> QzSampleOpeningCinematic()
{
    using Key = BrxWriter::Key3d;
    const float leg = QzSampleOpeningSeconds * 1000.0f / 3.0f;
    const float half = QzSampleOpeningSeconds * 500.0f;
    const float lightAfter = QzSampleOpeningLiftSeconds * 1000.0f;
    // From behind the child towards the crate, then through the doorways (at
    // y 0, where the portals are) into the third room.
    return BrxWriter()
        .lockout(true, true)
        .screenLetterbox(true)
        // Fades in from a dark (not black) first frame, which the viewer shows.
        .screenTrack(1792, {{0.0f, 0.6f}, {800.0f, 0.0f}})
        .cameraTranslate("Sector0", 6,
                         {Key{0.0f, {1.0f, -3.0f, 1.7f}}, Key{leg, {3.5f, -0.3f, 1.6f}}, Key{leg, {9.0f, 0.0f, 1.6f}},
                          Key{leg, {21.0f, 0.0f, 1.6f}}})
        .cameraTarget(2, {Key{0.0f, {scCrateAt[0], scCrateAt[1], 0.8f}},
                          Key{leg, {scCrateAt[0], scCrateAt[1], QzSampleOpeningLift + 0.5f}},
                          Key{leg, {20.0f, 0.0f, 1.2f}}, Key{leg, {28.0f, 0.0f, 1.2f}}})
        // The child is the cinematic's while it plays, held where it stands
        // (no tracks of its own), and given back in its first action.
        .actorCreate(1, "HumanPlayer", "", scCrateAt, "Sector0")
        .propCreate(1, "Crate1", "Crate", scCrateAt, "Sector0")
        .propTranslate(1, "Sector0", 2,
                       {Key{0.0f, {scCrateAt[0], scCrateAt[1], scCrateAt[2]}},
                        Key{QzSampleOpeningLiftSeconds * 1000.0f, {scCrateLifted[0], scCrateLifted[1], scCrateLifted[2]}}})
        .lightCreate(1)
        .lightTranslate(1, "Sector0", 2, {Key{0.0f, {scCrateAt[0], scCrateAt[1] - 1.0f, 2.5f}}})
        .lightColor(1, 2, {Key{0.0f, {1.0f, 0.85f, 0.6f}}})
        .lightRange(1, {{0.0f, 6.0f}})
        .wait(lightAfter)
        .lightOnOff(1, true)
        .wait(half - lightAfter)
        .gameEvent(QzSampleOpeningEvent)
        .wait(half)
        .write();
}

std::vector<uint8_t> QzSampleArrivalCinematic()
{
    using Key = BrxWriter::Key3d;
    const float ms = QzSampleArrivalSeconds * 1000.0f;
    const float* child = QzSampleChildAt;
    // From before the child's face round its left to behind it, where the
    // follow camera takes over, through the follow camera's lens.
    return BrxWriter()
        .lockout(true, true)
        .screenLetterbox(true)
        .screenTrack(1792, {{0.0f, 1.0f}, {ms * 0.3f, 0.0f}})
        .cameraTranslate("Sector0", 6,
                         {Key{0.0f, {child[0], child[1] + 2.8f, 1.5f}}, Key{ms * 0.5f, {child[0] - 3.0f, child[1], 2.0f}},
                          Key{ms * 0.5f, {child[0], child[1] - QzSampleFollowStartBehind, QzSampleFollowStartHeight}}})
        .cameraTarget(2, {Key{0.0f, {child[0], child[1], 1.3f}},
                          Key{ms, {child[0], child[1], QzSampleFollowStartLookHeight}}})
        .cameraFov({{0.0f, QzSampleFollowFov}, {ms, QzSampleFollowFov}})
        .wait(ms)
        .write();
}

std::vector<uint8_t> QzSampleCodaCinematic()
{
    using Key = BrxWriter::Key3d;
    const float half = QzSampleCodaSeconds * 500.0f;
    return BrxWriter()
        .propCreate(1, "Crate1", "Crate", scCrateLifted, "Sector0")
        .propTranslate(1, "Sector0", 2,
                       {Key{0.0f, {scCrateLifted[0], scCrateLifted[1], scCrateLifted[2]}},
                        Key{QzSampleOpeningLiftSeconds * 1000.0f, {scCrateAt[0], scCrateAt[1], scCrateAt[2]}}})
        .wait(half)
        .gameEvent(QzSampleCodaEvent)
        .wait(half)
        .write();
}

bool QzWriteSampleDisc(const std::string& folder)
{
    const std::filesystem::path disc(folder);
    std::error_code error;
    std::filesystem::create_directories(disc / "ww", error);
    if (error)
    {
        std::fprintf(stderr, "sample disc: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return false;
    }
    const auto figures = characterFigureFiles("Goblin", QzSampleGoblinColour);
    // The animation names the character viewer prints.
    const std::string animIds = "enum eAnimIds\n{\n    ANIM_IDLE,\n    ANIM_COUNT\n};\n";
    // The persistent store's definition, with no entries yet.
    // The front-end level "shell" of chapter 0, the story level and their worlds.
    const std::string story = QzSampleStoryLevel;
    const auto writeMovies = [&](const auto& movies)
    {
        return std::all_of(std::begin(movies), std::end(movies),
                           [&](const QzSampleBootMovie& movie)
                           {
                               return writeFile(disc / "ww" / "fmv" / (std::string(movie.mpName) + ".thp"),
                                                MovieWriter::build(QzSampleBootMovieContent(movie)));
                           });
    };
    return writeFile(disc / "ww" / "Wads" / "Common.wad", commonWad()) &&
           writeFile(disc / "ww" / "Wads" / "Chapter0.wad", emptyWad("Chapter0Map")) &&
           writeFile(disc / "ww" / "Wads" / "Chapter1.wad", emptyWad("Chapter1Map")) &&
           writeFile(disc / "ww" / "Wads" / "shell.wad", shellWad()) &&
           writeFile(disc / "ww" / "Wads" / (story + ".wad"), storyWad()) &&
           writeFile(disc / "ww" / "Worlds" / (story + ".wor"), QzWriteSampleWorld()) &&
           std::all_of(QzSampleLevels().begin(), QzSampleLevels().end(),
                       [&](const QzSampleLevel& level)
                       {
                           return writeFile(disc / "ww" / "Wads" / (level.mName + ".wad"), level.mWad()) &&
                                  writeFile(disc / "ww" / "Worlds" / (level.mName + ".wor"), level.mWorld()) &&
                                  writeFile(disc / "ww" / "audio" / (level.mName + "Music.seg"),
                                            QzSampleLevelSegment(level.mName, false)) &&
                                  writeFile(disc / "ww" / "audio" / (level.mName + "Ambience.seg"),
                                            QzSampleLevelSegment(level.mName, true));
                       }) &&
           // A streamed cinematic is read from the disc's "cine" folder.
           writeFile(disc / "cine" / QzSampleCodaFile, QzSampleCodaCinematic()) &&
           writeFile(disc / "ww" / "Shell.bnk",
                     writeBank(levelBank())) &&
           writeFile(disc / "ww" / "Burn.bnk", writeBank(burnBank())) &&
           writeFile(disc / "ww" / "Orchard.bnk", writeBank(orchardBank())) &&
           // Worldwide only: the streaming language's folder is tried first.
           writeFile(disc / "ww" / "audio" / "ShellMusic.seg", shellMusicSegment()) &&
           std::all_of(std::begin(QzSampleVoiceLines), std::end(QzSampleVoiceLines),
                       [&](const QzSampleVoiceLine& line)
                       {
                           const std::string name = line.mpVariation;
                           return writeFile(disc / "ww" / "audio" / name.substr(0, 2) / (name + ".seg"),
                                            voiceSegment(line));
                       }) &&
           writeFile(disc / "ww" / "Wads" / "ConsoleAssets_US.wad", consoleAssetsWad()) &&
           writeFile(disc / "ww" / "Wads" / "STRAP_US.wad", strapWad("StrapMap")) &&
           writeFile(disc / "ww" / "Wads" / "STRAP_US_WIDE.wad", strapWad("StrapWideMap")) &&
           // The four boot movies, each in its own colour and tone.
           writeMovies(scaBootMovies) &&
           // The extras menu's movies.
           writeMovies(scaExtrasMovies) &&
           // The transition movie New Game plays before the story level.
           writeFile(disc / "ww" / "fmv" / (std::string(QzSampleChapterMovie.mpName) + ".thp"),
                     MovieWriter::build(QzSampleChapterMovieContent())) &&
           // The movie the title's attract page plays when left alone.
           writeFile(disc / "ww" / "fmv" / (std::string(QzSampleAttractMovie.mpName) + ".thp"),
                     []
                     {
                         MovieContent content = QzSampleBootMovieContent(QzSampleAttractMovie);
                         content.mFrames = QzSampleAttractMovieFrames;
                         return MovieWriter::build(content);
                     }()) &&
           // Where the world viewer looks for a level's world too.
           writeFile(disc / "ww" / "Worlds" / "shell.wor", QzWriteSampleDuskWorld()) &&
           // The configuration table as the world viewer reads it.
           writeFile(disc / "ww" / "db" / "configDB.db", configTable()) &&
           writeFile(disc / "ww" / "db" / "store.bin", sampleStore()) &&
           writeFile(disc / "ww" / "dev" / "animId.sau", std::vector<uint8_t>(animIds.begin(), animIds.end())) &&
           // The free camera's controls of the character and world viewers.
           writeFile(disc / "ww" / "DB" / "HID" / "wiiFreestyle.controls",
                     std::vector<uint8_t>(std::begin(scFreestyleControls), std::end(scFreestyleControls) - 1)) &&
           // The goblin's figure as the character viewer reads it.
           std::all_of(figures.begin(), figures.end(),
                       [&](const auto& file) { return writeFile(disc / "ww" / "actors" / file.first, file.second); });
}

MovieContent QzSampleBootMovieContent(const QzSampleBootMovie& movie)
{
    MovieContent content;
    content.mWidth = 320;
    content.mHeight = 224;
    content.mFrames = 60;
    std::copy(std::begin(movie.maColour), std::end(movie.maColour), content.maColour);
    content.mToneHz = movie.mToneHz;
    return content;
}

MovieContent QzSampleChapterMovieContent()
{
    MovieContent content = QzSampleBootMovieContent(QzSampleChapterMovie);
    content.mFrames = QzSampleChapterMovieFrames;
    return content;
}

int QzAddSampleSwordsman(ScriptImageBuilder& b, const char* cls, const char* name, const char* sword, float x, float y,
                         float heading)
{
    for (const char* n : {"sauCreateWeapon", "sauActivateObj"})
    {
        b.addNative(n);
    }
    for (const char* text : {"Actor", "Goblin", "Sword"})
    {
        b.addString(text);
    }
    return addSwordsman(b, {cls, name, sword, "GoblinSword", x, y, heading});
}

void QzAddSampleSwordsmanFigure(WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants)
{
    addSwordsmanFigure(wad, map, constants);
}

void QzAddSampleSword(WadWriter& wad, AssetMapWriter& map)
{
    addSampleSword(wad, map);
}

void QzAddSampleStone(WadWriter& wad, AssetMapWriter& map)
{
    addSampleStone(wad, map);
}
