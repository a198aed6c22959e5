#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The sample disc: the least data that lets the game start, written into `folder`.
bool QzWriteSampleDisc(const std::string& folder);

// A wad of "Database" assets {table name, image}, each resolved under its
// table's name by the wad's asset map `mapName`.
std::vector<uint8_t> QzTableWad(const std::string& mapName,
                                const std::vector<std::pair<std::string, std::vector<uint8_t>>>& tables);

// A wad of two images: "kept", whole, and "blank", whose record is all zero so
// that its asset fails to initialize (the wad keeps its slot).
std::vector<uint8_t> QzWadWithAFailingImage();

// The sample disc's "EnemyDB" image: the goblins' row and the child's.
std::vector<uint8_t> QzSampleEnemyTable();

class AssetMapWriter;
class ScriptImageBuilder;
class WadWriter;
struct SamplePlayerAnims;
// The level script logs "child <State>" as the child (of script class
// `playerCls`) enters each of its actions.
void QzLogSampleChildActions(ScriptImageBuilder& b, int playerCls);
// The ids of the child's animations in its list.
SamplePlayerAnims QzSampleChildAnimIds();
// The sample level's figure: its collection "SampleFigure" (a boxy body and
// head, two bones, animation 0 turning it round once in four seconds as the
// head nods) and the assets it names.
void QzAddSampleFigure(WadWriter& wad, AssetMapWriter& map);

// The story level New Game starts: all the sample's play is there; the
// front-end level "shell" shows the title and the menus over its world.
constexpr const char* QzSampleStoryLevel = "MansionD";

// The id of the story level's spark fountain in its particle binary.
constexpr unsigned int QzSampleSparkId = 1;
// And of the flame above the crate.
constexpr unsigned int QzSampleFlameId = 2;
// The skins (0xRRGGBBAA) of the sample level's two goblins: the one placed in
// the first room and the one its script makes.
constexpr unsigned int QzSampleGoblinColour = 0x30B040FFu;
constexpr unsigned int QzSampleGoblinScoutColour = 0xE08020FFu;
// The goblin that walks from the second room through the trigger box in the
// doorway to the third.
constexpr unsigned int QzSampleWalkerColour = 0xC03030FFu;
// The stone the level's script lobs across the first room: its projectile
// type, its colour, where it is thrown from and the floor spot it is aimed at.
constexpr int QzSampleStoneType = 1;
constexpr unsigned int QzSampleStoneColour = 0x7088C8FFu;
constexpr float QzSampleStoneFrom[3] = {4.6f, 4.6f, 2.0f};
constexpr float QzSampleStoneMark[3] = {0.7f, 2.6f, 0.0f};
// Seconds after the level is set up that it is thrown, and its life.
constexpr float QzSampleStoneDelay = 1.0f;
constexpr float QzSampleStoneLife = 10.0f;
// The wick on the first room's far wall (a sphere), the crate placed
// inactive before it that the wick's strike brings in, and the second stone
// lobbed at the wick: seconds after the level is set up (after the other
// runs' looks at the first room) and its speed.
constexpr float QzSampleWickAt[3] = {-3.0f, 4.5f, 1.2f};
constexpr float QzSampleWickRadius = 0.5f;
constexpr float QzSampleWickCrateAt[2] = {-2.8f, 3.4f};
constexpr float QzSampleWickStoneDelay = 28.0f;
constexpr float QzSampleWickStoneSpeed = 12.0f;
// The front end's and the story level's sound: bank 1 ("ww/Shell.bnk") holds the chime, a 2D cue
// of category 10 that the script plays 2 s after the level is set up; the
// "ShellMusic" playlist loops one stereo segment, a tone a channel, from the
// level's start on.
constexpr int QzSampleChimeBank = 1;
constexpr int QzSampleChimeCue = 1;
constexpr float QzSampleChimeHz = 1500.0f;
constexpr uint32_t QzSampleChimeSamples = 16000; // 0.5 s at 32 kHz
constexpr float QzSampleMusicHz[2] = {400.0f, 600.0f};
// The burn's cue: bank 10 ("ww/Burn.bnk", the story level's) cue 4025.
constexpr int QzSampleBurnBank = 10;
constexpr int QzSampleBurnCue = 4025;

