/*
 * Builds the bytes of small test characters: skeleton, looping animation, square mesh and
 * one-colour skin, and the enemy row that goes with them. The local function figure makes the
 * common parts in a Figure; the public functions vary it and pass it to addFigure, which names the
 * assets, lists them in an asset map and stores them in a wad. The asset names in the map and the
 * wad, and the animation in both the list and the key data, have to agree. EnemyRow::addTo stands
 * apart and only fills a DbWriter.
 */
#include "support/CharacterWriter.h"
#include <algorithm>

#include "QzMath/ClQuaternion.h"
#include "support/AnimWriter.h"
#include "support/DbWriter.h"
#include "support/ImageWriter.h"
#include "support/ModelWriter.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

// Starts a row and writes the first twenty columns whatever they hold; the later ones go in only
// when they differ from a default EnemyRow. DbWriter adds columns to its last row, so no other row
// may be started before this returns.
void EnemyRow::addTo(DbWriter& db) const
{
    db.row()
        .setString("NAME", mName)
        .setInt("FACTION_ID", mFaction)
        .setInt("MAX_HP", mMaxHitPoints)
        .setFloat("SEPARATION_COLLISION_RADIUS_XY", mSeparationRadiusXY)
        .setFloat("MOVEMENT_COLLISION_RADIUS_XY", mMovementRadiusXY)
        .setFloat("MOVEMENT_COLLISION_RADIUS_Z", mMovementRadiusZ)
        .setFloat("WEAPON_COLLISION_RADIUS_XY", mWeaponRadiusXY)
        .setFloat("WEAPON_COLLISION_RADIUS_Z", mWeaponRadiusZ)
        .setInt("FLIGHT", mFlight)
        .setInt("SOUND_ID", mSoundId)
        .set("SELF_ILLUM", DbWriter::Value::boolean(mSelfIllum))
        .setInt("HEALTH_REGEN_RATE", mHealthRegenRate)
        .setInt("WATER_SLOSH_BANK_ID", mWaterSloshBank)
        .setInt("WATER_SLOSH_CUE_ID", mWaterSloshCue)
        .setInt("MUSIC_THREAT_LEVEL", mMusicThreatLevel)
        .setInt("WATER_SLOSH_PFX_ID", mWaterSloshPfx)
        .setInt("BREATH_PARTICLE_ID", mBreathParticle)
        .setFloat("BREATH_FREQUENCY", mBreathFrequency)
        .set("DO_NOT_ADJUST_ALPHA_FOR_CAMERA", DbWriter::Value::boolean(mDoNotAdjustAlphaForCamera))
        .set("AFFECTED_BY_SIGHT_MODE", DbWriter::Value::boolean(mAffectedBySightMode));
    const EnemyRow plain;
    // Exact comparison is enough here because an untouched field holds the very same float as the
    // default. A turn rate set to 300 by hand therefore also leaves its column out.
    const auto real = [&db](const char* column, float value, float byDefault)
    {
        if (value != byDefault)
        {
            db.setFloat(column, value);
        }
    };
    real("TURN_RATE", mTurnRate, plain.mTurnRate);
    real("NAV_TURN_RATE", mNavTurnRate, plain.mNavTurnRate);
    static const char* const scLevels[5] = {"BLOCKA_MAX_LEVEL", "BLOCKB_MAX_LEVEL", "BLOCKC_MAX_LEVEL",
                                            "BLOCKD_MAX_LEVEL", "BLOCKE_MAX_LEVEL"};
    static const char* const scTimes[5] = {"BLOCKA_MIN_TIME", "BLOCKB_MIN_TIME", "BLOCKC_MIN_TIME", "BLOCKD_MIN_TIME",
                                           "BLOCKE_MIN_TIME"};
    // Levels are integers and need setInt, so they can't go through the float helper. With
    // mBlockLevelMax[0] at 3 and the rest untouched, the loop adds BLOCKA_MAX_LEVEL alone.
    for (int i = 0; i < 5; ++i)
    {
        if (mBlockLevelMax[i] != plain.mBlockLevelMax[i])
        {
            db.setInt(scLevels[i], mBlockLevelMax[i]);
        }
        real(scTimes[i], mBlockTimeMin[i], plain.mBlockTimeMin[i]);
    }
    real("BLOCK_TIMEOUT", mBlockTimeout, plain.mBlockTimeout);
    real("KILL_MOVE_THRESH_DIST", mKillMoveThreshDist, plain.mKillMoveThreshDist);
    real("KILL_MOVE_STAB_DIST", mKillMoveStabDist, plain.mKillMoveStabDist);
    real("KILL_MOVE_STAB_TIME", mKillMoveStabTime, plain.mKillMoveStabTime);
    real("KILL_MOVE_VICTIM_DIST_ADJ_X", mKillMoveVictimDistAdjX, plain.mKillMoveVictimDistAdjX);
    real("KILL_MOVE_VICTIM_DIST_ADJ_Y", mKillMoveVictimDistAdjY, plain.mKillMoveVictimDistAdjY);
    if (mVoiceLogicId != plain.mVoiceLogicId)
    {
        db.setInt("VOICE_LOGIC_ID", mVoiceLogicId);
    }
}

