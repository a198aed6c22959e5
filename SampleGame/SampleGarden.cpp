// The sample disc's "Garden" level: sprites, flying creatures and their capture.
//
// In the first room the child faces a swordsman goblin whose blade reaches
// it; the store gives the child a health sprite (slot 0, selected) and a
// whirlwind sprite (slot 1). Minus selects the whirlwind and 2 uses it: the
// level's "SpritePowerStart" handler makes the released sprite, which flies at
// the goblin and bursts; 2 again uses the health sprite. One sprite hovers
// over the room's left side; another, the one the health slot holds, dies at
// once. Later a cockroach crawls from the far side to the child, bites it
// until a stone lobbed at it kills it, and fades away.
#include "SampleGame/SampleLevels.h"

#include "support/AiConstantsWriter.h"
#include "support/AnimWriter.h"
#include "support/CharacterWriter.h"
#include "support/DbWriter.h"
#include "support/ImageWriter.h"
#include "support/ModelWriter.h"
#include "support/NavMeshWriter.h"
#include "SampleGame/SampleDisc.h"
#include "support/SampleWorld.h"
#include "support/StateMachineWriter.h"
#include "support/ScriptImageBuilder.h"
#include "support/Symbol.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

#include <tuple>

#include "QzEngine/Game/Script/ClScriptHeader.h"