// The child the player plays in the first room (its enemy row's name, its
// player-name id, which "/Player/Character" holds by default, and its hit
// points), beside the swordsman goblin whose blade sweeps through it once a
// swing: `QzSampleSlashDamage` hit points every `QzSampleSwingMs`.
constexpr const char* QzSampleChildName = "Tavik";
constexpr unsigned int QzSampleChildPlayerId = 1;
constexpr int QzSampleChildMaxHp = 100;
constexpr float QzSampleChildAt[2] = {1.5f, 1.0f};
// Metres a second of the child's walk and run animations.
constexpr float QzSampleChildWalkSpeed = 2.0f;
constexpr float QzSampleChildRunSpeed = 5.0f;
// Where the goblin the child fights waits, in the third room.
constexpr float QzSampleWaitingGoblinAt[2] = {21.5f, -1.5f};
// The child's swing: its body a weapon on the forward lean, dealing
// `QzSampleChildPunchDamage` of the goblins' 10 hit points.
constexpr int QzSampleChildPunchId = 4;
constexpr int QzSampleChildPunchDamage = 4;
// The health drop on the child's way through the second room.
constexpr const char* QzSampleHealthPickup = "HealthDrop";
constexpr int QzSampleHealthPickupPercent = 25;
constexpr float QzSampleHealthPickupAt[2] = {12.6f, 1.8f};
// Past the waiting goblin, where only a whole playthrough walks: the health
// it drops, a crate that breaks and, beyond it by the far wall, the save
// point (its box's width along x and depth along y) and its respawn id. The
// save point stands off the far doorway, so that the child walking into it
// faces the wall: its notice, white with no panel over play, reads on that.
constexpr float QzSampleGoblinDropAt[2] = {22.6f, -1.5f};
constexpr float QzSampleBreakingCrateAt[2] = {22.9f, -1.55f};
constexpr float QzSampleSavePointAt[2] = {24.3f, -3.3f};
constexpr float QzSampleSavePointSize[2] = {1.0f, 2.0f};
// Where a game loaded at the save point puts the child: inside the box, its
// body's radius (0.75) clear of the far wall at x 25, whose two faces would
// otherwise hold it in place from both sides.
constexpr float QzSampleSavePointStandAt[2] = {24.0f, -3.3f};
// Where the sprite that the save point lets out flies: a net's reach ahead
// of the child turned back from the save point into the room.
constexpr float QzSampleNetSpriteAt[2] = {21.5f, -2.4f};
constexpr int QzSampleSavePointRespawnId = 1;
// The way on from the story level: past the save point, through the third
// room's far doorway.
constexpr float QzSampleStoryWayOnAt[2] = {26.0f, 0.0f};
constexpr int QzSampleSlashId = 2;
constexpr int QzSampleSlashDamage = 2;
constexpr int QzSampleSwingMs = 1500;
// The duel in the first room's far left corner: the rival goblin (a dynamic
// character of the goblins' row, its colour and its place) that the second
// swordsman, 1.5 units along +x, strikes with an attack that spares no one.
constexpr int QzSampleDuelSlashId = 3;
constexpr unsigned int QzSampleRivalColour = 0xC02080FFu;
constexpr float QzSampleRivalAt[2] = {-3.5f, 3.5f};
// The duel's slash also burns: `QzSampleDuelDotAmount` hit points every
// `QzSampleDuelDotInterval` s, `QzSampleDuelDotCount` times from its last
// start. The rival's script lights it on every hurt (the blade skips the box
// test, so its blows start no burn themselves): it burns on from its first
// blow and falls to a burn after its second blow, not to its fifth blow.
constexpr int QzSampleDuelDotCount = 3;
constexpr float QzSampleDuelDotInterval = 0.4f;
constexpr int QzSampleDuelDotAmount = 1;
// Each swing of the duel's swordsman calls a character event, "DuelSwing",
// whose handler lifts the crate beside the duel a step, up to its last step,
// and logs "duel crate height" with the height it reads back, in hundredths.
constexpr const char* QzSampleDuelSwingEvent = "DuelSwing";
constexpr int QzSampleDuelSwingEventMs = 600;
constexpr float QzSampleDuelCrateAt[2] = {-4.2f, 1.8f};
constexpr float QzSampleDuelCrateStep = 0.25f;
constexpr int QzSampleDuelCrateSteps = 4;
// The bone enumeration of the swordsman's sword hand.
constexpr int QzSampleHandSlot = 7;
constexpr unsigned int QzSampleSwordsmanColour = 0x8040C0FFu;
// The turning sign in the first room's right half: a yellow board on a post
// that turns a quarter each second about the post, looping.
constexpr unsigned int QzSampleSignColour = 0xF0D020FFu;
constexpr float QzSampleSignAt[2] = {3.8f, 2.6f};
constexpr int QzSampleSignQuarterMs = 1000;