namespace
{
// The parts of one character before they are named and packed. mIdle is kept beside mList because
// its key data is written as a separate asset, while the list holds the animation's entry.
struct Figure
{
    AnimWriter mList;
    AnimWriter::Anim mIdle;
    ModelWriter mModel;
    std::vector<uint8_t> mSkin;
    // Number of bones the key data is written for; whoever adds a bone to mList has to raise it
    // too.
    uint32_t mBones = 2;
};

// `walk`, when given, moves the root over the animation: its end time and distance along -y.
// `handSlot`, when given, adds a hand bone (bone 2) in that slot.
Figure figure(const std::string& name, uint32_t rgba, const std::pair<uint16_t, float>* walk = nullptr,
              const uint32_t* handSlot = nullptr)
{
    Figure f;
    // Bones are numbered in the order they are added: the root, with parent -1, is 0 and the head,
    // a unit above it, is 1.
    f.mList.bone(-1, ClVector3d(0, 0, 0)).bone(0, ClVector3d(0, 0, 1)).slot(AnimBin::scSlotHead, {1});
    std::vector<uint32_t> bones = {0, 1};
    if (handSlot)
    {
        // In front of the body at shoulder height.
        f.mList.bone(0, ClVector3d(0, -0.3f, 1.2f)).slot(*handSlot, {2});
        // The hand must be in this list before the segment and its lod are made from it below.
        bones.push_back(2);
        f.mBones = 3;
    }
    f.mList.segment(bones)
        .lod(bones, 0.0f)
        .box(1)             // a unit collision box on the head bone
        .simulation({3, 0}) // one strand, started only when a script asks
        .bounds({-1, -1, 0}, {1, 1, 2});
    f.mIdle.mEndTime = 1000;
    ClQuaternion nod;
    nod.set(0.1f, ClVector3d(1, 0, 0));
    // Each bone's keys are a list of rotations and a list of translations. The head tips 0.1
    // radians by 500 ms and is back at identity by 1000, so the loop joins without a jump.
    f.mIdle.mKeys[1] = {{{0, ClQuaternion::scmIdentity}, {500, nod}, {1000, ClQuaternion::scmIdentity}}, {}};
    if (walk)
    {
        f.mIdle.mEndTime = walk->first;
        // Moves bone 0 in a straight line: 2000 ms and distance 3 give keys at 0 and at (0, -3, 0)
        // on 2000.
        f.mIdle.mKeys[0] = {{}, {{0, ClVector3d(0, 0, 0)}, {walk->first, ClVector3d(0, -walk->second, 0)}}};
    }
    // Has to be the collection name that addFigure puts in the asset map.
    f.mIdle.mCollection = name + "Idle";
    f.mList.addAnim(f.mIdle);
    f.mModel = ModelWriter::square();
    // Lifted to stand on the character's position.
    for (ModelWriter::Vertex& v : f.mModel.mMeshes[0].mPieces[0].mVertices)
    {
        v.mPosition.z += 1.0f;
    }
    f.mSkin = ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, rgba)).write();
    return f;
}
} // namespace

