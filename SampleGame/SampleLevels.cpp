/*
 * Builds what the further levels share: the table of levels, their sounds, the common part of a
 * wad, and the script for the child, the sound start and the way on. A level fills a
 * ScriptImageBuilder through these functions, then passes the built script to QzSampleLevelWad,
 * which adds the common assets before the level's own. The script functions only append calls,
 * which the game runs later from handlers such as "PostInit". Scripts name texts by symbol, so the
 * texts are also given to addString. The way on keeps its state in the persistent store under
 * QzSampleWayOnKey: closed at set-up, opened by QzSampleOpenWayOn, tested on entry.
 */
#include "SampleGame/SampleLevels.h"

#include "support/AiConstantsWriter.h"
#include "support/PlaylistWriter.h"
#include "SampleGame/SampleDisc.h"
#include "support/ScriptImageBuilder.h"
#include "support/SegmentWriter.h"
#include "support/Symbol.h"
#include "support/WadWriter.h"

std::vector<std::string> QzSampleStoryMenus()
{
    return {"BookWidget:book",          "HealthMeterWidget:mainplayer",
            "HintWidget:hint",          "AlertMessageWidget:alertmsg",
            "DialogWidget:dialog",      "MessageBoxWidget:messagebox",
            "LetterBoxWidget:letterbox"};
}

const std::vector<QzSampleLevel>& QzSampleLevels()
{
    // Garden's flags are indexed by power id: entries 1 and 4 are set, matching scHealthPower and
    // scWhirlwindPower. Cellar needs a lambda because its wad function has a parameter, and a
    // default argument is lost when a function is stored in a std::function.
    static const std::vector<QzSampleLevel> scaLevels = {
        {"Rooftops", QzSampleStoryMenus(), QzSampleRooftopsWad, QzSampleRooftopsWorld},
        // Health and whirlwind sprites may be used there.
        {"Garden", QzSampleStoryMenus(), QzSampleGardenWad, QzSampleGardenWorld, {0, 1, 0, 0, 1}},
        {"Cellar", QzSampleStoryMenus(), [] { return QzSampleCellarWad(); }, QzSampleCellarWorld},
        {"Orchard", QzSampleOrchardMenus(), QzSampleOrchardWad, QzSampleOrchardWorld},
    };
    return scaLevels;
}

QzSampleLevelSound QzSampleLevelSoundOf(const std::string& level)
{
    // Wind over the roofs, birds in the garden, a hum in the cellar, bees in
    // the orchard; each level's music a fifth apart.
    if (level == "Rooftops")
    {
        return {{330.0f, 495.0f}, 180.0f};
    }
    if (level == "Garden")
    {
        return {{523.0f, 784.0f}, 1400.0f};
    }
    if (level == "Cellar")
    {
        return {{220.0f, 330.0f}, 90.0f};
    }
    // Orchard has no test of its own, so a new level's name also ends up here until it gets a
    // branch.
    return {{440.0f, 660.0f}, 1100.0f};
}

std::vector<uint8_t> QzSampleLevelSegment(const std::string& level, bool ambience)
{
    const QzSampleLevelSound sound = QzSampleLevelSoundOf(level);
    SegmentOptions segment;
    segment.mChannels = 2;
    segment.mBlocks = 8;
    segment.mbLoop = true;
    // Samples per channel, so it needs the channel and block counts set above. ADPCM packs 14
    // samples into 8 bytes: if a block gave each channel 512 bytes, eight blocks would give 4096
    // bytes, 512 frames and 7168 samples.
    segment.mLoopLength = segment.mBlocks * (SegmentFile::scBlockSize / segment.mChannels) / 8 * 14;
    // Music has a tone for each channel; ambience repeats its one tone in both.
    segment.maHz[0] = ambience ? sound.mAmbienceHz : sound.maMusicHz[0];
    segment.maHz[1] = ambience ? sound.mAmbienceHz : sound.maMusicHz[1];
    // The music's category is in the music group, the ambience's in the ambience group.
    segment.mTrackCategories = {ambience ? 110 : 100};
    return writeSegment(segment);
}

