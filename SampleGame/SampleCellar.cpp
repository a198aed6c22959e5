// The sample disc's "Cellar" level: goblins that patrol the navigation mesh, follow the child and fight it.
#include "SampleGame/SampleCellar.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "support/AiConstantsWriter.h"
#include "support/ImageWriter.h"
#include "support/NavMeshWriter.h"
#include "SampleGame/SampleAi.h"
#include "SampleGame/SampleDisc.h"
#include "SampleGame/SampleLevels.h"
#include "support/SampleWorld.h"
#include "support/ScriptImageBuilder.h"
#include "support/StateMachineWriter.h"
#include "support/Symbol.h"
#include "support/WadWriter.h"

namespace
{
using C = ClAiConstants;
using W = StateMachineWriter;

// The sample world's rooms are 10 units a side, centred on x = 0, 10, 20 and
// 30, joined through doorways at y -1 to 1. One mesh a room of unit cells
// half a unit in from its walls; the second room's only south of the way
// between its doorways, clear of its two steps.
NavMeshWriter cellarNavMesh()
{
    NavMeshWriter writer;
    constexpr int scRooms = 4;
    constexpr int scCols = 9;
    for (int r = 0; r < scRooms; ++r)
    {
        NavMeshWriter::Mesh mesh;
        mesh.mID = r + 1;
        const float x0 = 10.0f * float(r) - 4.5f;
        const int rows = r == 1 ? 5 : scCols;
        mesh.mVariants.push_back(NavMeshWriter::grid(scCols, rows, x0, -4.5f));
        // Queries lower both bounds by 1.0, so the top corner is written 1.0 up.
        mesh.mMin = {x0, -4.5f, 0.0f};
        mesh.mMax = {x0 + float(scCols) + 1.0f, -4.5f + float(rows) + 1.0f, 5.0f};
        writer.mMeshes.push_back(mesh);
    }
    // Through each doorway both ways: from the east cell of the row at y 0
    // (its lower triangle) to the west cell of the next room's (its upper).
    constexpr int scDoorRow = 4;
    constexpr int scEastTri = 2 * (scDoorRow * scCols + scCols - 1);
    constexpr int scWestTri = 2 * (scDoorRow * scCols) + 1;
    for (int r = 0; r + 1 < scRooms; ++r)
    {
        const float door = 10.0f * float(r) + 5.0f;
        NavMeshWriter::Link east{};
        east.mFromID = r + 1;
        east.mFromTri = scEastTri;
        east.mFromPos = {door - 0.8f, 0.0f, 0.0f};
        east.mToID = r + 2;
        east.mToTri = scWestTri;
        east.mToPos = {door + 0.8f, 0.0f, 0.0f};
        writer.addBothWays(east);
    }
    writer.chainMeshes(scRooms);
    return writer;
}

// The patrolling goblin's mind: "Wait" until it is given its markers,
// "Patrol" (the objective behavior) while it has markers left, then "Follow"
// the child; "Fight" (combat) once it has
// taken the child as its target and is within its close melee range, back
// to following beyond the far one; "Down" for good when it dies.
void addPatrollerAi(WadWriter& wad, const AiConstantsWriter& constants, const SamplePlayerAnims& anims,
                    AssetMapWriter::Items& items)
{
    const auto input = [&](const char* name) { return static_cast<unsigned int>(constants.id(C::eInputs, name)); };
    const auto action = [&](const char* name) { return constants.id(C::eActionTypes, name); };
    const auto behavior = [&](const char* name) { return constants.id(C::eBehaviorTypes, name); };
    enum
    {
        Wait,
        Patrol,
        Follow,
        Fight,
        Down,
    };
    W mind;
    const int die = mind.addRule("INP_DIE", {{Down}}, W::on(input("INP_DIE")));
    const int given = mind.addRule("INP_DO_OBJECTIVE", {{Patrol}}, W::on(input("INP_DO_OBJECTIVE")));
    const int done = mind.addRule("!INP_DO_OBJECTIVE", {{Follow}}, W::notOn(input("INP_DO_OBJECTIVE")));
    const int close = mind.addRule("INP_CLOSE_MELEE", {{Fight}}, W::on(input("INP_CLOSE_MELEE")));
    const int away = mind.addRule("!INP_FAR_MELEE", {{Follow}}, W::notOn(input("INP_FAR_MELEE")));
    mind.addState("Wait", behavior("BEHAVIOR_LOITER"), {die, given});
    mind.addState("Patrol", behavior("BEHAVIOR_OBJECTIVE"), {die, done});
    mind.addState("Follow", behavior("BEHAVIOR_FOLLOW"), {die, close});
    mind.addState("Fight", behavior("BEHAVIOR_COMBAT"), {die, away});
    mind.addState("Down", behavior("BEHAVIOR_TAKE_DAMAGE"), {});
    // Idle, walk, run (never: beyond 100 units), speed 1, the target; the
    // walk beyond `walk`, reached within `reached`.
    const auto nav = [&](const char* target, float walk, float reached)
    {
        return W::Aux()
            .integer(anims.mIdle)
            .integer(anims.mWalk)
            .integer(anims.mRun)
            .real(1.0f)
            .integer(constants.id(C::eNavTargets, target))
            .real(walk)
            .real(100.0f)
            .real(-1.0f)
            .boolean(false)
            .real(0.0f)
            .real(reached);
    };
    W wait;
    wait.addState("Stand", action("ACTION_NONE"), {});
    W patrol;
    patrol.addState("Walk", action("ACTION_NAV"), {}, nav("NAV_OBJECTIVE", 0.0f, 0.0f));
    W follow;
    follow.addState("Walk", action("ACTION_NAV"), {}, nav("NAV_PLAYER", 2.0f, 0.0f));
    // Up to the target, then a blow (the child's swing at half speed), and
    // again; a blow that hurts knocks it down for 2 s.
    W fight;
    const int knocked = fight.addRule("INP_TAKEDAMAGE", {{2}}, W::on(input("INP_TAKEDAMAGE")));
    const int again = fight.addRule("INP_MAX_TIME", {{0}}, W::on(input("INP_MAX_TIME")));
    fight.addState("Close", action("ACTION_NAV"),
                   {knocked, fight.addRule("INP_REACHED", {{1}}, W::on(input("INP_REACHED")))},
                   nav("NAV_TARGET", 1.4f, 1.6f));
    fight.addState("Swing", action("ACTION_PLAY_ANIM"), {knocked, again},
                   W::Aux().integer(anims.mAttack).boolean(false).real(0.5f), 0.0f, 1.2f);
    fight.addState("Knocked", action("ACTION_PLAY_ANIM"), {again},
                   W::Aux().integer(anims.mKnockedDown).boolean(false).real(1.0f), 0.0f, 2.0f);
    // Thrown back, then it fades away.
    W down;
    down.addState("Dying", action("ACTION_DYING"), {down.addRule("INP_MAX_TIME", {{1}}, W::on(input("INP_MAX_TIME")))},
                  W::Aux().integer(anims.mHit).boolean(false).real(1.0f), 0.0f, 0.5f);
    down.addState("Dead", action("ACTION_DEAD"), {}, W::Aux().boolean(false).real(1.5f));
    const std::pair<const char*, const W*> blobs[] = {{"BEHAVIOR_LOITER", &wait},
                                                      {"BEHAVIOR_OBJECTIVE", &patrol},
                                                      {"BEHAVIOR_FOLLOW", &follow},
                                                      {"BEHAVIOR_COMBAT", &fight},
                                                      {"BEHAVIOR_TAKE_DAMAGE", &down}};
    wad.add("CellarGoblinSmt", "BehaviorStateMachine", mind.write(), 32);
    items.push_back({"ai_smt", "CellarGoblinSmt"});
    for (const auto& [type, blob] : blobs)
    {
        const std::string asset = std::string("CellarGoblin") + type;
        wad.add(asset, "ActionStateMachine", blob->write(), 32);
        items.push_back({type, asset});
    }
}

// The goblin wears the child's figure and moves as it does, in green.
void addCellarAssets(WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants,
                     const std::string& goblinCollection)
{
    std::vector<uint8_t> texels;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            const uint32_t rgba = y < 8 ? 0x90D070FFu : QzSampleCellarGoblinColour;
            texels.insert(texels.end(), {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), 0xFF});
        }
    }
    wad.add("CellarGoblinSkin", "Image", ImageWriter(16, 16, GX_TF_RGB565).addFrame(texels).write(), 32);
    AssetMapWriter::Items items = {
        {"anim", "SampleChildAnims"}, {"mesh", "SampleFigureMesh"}, {"texture", "CellarGoblinSkin"}};
    addPatrollerAi(wad, constants, QzSampleChildAnimIds(), items);
    map.addCollection(goblinCollection, "Character", items);
    map.addCollection("Level", "Level", {{"nav", "CellarNav"}});
    wad.add("CellarNav", "NavMesh", cellarNavMesh().write(), 32);
}