namespace
{
constexpr int scHealthSpriteId = 1;
constexpr int scWhirlwindSpriteId = 4;
constexpr int scHealthPower = 1;
constexpr int scWhirlwindPower = 4;
constexpr int scKnockbackId = 20;
constexpr int scKnockbackDamage = 10;
constexpr unsigned int scSpriteColour = 0xF0E040FFu;
constexpr unsigned int scWhirlColour = 0x40E0F0FFu;

// The child's sight that shows what only sight shows everywhere.
constexpr int scSeesAll = 3;
const char* const scWhirlwindSprite = "WhirlwindSprite";

// The cockroach's bite row, figure and animations (idle, walk, run, die).
constexpr int scCockroachBiteId = 21;
constexpr int scRoachAnims = 4;
const char* const scRoachBody = "RoachBody";
constexpr unsigned int scRoachColour = 0x902850FFu;
constexpr float scRoachWalkSpeed = 0.6f;
constexpr float scRoachRunSpeed = 1.2f;
constexpr uint16_t scRoachDieMs = 600;
// From PostInit until it sets off: after the sprites' play is over.
constexpr float scRoachSetsOff = 29.0f;
// From reaching the child until the stone is lobbed, faster than its row's
// lob so that it reaches.
constexpr float scRoachBitesFor = 3.5f;
constexpr float scRoachStoneSpeed = 12.0f;
constexpr float scRoachStoneFrom[3] = {4.0f, 4.5f, 2.0f};

// The hovering sprite over the room's left side and the caught one the
// health slot holds.
void addSprites(ScriptImageBuilder& b)
{
    for (const char* n : {"sauActivateObj", "sauPersistent_SetIntByTag"})
    {
        b.addNative(n);
    }
    for (const char* text :
         {"Actor", "GardenSprite", "SpriteMind", "SpriteBody", QzSampleHealthSpriteRow, QzSampleSightKey})
    {
        b.addString(text);
    }
    // A class each: a class's "PostInit" serves all its objects.
    for (const auto& [cls, name, x, y] :
         {std::tuple{std::string("GardenHoverSprite"), QzSampleGardenSprite, QzSampleGardenSpriteAt[0],
                     QzSampleGardenSpriteAt[1]},
          std::tuple{std::string("GardenCaughtSprite"), QzSampleGardenCaughtSprite, 2.5f, 3.5f}})
    {
        const int spriteCls = QzAddSampleSpriteClass(b, cls, "ClSpriteObj");
        const int sprite = b.addObject(spriteCls, name, "ClSpriteObj");
        ScriptCode init;
        QzSampleHoveringSpriteInit(init, sprite, cls, "SpriteMind", "SpriteBody", x, y).ret(1, 0);
        b.addHandler(spriteCls, 0, "PostInit", init);
    }
}

// The player's "SpritePowerStart" for the whirlwind sprite makes the released
// sprite, whose "Init" sets it up and gives it to the player.
void addReleasedWhirlwind(ScriptImageBuilder& b, int playerCls, int player)
{
    for (const char* n : {"sauCreateCharacter", "sauActivateObj", "sauAttachSpriteToPlayer"})
    {
        b.addNative(n);
    }
    for (const char* text : {"WhirlBody", scWhirlwindSprite})
    {
        b.addString(text);
    }
    const std::string cls = "GardenWhirlwind";
    const int whirlCls = QzAddSampleSpriteClass(b, cls, "ClSpritePowerObj");
    const int whirl = b.addObject(whirlCls, "Whirlwind1", "", 0, true, true);
    ScriptCode init;
    QzSampleSpriteInit(init, whirl, cls, "SpriteMind", scWhirlwindSprite, "WhirlBody")
        .pushInt(whirl)
        .native("sauActivateObj", 1)
        .pushInt(player)
        .pushInt(whirl)
        .native("sauAttachSpriteToPlayer", 2)
        .ret(1, 0);
    b.addHandler(whirlCls, 0, "Init", init);
    b.addHandler(playerCls, 0, "SpritePowerStart",
                 ScriptCode()
                     .load(ScriptCode::FRAME, -4)
                     .pushInt(scWhirlwindSpriteId)
                     .compare(OP_EQ)
                     .jumpIfFalse("done")
                     .pushInt(whirl)
                     .allocator("sauCreateCharacter", 1)
                     .drop(1)
                     .label("done")
                     .ret(1, 0));
}
// A box of `lo` to `hi` on bone 0, each face wound both ways so that it
// shows from any side.
ModelWriter boxModel(const ClVector3d& lo, const ClVector3d& hi)
{
    ModelWriter model;
    ModelWriter::Piece piece;
    for (int axis = 0; axis < 3; ++axis)
    {
        for (int side = 0; side < 2; ++side)
        {
            const uint16_t first = uint16_t(piece.mVertices.size());
            for (int corner = 0; corner < 4; ++corner)
            {
                float c[3];
                c[axis] = side ? (&hi.x)[axis] : (&lo.x)[axis];
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                c[u] = corner & 1 ? (&hi.x)[u] : (&lo.x)[u];
                c[v] = corner & 2 ? (&hi.x)[v] : (&lo.x)[v];
                ModelWriter::Vertex vertex;
                vertex.mPosition = ClVector3d(c[0], c[1], c[2]);
                float n[3] = {0.0f, 0.0f, 0.0f};
                n[axis] = side ? 1.0f : -1.0f;
                vertex.mNormal = ClVector3d(n[0], n[1], n[2]);
                vertex.mU = float(corner & 1);
                vertex.mV = float(corner >> 1);
                piece.mVertices.push_back(vertex);
            }
            for (int i : {0, 1, 2, 2, 1, 3, 0, 2, 1, 2, 3, 1})
            {
                piece.mTriangles.push_back(uint16_t(first + i));
            }
        }
    }
    ModelWriter::Mesh mesh;
    mesh.mPieces.push_back(piece);
    model.mMeshes.push_back(mesh);
    return model;
}

// The cockroach's figure: a low box 0.7 by 1.1, facing -y; its walk and run
// carry the root forward (-y), its death lies still.
void addRoachFigure(WadWriter& wad, AssetMapWriter& map)
{
    const std::string name = scRoachBody;
    AnimWriter list;
    list.bone(-1, ClVector3d(0, 0, 0)).bone(0, ClVector3d(0, 0, 0.2f)).slot(AnimBin::scSlotHead, {1});
    list.segment({0, 1}).lod({0, 1}, 0.0f).bounds({-0.35f, -0.55f, 0.0f}, {0.35f, 0.55f, 0.35f});
    const std::tuple<const char*, uint16_t, float> anims[scRoachAnims] = {{"Idle", 1000, 0.0f},
                                                                          {"Walk", 1000, scRoachWalkSpeed},
                                                                          {"Run", 1000, scRoachRunSpeed},
                                                                          {"Die", scRoachDieMs, 0.0f}};
    for (const auto& [what, ms, speed] : anims)
    {
        AnimWriter::Anim anim;
        anim.mEndTime = ms;
        if (speed > 0.0f)
        {
            anim.mKeys[0] = {{}, {{0, ClVector3d(0, 0, 0)}, {ms, ClVector3d(0, -speed * float(ms) / 1000.0f, 0)}}};
        }
        anim.mCollection = name + what;
        list.addAnim(anim);
        map.addCollection(anim.mCollection, "Animation", {{"anim", anim.mCollection + "_keys"}});
        wad.add(anim.mCollection + "_keys", "Animation", AnimWriter::keyData(anim, 2), 32);
    }
    map.addCollection(name, "Character",
                      {{"anim", name + "_list"}, {"mesh", name + "_mesh"}, {"texture", name + "_skin"}});
    wad.add(name + "_list", "AnimationList", list.write(false), 32)
        .add(name + "_mesh", "Mesh", boxModel({-0.35f, -0.55f, 0.0f}, {0.35f, 0.55f, 0.35f}).write(), 32)
        .add(name + "_skin", "Image",
             ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, scRoachColour)).write(), 32);
}