// The story level's fly-through: seconds after the level is set up that the
// script's timer starts it, its length, and its path's points (from behind
// the child in the first room through the three doorways into the fourth
// room). Its end shakes the follow camera for `QzSampleShakeSeconds`.
constexpr float QzSampleFlybyStart = 40.0f;
constexpr float QzSampleFlybySeconds = 10.0f;
constexpr float QzSampleFlybyPath[][3] = {{1.5f, -3.0f, 1.6f}, {3.0f, 0.0f, 1.5f},  {12.0f, 0.0f, 1.5f},
                                          {22.0f, 0.0f, 1.5f}, {30.0f, 0.0f, 1.5f}, {32.0f, 0.0f, 1.5f}};
constexpr float QzSampleShakeAmplitude[3] = {0.6f, 0.6f, 0.6f};
constexpr float QzSampleShakeSeconds = 1.0f;
constexpr float QzSampleShakeHz = 10.0f;
// The story level's show of script effects after the fly-through, in
// seconds after the level is set up: at `QzSampleShowStart` the welcome
// message box, a spark fountain on the falling crate and the child's health
// set to `QzSampleShowChildHp`; a second later the view narrows to
// `QzSampleShowFov` degrees (blending in over `QzSampleShowFovBlend` s and
// back at the end of `QzSampleShowFovSeconds`); `QzSampleShowShakeAfter` s
// after that it shakes for `QzSampleShakeSeconds`, and
// `QzSampleShowFogAfter` s later a blue fog comes on.
constexpr float QzSampleShowStart = 54.0f;
constexpr unsigned int QzSampleFogColour[3] = {40, 140, 220};
constexpr float QzSampleFogStart = 2.0f;
constexpr float QzSampleFogDensity = 0.6f;
constexpr const char* QzSampleWelcomeKey = "SAMPLE_WELCOME";
constexpr const char* QzSampleWelcomeText = "Welcome to the mansion!";
constexpr float QzSampleCrateSparkAt[3] = {4.2f, 1.5f, 1.0f};
constexpr int QzSampleShowChildHp = 90;
constexpr float QzSampleShowFov = 30.0f;
constexpr float QzSampleShowFovBlend = 1.0f;
constexpr float QzSampleShowFovSeconds = 10.0f;
constexpr float QzSampleShowShakeAfter = 3.0f;
constexpr float QzSampleShowFogAfter = 3.0f;
// The story level's start: "Arrival" (full-screen, behind letterbox bars, a
// fade in from black and the camera round the child from before it to behind
// it), `QzSampleArrivalSeconds` long, skippable as the game's cinematics are.
// Its end, watched or skipped, is where play starts: the level's timers
// start then (`QzSampleStoryPlayEvent`), so the times below count from there.
constexpr float QzSampleArrivalSeconds = 2.0f;
// The story level's follow camera: its row keeps it this far from the point
// it looks at, 4 above the child's feet, and this high above the feet, so
// that it stays inside the rooms, under their walls' tops, looking down on
// the child.
constexpr float QzSampleFollowRadius = 4.5f;
constexpr float QzSampleFollowHeight = 7.0f;
constexpr float QzSampleFollowFov = 60.0f;
// The floor of its height band: the ring's pull from its first frame (the
// radius behind, the height up: 5.41 from the point it looks at) runs along
// the line of sight down to 6.5, so the view does not step as play starts;
// and kept this high, a turn with the d-pad, which holds back the height's
// return, no longer spirals the camera down to look over the child.
constexpr float QzSampleFollowFloor = 6.5f;
// Where it stands as play starts in the first room, straight behind the
// child (its first frame's place: the radius behind, the height above the
// feet), looking at the point 4 above the child's feet. The Arrival ends
// there, so that play starts without a step in the view.
constexpr float QzSampleFollowStartBehind = QzSampleFollowRadius;
constexpr float QzSampleFollowStartHeight = QzSampleFollowHeight;
constexpr float QzSampleFollowStartLookHeight = 4.0f;
constexpr const char* QzSampleStoryPlayEvent = "StoryPlay";
std::vector<uint8_t> QzSampleArrivalCinematic();
// The story level's cinematics, in seconds after the level is set up (after
// every other run's looks, so they shift none): at `QzSampleOpeningStart`
// the script turns the fog off and plays "Opening" (full-screen, behind
// letterbox bars: a fade in, a cubic camera path from the first room through
// the doorways into the third, the crate "Crate1" lifted, a light on and the
// game event `QzSampleOpeningEvent` half way; the child held, and given back
// in its first action); when it ends the streamed
// "Coda" ("cine/Coda.brx") loads and plays in the open view, lowering the
// crate again and raising `QzSampleCodaEvent`.
constexpr float QzSampleOpeningStart = 68.0f;
constexpr float QzSampleOpeningSeconds = 6.0f;
constexpr float QzSampleOpeningLiftSeconds = 1.5f;
constexpr float QzSampleOpeningLift = 1.2f;
constexpr int QzSampleOpeningEvent = 7;
constexpr float QzSampleCodaSeconds = 2.0f;
constexpr int QzSampleCodaEvent = 8;
constexpr const char* QzSampleCodaFile = "Coda.brx";
// The cinematics' streams as the disc holds them.
std::vector<uint8_t> QzSampleOpeningCinematic();
std::vector<uint8_t> QzSampleCodaCinematic();
// The cue the doorway's trigger box plays when the walker enters it: a short
// tone of the level's bank, higher than the chime.
constexpr int QzSampleDoorwayCue = 2;
constexpr float QzSampleDoorwayHz = 2400.0f;
constexpr uint32_t QzSampleDoorwaySamples = 8000; // 0.25 s at 32 kHz
// The sounds of play, cues of the level's bank, each a short tone of its own
// in whole hundreds of Hz (so that 10 ms windows tell them apart), none
// drawn from a list that picks at random (a sound draws only its cue's
// three settings): the child's steps (a footstep table, the same step
// on every surface and foot, that its walk and run name at each footfall),
// its swing and its block (named by those animations), a blow's hit and the
// blow that kills (the attacks' hit sounds), a crate breaking (the crates'
// row), a stone striking (the stone's row), a menu move (the "ListScroll"
// and "MainMenu*" hooks) and a pickup taken (the health drop's).
struct QzSampleSound
{
    const char* mpName;
    int mCue;
    float mHz;
};
constexpr QzSampleSound QzSampleStepSound{"step", 3, 1300.0f};
constexpr QzSampleSound QzSampleSwingSound{"swing", 4, 1700.0f};
constexpr QzSampleSound QzSampleBlockSound{"block", 5, 1900.0f};
constexpr QzSampleSound QzSampleHitSound{"hit", 6, 2100.0f};
constexpr QzSampleSound QzSampleDeathSound{"death", 7, 2300.0f};
constexpr QzSampleSound QzSampleCrateSound{"crate", 8, 2600.0f};
constexpr QzSampleSound QzSampleStoneSound{"stone", 9, 2800.0f};
constexpr QzSampleSound QzSampleMenuSound{"menu", 10, 3000.0f};
constexpr QzSampleSound QzSamplePickupSound{"pickup", 11, 3200.0f};
// The net's catch and miss ("SpriteCapture", "SpriteWhiff") and the capture
// game's end ("SpriteCaptureSuccess", "SpriteCaptureFail").
constexpr QzSampleSound QzSampleNetSound{"net", 12, 3400.0f};
constexpr QzSampleSound QzSampleCaptureSound{"capture", 13, 3600.0f};
constexpr QzSampleSound QzSamplePlaySounds[] = {QzSampleStepSound,  QzSampleSwingSound,  QzSampleBlockSound,
                                                QzSampleHitSound,   QzSampleDeathSound,  QzSampleCrateSound,
                                                QzSampleStoneSound, QzSampleMenuSound,   QzSamplePickupSound,
                                                QzSampleNetSound,   QzSampleCaptureSound};