ScriptCode& place(ScriptCode& code, int object, const std::string& cls, int sector, float x, float y)
{
    return code.pushInt(object)
        .pushInt(sector)
        .method(cls, "sauSetSector", 2)
        .pushInt(object)
        .pushFloat(x)
        .pushFloat(y)
        .pushFloat(0.0f)
        .method(cls, "sauSetPosition", 4);
}

ScriptCode& print(ScriptCode& code, const std::string& line)
{
    return code.pushInt(int32_t(symbol(line.c_str()))).native("sauPrint", 1);
}

// The patrolling goblin ("Patroller1", of the goblins' row), its markers
// (walk-to objectives over the mesh, chained), and the follow camera that
// fades the child, which the first marker's success switches on. The goblin
// logs "patroller <behavior>" as it enters each behavior and "patroller
// dying".
void addPatroller(ScriptImageBuilder& b, int player)
{
    for (const char* n : {"sauActivateObj", "sauPrint"})
    {
        b.addNative(n);
    }
    for (const char* text : {"Actor", "CellarGoblin", "Goblin", "Patroller1", "CellarDirector", QzSampleCellarCamera})
    {
        b.addString(text);
    }
    const std::string cls = "CellarPatroller";
    const int goblinCls = b.addClass(cls, "ClCharacterObj");
    for (const char* m : {"sauCharacterInit", "sauSetPosition", "sauSetRotation", "sauSetSector"})
    {
        b.addMethod(goblinCls, m);
    }
    const std::string cameraClass = "CellarFadeCamera";
    const int cameraCls = b.addClass(cameraClass, "ClCameraDefinitionObj");
    for (const char* m : {"sauInitialize", "sauSetSector", "sauActivate", "sauSetSubject"})
    {
        b.addMethod(cameraCls, m);
    }
    const int goblin = b.addObject(goblinCls, "Patroller1", "ClCharacterObj");
    const int camera = b.addObject(cameraCls, QzSampleCellarCamera, "ClCameraDefinitionObj");
    int markers[3];
    std::string markerClasses[3];
    for (int i = 0; i < 3; ++i)
    {
        markerClasses[i] = "CellarMarker" + std::to_string(i + 1);
        const int markerCls = b.addClass(markerClasses[i], "ClObjectiveObj");
        for (const char* m : {"sauInit", "sauSetPosition", "sauSetNext", "sauSetUseNavMesh", "sauAttach"})
        {
            b.addMethod(markerCls, m);
        }
        const std::string name = "Marker" + std::to_string(i + 1);
        b.addString(name);
        markers[i] = b.addObject(markerCls, name, "ClObjectiveObj");
        const std::string line = "marker " + std::to_string(i + 1) + " reached";
        b.addString(line);
        ScriptCode success;
        print(success, line);
        if (i == 0)
        {
            print(success, "fade camera on")
                .pushInt(camera)
                .pushInt(int32_t(symbol(QzSampleCellarCamera)))
                .method(cameraClass, "sauInitialize", 2)
                .pushInt(camera)
                .pushInt(0)
                .method(cameraClass, "sauSetSector", 2)
                .pushInt(camera)
                .pushInt(player)
                .method(cameraClass, "sauSetSubject", 2)
                .pushInt(camera)
                .method(cameraClass, "sauActivate", 1);
        }
        b.addHandler(markerCls, 0, "OnSuccess", success.ret(1, 0));
    }
    b.addString("fade camera on");
    ScriptCode init;
    init.pushInt(goblin)
        .pushInt(int32_t(symbol("Actor")))
        .pushInt(int32_t(symbol("CellarGoblin")))
        .pushInt(int32_t(symbol("Goblin")))
        .method(cls, "sauCharacterInit", 4);
    place(init, goblin, cls, 0, QzSampleCellarGoblinAt[0], QzSampleCellarGoblinAt[1])
        .pushInt(goblin)
        .pushFloat(0.0f)
        .pushFloat(0.0f)
        .pushFloat(1.5707964f)
        .method(cls, "sauSetRotation", 4)
        .pushInt(goblin)
        .native("sauActivateObj", 1);
    // Each marker walked to over the mesh, then the next.
    for (int i = 0; i < 3; ++i)
    {
        const std::string& mc = markerClasses[i];
        init.pushInt(markers[i])
            .pushInt(0) // walk to
            .method(mc, "sauInit", 2)
            .pushInt(markers[i])
            .pushFloat(QzSampleCellarMarkers[i][0])
            .pushFloat(QzSampleCellarMarkers[i][1])
            .pushFloat(0.0f)
            .method(mc, "sauSetPosition", 4)
            .pushInt(markers[i])
            .pushInt(1)
            .method(mc, "sauSetUseNavMesh", 2)
            .pushInt(markers[i])
            .pushInt(i + 1 < 3 ? markers[i + 1] : 0)
            .method(mc, "sauSetNext", 2);
    }
    init.ret(1, 0);
    b.addHandler(goblinCls, 0, "PostInit", init);
    // The patrol starts once the level shows.
    b.addNative("sauDelay");
    const int directorCls = b.addClass("CellarDirector", "ClScriptObj");
    b.addObject(directorCls, "CellarDirector", "ClScriptObj");
    b.addHandler(directorCls, 0, "PostInit",
                 ScriptCode()
                     .pushFloat(QzSampleCellarPatrolDelay)
                     .latent("sauDelay", 1)
                     .suspend(1)
                     .pushInt(markers[0])
                     .pushInt(goblin)
                     .method(markerClasses[0], "sauAttach", 2)
                     .ret(1, 0));
    for (const char* behavior : {"Wait", "Patrol", "Follow", "Fight", "Down"})
    {
        const std::string line = std::string("patroller ") + behavior;
        b.addString(line);
        ScriptCode code;
        b.addHandler(goblinCls, 0, std::string("OnEnterBehavior") + behavior, print(code, line).ret(1, 0));
    }
    b.addString("patroller knocked down");
    ScriptCode knocked;
    b.addHandler(goblinCls, 0, "OnEnterActionKnocked", print(knocked, "patroller knocked down").ret(1, 0));
    b.addString("patroller dying");
    ScriptCode dying;
    print(dying, "patroller dying");
    // Beaten, it leaves the way on open.
    b.addHandler(goblinCls, 0, "Dying", QzSampleOpenWayOn(dying).ret(1, 0));
}
} // namespace

std::vector<uint8_t> QzSampleCellarWad(const std::string& goblinCollection)
{
    ScriptImageBuilder b;
    // Its class is the script's first.
    const int player =
        QzAddSampleChildScript(b, 0, QzSampleCellarChildAt[0], QzSampleCellarChildAt[1], QzSampleCellarChildYaw);
    QzAddSampleLevelSound(b, "Cellar");
    QzLogSampleChildActions(b, 0);
    addPatroller(b, player);
    QzAddSampleWayOnTo(b, "Cellar", QzSampleCellarWayOnAt[0], QzSampleCellarWayOnAt[1], 2.0f);
    return QzSampleLevelWad("Cellar", b.build(),
                            [&goblinCollection](WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants)
                            { addCellarAssets(wad, map, constants, goblinCollection); });
}

std::vector<uint8_t> QzSampleCellarWorld()
{
    return QzWriteSampleWorld();
}
