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
    return {{440.0f, 660.0f}, 1100.0f};
}

std::vector<uint8_t> QzSampleLevelSegment(const std::string& level, bool ambience)
{
    const QzSampleLevelSound sound = QzSampleLevelSoundOf(level);
    SegmentOptions segment;
    segment.mChannels = 2;
    segment.mBlocks = 8;
    segment.mbLoop = true;
    segment.mLoopLength = segment.mBlocks * (SegmentFile::scBlockSize / segment.mChannels) / 8 * 14;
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
    if (addAssets)
    {
        addAssets(wad, map, constants);
    }
    // Its music and its ambience: each one type whose one sequence plays the
    // level's segment and never fades it out (the segments loop).
    for (const bool ambience : {false, true})
    {
        const std::string sound = name + (ambience ? "Ambience" : "Music");
        PlaylistStep step;
        step.mSegment = sound;
        step.mStartVolume = ambience ? QzSampleAmbienceVolume : 0.0f;
        step.mFadeOutStart = 1 << 30;
        map.addCollection(sound, "Playlist", {{"list", sound + "List"}});
        wad.add(sound + "List", "Playlist", writePlaylist({{sound, {{0, {step}}}}}), 32);
    }
    return wad.add(name + "Script", "Script", script, 32)
        .add(name + "Map", "AssetMap", map.write())
        .add(name + "World", "World", "Worlds/" + name + ".wor")
        .writeInline();
}

int QzAddSampleChildScript(ScriptImageBuilder& b, int sector, float x, float y, float yaw)
{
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
    const int camera = b.addObject(cameraCls, "FollowCamera", "ClCameraDefinitionObj");
    ScriptCode init;
    QzSampleChildInit(init, player, camera, sector, x, y, yaw).ret(1, 0);
    b.addHandler(playerCls, 0, "PostInit", init);
    return player;
}
