#pragma once
// The sample disc's further story levels beside "MansionD": each its own
// LevelDB row (hidden from the level list), wad and world, so that each holds
// its own play and none shifts another's timing. A run starts one with
// `--dev LEVEL=<name>` after the start-up screens.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <cstdint>

class AiConstantsWriter;
class AssetMapWriter;
class ScriptImageBuilder;
class WadWriter;

struct QzSampleLevel
{
    std::string mName;
    // The level row's MENU_LIST: the HUD its level builds.
    std::vector<std::string> maMenus;
    std::function<std::vector<uint8_t>()> mWad;
    std::function<std::vector<uint8_t>()> mWorld;
    // The row's ALLOWED_POWERS, one flag per sprite power; none when empty.
    std::vector<int32_t> maAllowedPowers = {};
};

// A further level's sound: its music "<name>Music" (a looping segment of a
// tone a channel) and its ambience "<name>Ambience" (a looping segment of one
// tone, `QzSampleAmbienceVolume` dB), each streamed by a playlist of that
// name on its own player (0 and 1) from the level's set-up. Streams draw
// nothing from the shared random sequence, so they leave the level's play as
// it was.
struct QzSampleLevelSound
{
    float maMusicHz[2];
    float mAmbienceHz;
};
constexpr float QzSampleAmbienceVolume = -12.0f;
QzSampleLevelSound QzSampleLevelSoundOf(const std::string& level);
// "<level>Music.seg" or "<level>Ambience.seg".
std::vector<uint8_t> QzSampleLevelSegment(const std::string& level, bool ambience);
// The script object that loads the level's banks (where the sound bank
// table has its row) and starts them ("SampleSound", of class "SampleSoundStart").
void QzAddSampleLevelSound(ScriptImageBuilder& b, const std::string& level);

// A story level's HUD: the pause book, the health meter, the pop-ups and the
// cinematics' bars.
std::vector<std::string> QzSampleStoryMenus();

// Every further level, in the disc's order.
const std::vector<QzSampleLevel>& QzSampleLevels();

// A level's wad: its asset map "<name>Map", the AI constants, the child's and
// the sample figure's assets, the world "Worlds/<name>.wor" and the script;
// `addAssets` adds the rest.
using QzSampleLevelAssets = std::function<void(WadWriter&, AssetMapWriter&, const AiConstantsWriter&)>;
std::vector<uint8_t> QzSampleLevelWad(const std::string& name, const std::vector<uint8_t>& script,
                                      const QzSampleLevelAssets& addAssets = {});

// The child as player 1 ("Player1" of class "SamplePlayer") in room `sector`
// at (x, y), turned `yaw` radians, and the follow camera ("FollowCamera" of
// class "SampleCamera") that takes it as its subject once it stands. Returns
// the child's object.
int QzAddSampleChildScript(ScriptImageBuilder& b, int sector, float x, float y, float yaw);

// The child's set-up script (its PostInit, without the return): the child
// "Player1" of class "SamplePlayer" as player 1, and `camera` of class
// "SampleCamera", the "FollowCamera" row, following it.
class ScriptCode;
ScriptCode& QzSampleChildInit(ScriptCode& code, int player, int camera, int sector, float x, float y, float yaw);

// The child's assets (its look, controls, animations and actions).
void QzAddSampleChild(WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants);