constexpr uint32_t QzSamplePlaySoundSamples = 6400; // 0.2 s at 32 kHz
// The characters' voice lines, one variation each, a segment of a tone of
// its own above the sounds of play ("ww/audio/<its first two letters>/<name>.seg"):
// the goblins' cry as one dies, and the child's when a blow at it is turned aside.
struct QzSampleVoiceLine
{
    const char* mpLine;
    const char* mpVoice;
    const char* mpVariation;
    float mHz;
};
constexpr QzSampleVoiceLine QzSampleDieLine{"VL_DIE", "VLC_GOBLIN", "gb_die", 3800.0f};
constexpr QzSampleVoiceLine QzSampleEvadeLine{"VL_EVADE_SUCCESS", "VLC_HERO", "hr_evade", 4000.0f};
constexpr QzSampleVoiceLine QzSampleVoiceLines[] = {QzSampleDieLine, QzSampleEvadeLine};
// The sample disc's boot movies ("ww/fmv/<name>.thp"): 2 s at 30 frames a
// second of 320 x 224 pictures, each in its colour with its tone.
struct QzSampleBootMovie
{
    const char* mpName;
    uint8_t maColour[3];
    float mToneHz;
};
constexpr QzSampleBootMovie scaBootMovies[] = {
    {"bexa", {200, 40, 40}, 400.0f},
    {"brusca", {40, 180, 60}, 600.0f},
    {"lumora", {40, 60, 200}, 800.0f},
    {"qzs", {220, 200, 40}, 1000.0f},
};
// The extras menu's movies, made the same way: the opening and the trailer.
constexpr QzSampleBootMovie scaExtrasMovies[] = {
    {"ss", {160, 60, 160}, 700.0f},
    {"trailer", {60, 160, 160}, 900.0f},
};
struct MovieContent;
MovieContent QzSampleBootMovieContent(const QzSampleBootMovie& movie);
// The first chapter's transition movie, which New Game plays before the story
// level: a second of dusky violet with a low tone, not skippable.
constexpr QzSampleBootMovie QzSampleChapterMovie = {"nf01", {90, 60, 130}, 300.0f};
constexpr uint32_t QzSampleChapterMovieFrames = 30;
MovieContent QzSampleChapterMovieContent();
// The title screen's attract movie, which plays when the title is left alone:
// four seconds of teal with a bright tone.
constexpr QzSampleBootMovie QzSampleAttractMovie = {"Attract", {40, 160, 170}, 700.0f};
constexpr uint32_t QzSampleAttractMovieFrames = 120;
// The fade the front end's and the story level's rows build ("FadeWidget" is
// the name the game asks for it by).
constexpr const char* QzSampleFadeMenu = "FadeWidget:FadeWidget";

// Pieces of the story level that further levels reuse: the swordsman goblin
// of the "Goblin" row in the first room at (x, y), turned `heading`, looping
// its swing with a sword of the "GoblinSword" row in its hand (returns its
// script class), its figure "GoblinSwordsman", and the "Sword" collection.
class AiConstantsWriter;
class ScriptImageBuilder;
int QzAddSampleSwordsman(ScriptImageBuilder& b, const char* cls, const char* name, const char* sword, float x, float y,
                         float heading);
void QzAddSampleSwordsmanFigure(WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants);
void QzAddSampleSword(WadWriter& wad, AssetMapWriter& map);
// The lobbed stone's "Stone" collection.
void QzAddSampleStone(WadWriter& wad, AssetMapWriter& map);
