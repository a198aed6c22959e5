#include "SampleGame/SampleLevels.h"

#include "support/AiConstantsWriter.h"
#include "SampleGame/SampleDisc.h"
#include "support/ScriptImageBuilder.h"
#include "support/Symbol.h"
#include "support/WadWriter.h"

std::vector<std::string> QzSampleStoryMenus()
{
    return {"BookWidget:book",       "HealthMeterWidget:mainplayer", "HintWidget:hint",
            "AlertMessageWidget:alertmsg", "DialogWidget:dialog",    "MessageBoxWidget:messagebox",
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