// The cockroach on the room's far side, its objective by the child. Some
// seconds in, with the child in its alert range, it runs to the objective,
// which says so and stops it there; it bites the child until a stone the
// thrower lobs at it kills it.
void addCockroach(ScriptImageBuilder& b)
{
    for (const char* n : {"sauPrint", "sauDelay", "sauActivateObj", "sauFireProjectileWithMissile"})
    {
        b.addNative(n);
    }
    for (const char* text :
         {scRoachBody, "Stone", QzSampleGardenRoachReached, QzSampleGardenRoachDying, QzSampleGardenRoachGone})
    {
        b.addString(text);
    }
    const std::string cls = "GardenCockroach";
    const int roachCls = b.addClass(cls, "ClCockroachObj");
    for (const char* m :
         {"sauCockroachInit", "sauSetPosition", "sauSetSector", "sauSetAnimId", "sauSetObjective", "sauSetAlertRange"})
    {
        b.addMethod(roachCls, m);
    }
    const std::string goalClass = "GardenRoachGoal";
    const int goalCls = b.addClass(goalClass, "ClTargetObj");
    b.addMethod(goalCls, "sauSetPosition");
    const int throwerCls = b.addClass("GardenRoachThrower", "ClScriptObj");
    const int roach = b.addObject(roachCls, QzSampleGardenRoach, "ClCockroachObj");
    const int goal = b.addObject(goalCls, "RoachGoal", "ClTargetObj");
    const int thrower = b.addObject(throwerCls, "RoachThrower", "ClScriptObj");

    b.addHandler(goalCls, 0, "PostInit",
                 ScriptCode()
                     .pushInt(goal)
                     .pushFloat(QzSampleChildAt[0])
                     .pushFloat(QzSampleChildAt[1])
                     .pushFloat(0.0f)
                     .method(goalClass, "sauSetPosition", 4)
                     .ret(1, 0));
    ScriptCode init;
    init.pushInt(roach)
        .pushInt(int32_t(symbol(scRoachBody)))
        .pushInt(int32_t(symbol(scRoachBody)))
        .method(cls, "sauCockroachInit", 3);
    for (int type = 0; type < scRoachAnims; ++type)
    {
        init.pushInt(roach).pushInt(type).pushInt(type).method(cls, "sauSetAnimId", 3);
    }
    init.pushInt(roach)
        .pushFloat(QzSampleGardenRoachAt[0])
        .pushFloat(QzSampleGardenRoachAt[1])
        .pushFloat(0.0f)
        .method(cls, "sauSetPosition", 4)
        .pushInt(roach)
        .pushInt(0)
        .method(cls, "sauSetSector", 2)
        .pushInt(roach)
        .native("sauActivateObj", 1)
        // The child's coming alerts it, and an alert sets it off at once.
        .pushFloat(scRoachSetsOff)
        .latent("sauDelay", 1)
        .suspend(1)
        .pushInt(roach)
        .pushInt(goal)
        .method(cls, "sauSetObjective", 2)
        .pushInt(roach)
        .pushFloat(100.0f)
        .method(cls, "sauSetAlertRange", 2)
        .ret(1, 0);
    b.addHandler(roachCls, 0, "PostInit", init);
    b.addHandler(roachCls, 0, "Dying",
                 ScriptCode().pushInt(int32_t(symbol(QzSampleGardenRoachDying))).native("sauPrint", 1).ret(1, 0));
    b.addHandler(roachCls, 0, "Death",
                 ScriptCode().pushInt(int32_t(symbol(QzSampleGardenRoachGone))).native("sauPrint", 1).ret(1, 0));

    ScriptCode reached;
    reached.pushInt(int32_t(symbol(QzSampleGardenRoachReached)))
        .native("sauPrint", 1)
        .pushInt(roach)
        .pushInt(0)
        .method(cls, "sauSetObjective", 2)
        .pushFloat(scRoachBitesFor)
        .latent("sauDelay", 1)
        .suspend(1)
        .pushInt(thrower)
        .pushInt(QzSampleStoneType)
        .pushInt(int32_t(symbol("Stone")))
        .pushInt(int32_t(symbol("Stone")))
        .pushInt(roach);
    for (float v : scRoachStoneFrom)
    {
        reached.pushFloat(v);
    }
    // No turn, the record's range, the thrower's side, no decal.
    reached.pushFloat(0.0f).pushFloat(0.0f).pushFloat(0.0f).pushFloat(scRoachStoneSpeed).pushFloat(-1.0f);
    reached.pushInt(-1).pushInt(0).pushInt(0).pushFloat(0.0f).pushFloat(0.0f).pushFloat(0.0f);
    reached.native("sauFireProjectileWithMissile", 19).drop(1).ret(2, 0);
    b.addHandler(goalCls, 0, "Reached", reached);
}
} // namespace