// The levels, each in its own file.
// "Rooftops": jumps, ledges, ladders, wires and roofs.
std::vector<uint8_t> QzSampleRooftopsWad();
std::vector<uint8_t> QzSampleRooftopsWorld();
// Its way on: on the tower's top, opened as the child climbs onto the roof.
constexpr float QzSampleRooftopsWayOnAt[2] = {-4.0f, 8.0f};
// "Garden": sprites, flying creatures and their capture.
std::vector<uint8_t> QzSampleGardenWad();
std::vector<uint8_t> QzSampleGardenWorld();
// Its hovering sprite, placed at (x, y) of the first room, and the sprite the
// store's health slot holds, caught before.
constexpr const char* QzSampleGardenSprite = "Sprite1";
constexpr float QzSampleGardenSpriteAt[2] = {-2.0f, 3.0f};
constexpr const char* QzSampleGardenCaughtSprite = "Sprite2";
// The line its goblin logs as the whirlwind's burst kills it.
constexpr const char* QzSampleGardenGoblinDying = "garden goblin dying";
// Its way on, beyond where the goblin stood, open once the goblin is beaten.
constexpr float QzSampleGardenWayOnAt[2] = {1.5f, 4.2f};
// Its cockroach, from (x, y) of the first room, crawls to an objective at the
// child's feet (which logs the first line), bites the child
// (`QzSampleGardenRoachBite` a bite) until a stone kills it (the second
// line) and fades out (the third).
constexpr const char* QzSampleGardenRoach = "Cockroach1";
constexpr float QzSampleGardenRoachAt[2] = {3.5f, 4.0f};
constexpr const char* QzSampleGardenRoachReached = "garden cockroach reached";
constexpr const char* QzSampleGardenRoachDying = "garden cockroach dying";
constexpr const char* QzSampleGardenRoachGone = "garden cockroach gone";
constexpr int QzSampleGardenRoachBite = 3;
// A sprite for any level, of the "GardenSprite" enemy row. Its class
// `cls` (native class `native`) has the methods its set-up calls;
// `QzSampleSpriteInit` makes `object` a sprite of sprite row `row`, its
// invisible AI body of collection `mind` and its visible body of collection
// `body`, in room `sector`; `QzSampleHoveringSpriteInit` also gives the child
// the sight that shows sprites and sets `object` flying round (x, y) as a
// health sprite (`activate` false leaves it out of the world until it is
// activated).
int QzAddSampleSpriteClass(ScriptImageBuilder& b, const std::string& cls, const std::string& native);
ScriptCode& QzSampleSpriteInit(ScriptCode& code, int object, const std::string& cls, const char* mind, const char* row,
                               const char* body, int sector = 0);
ScriptCode& QzSampleHoveringSpriteInit(ScriptCode& code, int object, const std::string& cls, const char* mind,
                                       const char* body, float x, float y, int sector = 0, bool activate = true);
// The texts those set-ups name beside their collections: the health sprite's
// row and the key of the child's sight.
constexpr const char* QzSampleHealthSpriteRow = "HealthSprite";
constexpr const char* QzSampleSightKey = "/Game/Characters/Tavik/Sight";
// A sprite's assets: its visible body "<sprite>Body" in colour `rgba`
// (0xRRGGBBAA), and its invisible AI body "<sprite>Mind", with the body's
// animation and a mind that only idles (its flight moves it), of state
// machines "<sprite>Smt" and "<sprite>Idle".
void QzAddSampleSpriteBodies(WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants,
                             const std::string& sprite, uint32_t rgba);