namespace
{
// Registers two collections and stores the four assets they refer to. For "Goblin" these are
// Goblin_idle in the collection GoblinIdle, and Goblin_list, Goblin_mesh and Goblin_skin in
// Goblin. The extra items are only named in the map; the caller adds their assets to the wad.
void addFigure(WadWriter& wad, AssetMapWriter& map, const std::string& name, const Figure& f,
               const std::vector<std::pair<std::string, std::string>>& extra)
{
    map.addCollection(name + "Idle", "Animation", {{"anim", name + "_idle"}});
    AssetMapWriter::Items items = {{"anim", name + "_list"}, {"mesh", name + "_mesh"}, {"texture", name + "_skin"}};
    items.insert(items.end(), extra.begin(), extra.end());
    map.addCollection(name, "Character", items);
    // The list is written without its key data, which is the separate _idle asset here;
    // characterFigureFiles passes true to have it inline.
    wad.add(name + "_idle", "Animation", AnimWriter::keyData(f.mIdle, f.mBones), 32)
        .add(name + "_list", "AnimationList", f.mList.write(false), 32)
        .add(name + "_mesh", "Mesh", f.mModel.write(), 32)
        .add(name + "_skin", "Image", f.mSkin, 32);
}
} // namespace

void QzAddCharacterFigure(WadWriter& wad, AssetMapWriter& map, const std::string& name, uint32_t rgba,
                          const std::vector<std::pair<std::string, std::string>>& extra)
{
    addFigure(wad, map, name, figure(name, rgba), extra);
}

void QzAddWalkingCharacterFigure(WadWriter& wad, AssetMapWriter& map, const std::string& name, uint32_t rgba,
                                 uint16_t milliseconds, float distance,
                                 const std::vector<std::pair<std::string, std::string>>& extra)
{
    const std::pair<uint16_t, float> walk(milliseconds, distance);
    addFigure(wad, map, name, figure(name, rgba, &walk), extra);
}

void QzAddSwingingCharacterFigure(WadWriter& wad, AssetMapWriter& map, const std::string& name, uint32_t rgba,
                                  const FigureSwing& swing,
                                  const std::vector<std::pair<std::string, std::string>>& extra)
{
    // No walk is given, so the root has no keys and the figure swings on the spot.
    Figure f = figure(name, rgba, nullptr, &swing.mHandSlot);
    for (ModelWriter::Vertex& v : f.mModel.mMeshes[0].mPieces[0].mVertices)
    {
        // The square is 2 wide, so a width of 1 halves each x and a width of 2 leaves it alone.
        v.mPosition.x *= swing.mWidth / 2.0f;
    }
    f.mIdle.mEndTime = swing.mEndMs;
    // The weapon's z axis turned forward, then swung about the up axis.
    ClQuaternion forward;
    forward.set(-1.5707964f, ClVector3d(1, 0, 0));
    // Gives the hand's rotation at an angle from straight ahead. Turning it forward first keeps
    // the swing level about the up axis; the other order would give a different path.
    const auto held = [&forward](float degrees)
    {
        ClQuaternion about;
        about.set(degrees * 0.017453292f, ClVector3d(0, 0, 1));
        // The product about x forward: the forward turn first.
        const float* a = about.maQuaternion;
        const float* b = forward.maQuaternion;
        ClQuaternion q;
        q.maQuaternion[0] = a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1];
        q.maQuaternion[1] = a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0];
        q.maQuaternion[2] = a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3];
        q.maQuaternion[3] = a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2];
        return q;
    };
    // With the defaults the hand goes from +60 to -60 degrees in 500 ms and takes the remaining
    // 1000 ms to return, ending where it began so that the loop is smooth.
    f.mIdle.mKeys[2] = {
        {{0, held(swing.mDegrees)}, {swing.mStrokeMs, held(-swing.mDegrees)}, {swing.mEndMs, held(swing.mDegrees)}},
        {}};
    // Both sweep triggers name bone 2, the hand that figure adds for a hand slot; the event below
    // names the root instead.
    f.mIdle.mTriggers = {{swing.mOnMs, 2, swing.mOnKind, true, TriggerParamWriter::oneInt(swing.mAttackSlot)},
                         {swing.mOffMs, 2, swing.mOffKind, false}};
    if (!swing.mEvent.empty())
    {
        f.mIdle.mTriggers.push_back(
            {swing.mEventMs, 0, swing.mEventKind, true, TriggerParamWriter::eventName(swing.mEvent)});
    }
    // The list took its entry before the keys, end time and triggers above were set, so it must be
    // replaced or it would disagree with the key data.
    f.mList.anim(0) = f.mIdle;
    addFigure(wad, map, name, f, extra);
}