int QzAddSampleSpriteClass(ScriptImageBuilder& b, const std::string& cls, const std::string& native)
{
    const int spriteCls = b.addClass(cls, native);
    for (const char* m : {"sauCharacterInit", "sauInitTypeFromRecord", "sauInitSubObj", "sauSetSector",
                          "sauSetPosition", "sauSpriteSetSubObjPosition"})
    {
        b.addMethod(spriteCls, m);
    }
    return spriteCls;
}

ScriptCode& QzSampleSpriteInit(ScriptCode& code, int object, const std::string& cls, const char* mind, const char* row,
                               const char* body, int sector)
{
    // The room first: the visible body takes the sprite's room as it is made,
    // and moving the sprite later leaves its body behind.
    return code.pushInt(object)
        .pushInt(int32_t(symbol("Actor")))
        .pushInt(int32_t(symbol(mind)))
        .pushInt(int32_t(symbol("GardenSprite")))
        .method(cls, "sauCharacterInit", 4)
        .pushInt(object)
        .pushInt(int32_t(symbol(row)))
        .method(cls, "sauInitTypeFromRecord", 2)
        .pushInt(object)
        .pushInt(sector)
        .method(cls, "sauSetSector", 2)
        .pushInt(object)
        .pushInt(int32_t(symbol("Actor")))
        .pushInt(int32_t(symbol(body)))
        .method(cls, "sauInitSubObj", 3);
}