// The common wad's sprite tables, the garden's enemy rows and whirlwind
// burst, and the store's sprite type ids and seeded slots.
struct AttackRow;
class DbWriter;
std::vector<uint8_t> QzSampleSpriteTable();
std::vector<uint8_t> QzSampleSpriteMotionTable();
std::vector<uint8_t> QzSampleSpritePowerTable();
void QzAddSampleGardenEnemies(DbWriter& db);
AttackRow QzSampleGardenKnockback();
AttackRow QzSampleGardenCockroachBite();
std::vector<int> QzSampleSpriteIds();
std::vector<std::pair<std::string, uint32_t>> QzSampleSpriteSeeds();
// "Cellar": goblins that patrol the navigation mesh, follow and fight.
// Its goblin's look is the collection `goblinCollection` (another name leaves
// the collection its script names missing).
std::vector<uint8_t> QzSampleCellarWad(const std::string& goblinCollection = "CellarGoblin");
std::vector<uint8_t> QzSampleCellarWorld();
// "Orchard": the sprite-capture painting game.
std::vector<uint8_t> QzSampleOrchardWad();
std::vector<uint8_t> QzSampleOrchardWorld();
// Where the child starts, a bag of gobstones (pick-up row `QzSampleGobstonesPickup`)
// at its feet.
constexpr float QzSampleOrchardChildAt[2] = {1.5f, 1.0f};
constexpr const char* QzSampleGobstonesPickup = "GobstonesDrop";
struct PickupRow;
PickupRow QzSampleGobstonesDrop();
// Its HUD: the story's and the capture page, the pick-up displays and the gauges.
std::vector<std::string> QzSampleOrchardMenus();
// The common wad's share: the capture page's and the counter's textures, the
// "default" capture row and the gobstones' model ("GobstoneProp").
void QzAddSampleCaptureAssets(WadWriter& wad, AssetMapWriter& map);
// The child's butterfly net and a sprite to catch with it, for any level:
// the net's WeaponDB row (in the common wad), its figure and the sprite's
// bodies (`QzAddSampleNetAndSpriteAssets`, in the level's wad), and the
// script (`QzAddSampleNetAndSprite`): the net in the hand of the child
// `player`, and a capturable sprite ("NetSprite", the health sprite's row)
// flying round (x, y) of the first room, which logs
// `QzSampleNetSpriteCaught` as the catch takes it away.
struct WeaponRow;
constexpr const char* QzSampleNetName = "Butterfly Net";
constexpr const char* QzSampleNetSpriteCaught = "net sprite caught";
WeaponRow QzSampleNetWeapon();
void QzAddSampleNetAndSpriteAssets(WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants);
void QzAddSampleNetAndSprite(ScriptImageBuilder& b, int player, float x, float y);
// The same in room `sector`, both out of the world until the sprite (the
// object returned) is sent `QzSampleNetHandOverEvent`: the sprite flies in
// and the net comes into the child's hand.
constexpr const char* QzSampleNetHandOverEvent = "NetHandOver";
int QzAddSampleHandedNetAndSprite(ScriptImageBuilder& b, int player, int sector, float x, float y);
// Where the Orchard's sprite flies, ahead of the child.
constexpr float QzSampleOrchardSpriteAt[2] = {1.5f, 2.5f};
// The Orchard ends the journey's chapter: once the bag is taken (logging
// `QzSampleGobstonesTaken`), the way on at the room's left side plays the closing cinematic `QzSampleFarewell`
// (logging the first line as it starts and the second as it ends); the
// credits then roll for `QzSampleCreditsSeconds` (the third line as they
// end) before the game goes back to the front end.
constexpr float QzSampleOrchardWayOnAt[2] = {-3.0f, 3.0f};
constexpr const char* QzSampleFarewell = "Farewell";
constexpr float QzSampleFarewellSeconds = 3.0f;
constexpr const char* QzSampleFarewellStarted = "farewell started";
constexpr const char* QzSampleFarewellEnded = "farewell ended";
constexpr float QzSampleCreditsSeconds = 12.0f;
constexpr const char* QzSampleCreditsOver = "credits over";
constexpr const char* QzSampleGobstonesTaken = "gobstones taken";

// The journey: the story level, then each further level in this order, the
// last ending the chapter.
const std::vector<std::string>& QzSampleJourney();
// The level after `level` on the journey, empty after the last.
std::string QzSampleNextLevel(const std::string& level);
// A level's way on: a cylinder of `radius` standing on (x, y, z) (object `name` of its
// own class `cls`), closed as the level is set up; once
// `QzSampleOpenWayOn` has run (the level's goal met: "way on open"), the
// child entering it logs "way on taken" and runs `onEnter`. Returns the object.
constexpr const char* QzSampleWayOnKey = "/Sample/WayOn";
constexpr const char* QzSampleWayOnOpen = "way on open";
constexpr const char* QzSampleWayOnTaken = "way on taken";
int QzAddSampleWayOn(ScriptImageBuilder& b, const std::string& cls, const char* name, float x, float y, float z,
                     float radius, const std::function<void(ScriptCode&)>& onEnter);
ScriptCode& QzSampleOpenWayOn(ScriptCode& code);
// The game's own level change to the next level of the journey, which saves
// as that level starts.
ScriptCode& QzSampleGoOn(ScriptCode& code, const std::string& level);
// The way on to the next level of the journey.
int QzAddSampleWayOnTo(ScriptImageBuilder& b, const std::string& level, float x, float y, float radius, float z = 0.0f);