namespace
{
// Packs a finished figure with no extra items. The map is serialised only after addFigure has
// filled it.
std::vector<uint8_t> figureWad(const std::string& name, const Figure& f)
{
    WadWriter wad;
    AssetMapWriter map;
    addFigure(wad, map, name, f, {});
    return wad.add(name + "_map", "AssetMap", map.write()).writeInline();
}
} // namespace

// Limits head tracking to 45 degrees either way on three axes; the rest of the figure is the plain
// one.
std::vector<uint8_t> lookingCharacterFigureWad(const std::string& name, uint32_t rgba, const ClVector3d& facing)
{
    Figure f = figure(name, rgba);
    const float lowest[3] = {-45.0f, -45.0f, -45.0f};
    const float highest[3] = {45.0f, 45.0f, 45.0f};
    f.mList.headTracking(lowest, highest, 1.0f, facing, ClVector3d(0, 0, 1));
    return figureWad(name, f);
}

std::vector<uint8_t> characterFigureWad(const std::string& name, uint32_t rgba)
{
    WadWriter wad;
    AssetMapWriter map;
    QzAddCharacterFigure(wad, map, name, rgba);
    return wad.add(name + "_map", "AssetMap", map.write()).writeInline();
}

// For 3 boxes the loop adds bones 2 and 3, each the child of the bone before it, which makes 4
// bones in all. Zero boxes still leaves the head's own box, hence the minimum of 2 bones.
std::vector<uint8_t> boxedCharacterFigureWad(const std::string& name, uint32_t rgba, uint32_t boxes)
{
    Figure f = figure(name, rgba);
    // The head bone carries the first box; each further bone rises a unit and carries one more.
    for (uint32_t i = 1; i < boxes; ++i)
    {
        f.mList.bone(int(i), ClVector3d(0, 0, 1)).box(i + 1);
    }
    f.mBones = std::max<uint32_t>(2, boxes + 1);
    return figureWad(name, f);
}

std::vector<uint8_t> groundedCharacterFigureWad(const std::string& name, uint32_t rgba,
                                                const std::vector<int16_t>& groundPfx)
{
    Figure f = figure(name, rgba);
    f.mList.groundPfx(groundPfx);
    return figureWad(name, f);
}

// Needs no wad or asset map, as each file is found by its name.
std::vector<std::pair<std::string, std::vector<uint8_t>>> characterFigureFiles(const std::string& name, uint32_t rgba)
{
    const Figure f = figure(name, rgba);
    return {{name + ".wia", f.mList.write(true)}, {name + ".wig", f.mModel.write()}, {name + ".wbi", f.mSkin}};
}