ScriptCode& QzSampleHoveringSpriteInit(ScriptCode& code, int object, const std::string& cls, const char* mind,
                                       const char* body, float x, float y, int sector, bool activate)
{
    // The child sees sprites.
    code.pushInt(int32_t(symbol(QzSampleSightKey))).pushInt(scSeesAll).native("sauPersistent_SetIntByTag", 2);
    QzSampleSpriteInit(code, object, cls, mind, QzSampleHealthSpriteRow, body, sector)
        .pushInt(object)
        .pushFloat(x)
        .pushFloat(y)
        .pushFloat(0.0f)
        .method(cls, "sauSetPosition", 4)
        .pushInt(object)
        .pushFloat(x)
        .pushFloat(y)
        .pushFloat(1.5f)
        .method(cls, "sauSpriteSetSubObjPosition", 4);
    return activate ? code.pushInt(object).native("sauActivateObj", 1) : code;
}

void QzAddSampleSpriteBodies(WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants,
                             const std::string& sprite, uint32_t rgba)
{
    StateMachineWriter mind;
    mind.addState("Idle", constants.id(ClAiConstants::eBehaviorTypes, "BEHAVIOR_LOITER"), {});
    StateMachineWriter idle;
    idle.addState("Idle", constants.id(ClAiConstants::eActionTypes, "ACTION_PLAY_ANIM"), {},
                  StateMachineWriter::Aux().integer(0).boolean(true).real(1.0f));
    wad.add(sprite + "Smt", "BehaviorStateMachine", mind.write(), 32)
        .add(sprite + "Idle", "ActionStateMachine", idle.write(), 32);
    QzAddCharacterFigure(wad, map, sprite + "Body", rgba);
    map.addCollection(
        sprite + "Mind", "Character",
        {{"anim", sprite + "Body_list"}, {"ai_smt", sprite + "Smt"}, {"BEHAVIOR_LOITER", sprite + "Idle"}});
}

std::vector<uint8_t> QzSampleSpriteTable()
{
    DbWriter db;
    for (const auto& [id, name, power, motion] :
         {std::tuple{scHealthSpriteId, QzSampleHealthSpriteRow, scHealthPower, "GardenHover"},
          std::tuple{scWhirlwindSpriteId, scWhirlwindSprite, scWhirlwindPower, "GardenWhirl"}})
    {
        db.row()
            .setInt("ID", id)
            .setString("NAME", name)
            .setInt("POWER_ID", power)
            .setInt("NUM_IN_ENTIRE_GAME", 2)
            .setInt("NUM_FOR_MAX_POWERUP", 3)
            // Its body shows at every distance.
            .setFloat("MODEL_MIN_DIST", -10.0f)
            .setFloat("MODEL_MAX_DIST", 1000.0f);
        for (const char* column : {"LEISURELY_MOTION_TYPE", "AGGRESSIVE_MOTION_TYPE", "FLY_AWAY_MOTION_TYPE",
                                   "ACTIVATED_MOTION_TYPE", "CONFINED_MOTION_TYPE"})
        {
            db.setString(column, motion);
        }
    }
    return db.write();
}

std::vector<uint8_t> QzSampleSpriteMotionTable()
{
    // Round its place within 2 units, 1 to 2 units up; the whirlwind faster.
    SpriteMotionRow hover;
    hover.mId = 1;
    hover.mName = "GardenHover";
    hover.mMinDeltaTheta = 0.2f;
    hover.mMaxDeltaTheta = 1.0f;
    hover.mMaxSpeed = 3.0f;
    hover.mMinZOffset = 1.0f;
    hover.mMaxZOffset = 2.0f;
    SpriteMotionRow whirl = hover;
    whirl.mId = 2;
    whirl.mName = "GardenWhirl";
    whirl.mMaxSpeed = 6.0f;
    whirl.mMaxDeltaTheta = 2.0f;
    return writeSpriteMotionRows({hover, whirl});
}