void QzAddSampleLevelSound(ScriptImageBuilder& b, const std::string& level)
{
    for (const char* n : {"sauLoadBanksFromSoundBankDB", "sauPlaylistLoad", "sauPlaylistKeyOn"})
    {
        b.addNative(n);
    }
    b.addString("SampleSound");
    const std::string music = level + "Music";
    const std::string ambience = level + "Ambience";
    b.addString(music);
    b.addString(ambience);
    const int cls = b.addClass("SampleSoundStart", "ClScriptObj");
    b.addObject(cls, "SampleSound", "ClScriptObj");
    // The level's banks, where the sound bank table has a row for it.
    ScriptCode start;
    start.pushInt(0).pushInt(0).native("sauLoadBanksFromSoundBankDB", 2);
    // Player 0 takes the music and player 1 the ambience, each loaded before it is keyed on.
    for (int player = 0; player < 2; ++player)
    {
        start.pushInt(player)
            .pushInt(int32_t(symbol((player == 0 ? music : ambience).c_str())))
            .native("sauPlaylistLoad", 2)
            .pushInt(player)
            .native("sauPlaylistKeyOn", 1);
    }
    b.addHandler(cls, 0, "PostInit", start.ret(1, 0));
}

std::vector<uint8_t> QzSampleLevelWad(const std::string& name, const std::vector<uint8_t>& script,
                                      const QzSampleLevelAssets& addAssets)
{
    AssetMapWriter map;
    map.addName(name + "Map").addName("AssetMap");
    WadWriter wad;
    const AiConstantsWriter constants = AiConstantsWriter::full();
    constants.addTo(wad, map);
    // The child wears the sample figure's mesh and skin.
    QzAddSampleFigure(wad, map);
    QzAddSampleChild(wad, map, constants);
    // The callback may be left out, and calling an empty std::function throws.
    if (addAssets)
    {
        addAssets(wad, map, constants);
    }
    // Its music and its ambience: each one type whose one sequence plays the
    // level's segment and never fades it out (the segments loop).
    for (const bool ambience : {false, true})
    {
        // For Garden this gives "GardenMusic", the name of the collection and its segment, with
        // the list in "GardenMusicList". QzAddSampleLevelSound builds the same names for the
        // script, so change both together.
        const std::string sound = name + (ambience ? "Ambience" : "Music");
        PlaylistStep step;
        step.mSegment = sound;
        step.mStartVolume = ambience ? QzSampleAmbienceVolume : 0.0f;
        step.mFadeOutStart = 1 << 30;
        map.addCollection(sound, "Playlist", {{"list", sound + "List"}});
        wad.add(sound + "List", "Playlist", writePlaylist({{sound, {{0, {step}}}}}), 32);
    }
    // The asset map is written out only here, after the level's assets and the playlists have
    // added their collections; one added later would not be in it.
    return wad.add(name + "Script", "Script", script, 32)
        .add(name + "Map", "AssetMap", map.write())
        .add(name + "World", "World", "Worlds/" + name + ".wor")
        .writeInline();
}

int QzAddSampleChildScript(ScriptImageBuilder& b, int sector, float x, float y, float yaw)
{
    // Garden looks this class up by name to add its "SpritePowerStart" handler.
    const std::string playerClass = "SamplePlayer";
    const int playerCls = b.addClass(playerClass, "ClPlayerObj");
    for (const char* m : {"sauCharacterInit", "sauSetSector", "sauSetPosition", "sauSetRotation"})
    {
        b.addMethod(playerCls, m);
    }
    const std::string cameraClass = "SampleCamera";
    const int cameraCls = b.addClass(cameraClass, "ClCameraDefinitionObj");
    for (const char* m : {"sauInitialize", "sauSetSector", "sauActivate", "sauSetSubject"})
    {
        b.addMethod(cameraCls, m);
    }
    for (const char* text : {"Player1", "FollowCamera", "Actor", "SampleChild", QzSampleChildName})
    {
        b.addString(text);
    }
    // The player stands before the camera that follows it is set up.
    const int player = b.addObject(playerCls, "Player1", "ClPlayerObj");
    // Both objects exist before the script is written, because the player's one handler sets up
    // the camera too and needs both numbers.
    const int camera = b.addObject(cameraCls, "FollowCamera", "ClCameraDefinitionObj");
    ScriptCode init;
    QzSampleChildInit(init, player, camera, sector, x, y, yaw).ret(1, 0);
    b.addHandler(playerCls, 0, "PostInit", init);
    return player;
}