std::vector<uint8_t> QzSampleSpritePowerTable()
{
    SpritePowerRow health;
    health.mId = scHealthPower;
    SpritePowerRow whirl;
    whirl.mId = scWhirlwindPower;
    whirl.mWhirlTargetingAngle = 0.5f;
    whirl.mWhirlTargetingRange = 20.0f;
    whirl.mWhirlUntargetedRange = 10.0f;
    return writeSpritePowerRows({health, whirl});
}

void QzAddSampleGardenEnemies(DbWriter& db)
{
    EnemyRow sprite;
    sprite.mName = "GardenSprite";
    sprite.mFaction = 3;
    sprite.mDoNotAdjustAlphaForCamera = true;
    sprite.addTo(db);
}

AttackRow QzSampleGardenKnockback()
{
    return whirlwindKnockbackRow(scKnockbackId, scKnockbackDamage, 4.0f);
}

AttackRow QzSampleGardenCockroachBite()
{
    return cockroachBiteRow(scCockroachBiteId, QzSampleGardenRoachBite, "1");
}

std::vector<int> QzSampleSpriteIds()
{
    return {scHealthSpriteId, scWhirlwindSpriteId};
}

std::vector<std::pair<std::string, uint32_t>> QzSampleSpriteSeeds()
{
    const std::string slots = "/Player/SpriteInventory/Player0/";
    return {{slots + "Slot0/type", scHealthSpriteId},
            {slots + "Slot0/id", symbol((std::string("Garden") + QzSampleGardenCaughtSprite).c_str())},
            {slots + "Slot1/type", scWhirlwindSpriteId},
            {slots + "Slot1/id", symbol("GardenWhirlwindSprite")},
            {slots + "SelectedSlot", 0}};
}

std::vector<uint8_t> QzSampleGardenWad()
{
    ScriptImageBuilder b;
    // Beyond the child, facing it (-y), as in the story level; once the
    // whirlwind's burst has killed it, it says so and leaves.
    const int swordsmanCls = QzAddSampleSwordsman(b, "GardenSwordsman", "Swordsman1", "Sword2", QzSampleChildAt[0],
                                                  QzSampleChildAt[1] + 1.5f, 0.0f);
    for (const char* n : {"sauPrint", "sauDeactivateObj"})
    {
        b.addNative(n);
    }
    b.addString(QzSampleGardenGoblinDying);
    ScriptCode dying;
    dying.pushInt(int32_t(symbol(QzSampleGardenGoblinDying))).native("sauPrint", 1);
    b.addHandler(swordsmanCls, 0, "Dying", QzSampleOpenWayOn(dying).pushThis().native("sauDeactivateObj", 1).ret(1, 0));
    // In the first room, facing its far wall and the goblin before it.
    const int player = QzAddSampleChildScript(b, 0, QzSampleChildAt[0], QzSampleChildAt[1], 3.1415927f);
    QzAddSampleLevelSound(b, "Garden");
    addSprites(b);
    addReleasedWhirlwind(b, b.findClass("SamplePlayer"), player);
    addCockroach(b);
    QzAddSampleWayOnTo(b, "Garden", QzSampleGardenWayOnAt[0], QzSampleGardenWayOnAt[1], 1.0f);
    return QzSampleLevelWad("Garden", b.build(),
                            [](WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants)
                            {
                                // The rooms' navigation, as the story level's.
                                map.addCollection("Level", "Level", {{"nav", "GardenNav"}});
                                wad.add("GardenNav", "NavMesh", NavMeshWriter::sampleLevel().write(), 32);
                                QzAddSampleSwordsmanFigure(wad, map, constants);
                                QzAddSampleSword(wad, map);
                                // The hovering sprites' bodies and their one mind, then the
                                // whirlwind's body.
                                QzAddSampleSpriteBodies(wad, map, constants, "Sprite", scSpriteColour);
                                QzAddCharacterFigure(wad, map, "WhirlBody", scWhirlColour);
                                addRoachFigure(wad, map);
                                QzAddSampleStone(wad, map);
                            });
}

std::vector<uint8_t> QzSampleGardenWorld()
{
    return QzWriteSampleWorld();
}