const std::vector<std::string>& QzSampleJourney()
{
    // Down into the cellar, up onto the roofs, down into the garden and out
    // to the orchard.
    static const std::vector<std::string> scaJourney = {QzSampleStoryLevel, "Cellar", "Rooftops", "Garden", "Orchard"};
    return scaJourney;
}

std::string QzSampleNextLevel(const std::string& level)
{
    const std::vector<std::string>& journey = QzSampleJourney();
    // Stopping one short leaves the last level without a match, so it gives an empty name, as an
    // unknown level does. "Garden" at index 3 gives "Orchard" at 4.
    for (size_t i = 0; i + 1 < journey.size(); ++i)
    {
        if (journey[i] == level)
        {
            return journey[i + 1];
        }
    }
    return {};
}

int QzAddSampleWayOn(ScriptImageBuilder& b, const std::string& cls, const char* name, float x, float y, float z,
                     float radius, const std::function<void(ScriptCode&)>& onEnter)
{
    for (const char* n :
         {"sauPersistent_GetIntByTag", "sauPersistent_SetIntByTag", "sauAttachTriggerCylinder", "sauPrint"})
    {
        b.addNative(n);
    }
    for (const char* text : {QzSampleWayOnKey, QzSampleWayOnOpen, QzSampleWayOnTaken, name})
    {
        b.addString(text);
    }
    const int wayCls = b.addClass(cls, "ClScriptObj");
    const int way = b.addObject(wayCls, name, "ClScriptObj");
    // The store outlives the level: each level closes its own way first.
    ScriptCode init;
    init.pushInt(int32_t(symbol(QzSampleWayOnKey)))
        .pushInt(0)
        .native("sauPersistent_SetIntByTag", 2)
        .pushInt(way)
        .pushFloat(x)
        .pushFloat(y)
        .pushFloat(z)
        .pushFloat(radius)
        .pushFloat(3.0f)
        // The player's character alone.
        .pushInt(1);
    // Five zeros follow the 1 pushed above, making six flags.
    for (int flag = 1; flag < 6; ++flag)
    {
        init.pushInt(0);
    }
    // The count must equal the values pushed: the object, three coordinates, radius and 3.0, and
    // six flags, 12 in all.
    init.native("sauAttachTriggerCylinder", 1 + 3 + 2 + 6).ret(1, 0);
    b.addHandler(wayCls, 0, "PostInit", init);
    ScriptCode enter;
    enter.pushInt(int32_t(symbol(QzSampleWayOnKey)))
        .native("sauPersistent_GetIntByTag", 1)
        .jumpIfFalse("closed")
        .pushInt(int32_t(symbol(QzSampleWayOnTaken)))
        .native("sauPrint", 1);
    // This code lands between the test and the "closed" label, so a closed way skips it along with
    // the log line. It must not define that label again.
    onEnter(enter);
    b.addHandler(wayCls, 0, "ObjectEnter", enter.label("closed").ret(1, 0));
    return way;
}

// Registers nothing itself: QzAddSampleWayOn adds the natives and texts used here, so the level
// needs that call too.
ScriptCode& QzSampleOpenWayOn(ScriptCode& code)
{
    return code.pushInt(int32_t(symbol(QzSampleWayOnKey)))
        .pushInt(1)
        .native("sauPersistent_SetIntByTag", 2)
        .pushInt(int32_t(symbol(QzSampleWayOnOpen)))
        .native("sauPrint", 1);
}

ScriptCode& QzSampleGoOn(ScriptCode& code, const std::string& level)
{
    // The level name, an unused text, the spawn point.
    return code.pushInt(int32_t(symbol(level.c_str())))
        .pushInt(int32_t(symbol(level.c_str())))
        .pushInt(0)
        .native("sauTransitionToLevel", 3);
}

int QzAddSampleWayOnTo(ScriptImageBuilder& b, const std::string& level, float x, float y, float radius, float z)
{
    // Empty for the journey's last level, so use this only for a level that has a successor.
    const std::string next = QzSampleNextLevel(level);
    b.addNative("sauTransitionToLevel");
    b.addString(next);
    // Capturing `next` by reference works because onEnter runs before QzAddSampleWayOn returns and
    // is not kept. Radius and z swap places between the two functions' parameters.
    return QzAddSampleWayOn(b, level + "WayOn", "WayOn", x, y, z, radius,
                            [&next](ScriptCode& code) { QzSampleGoOn(code, next); });
}
