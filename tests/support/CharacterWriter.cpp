#include "support/CharacterWriter.h"

#include "QzMath/ClQuaternion.h"
#include "support/AnimWriter.h"
#include "support/DbWriter.h"
#include "support/ImageWriter.h"
#include "support/ModelWriter.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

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
        .setInt("WATER_SLOSH_CUE_ID", mWaterSloshCue);
}

std::vector<FigureFile> characterFigureFiles(const std::string& name, uint32_t rgba)
{
    AnimWriter anim;
    anim.bone(-1, ClVector3d(0, 0, 0))
        .bone(0, ClVector3d(0, 0, 1))
        .slot(AnimBin::scSlotHead, {1})
        .segment({0, 1})
        .lod({0, 1}, 0.0f)
        .bounds({-1, -1, -1}, {1, 1, 1});
    AnimWriter::Anim idle;
    idle.mEndTime = 1000;
    ClQuaternion nod;
    nod.set(0.1f, ClVector3d(1, 0, 0));
    idle.mKeys[1] = {{{0, ClQuaternion::scmIdentity}, {500, nod}, {1000, ClQuaternion::scmIdentity}}, {}};
    idle.mCollection = name + "Idle";
    anim.addAnim(idle);
    AssetMapWriter map;
    map.addCollection(name + "Idle", "Animation", {{"anim", name + "_idle"}});
    map.addCollection(name, "Character", {{"anim", name + "_list"}, {"mesh", name + "_mesh"}, {"texture", name + "_skin"}});
    return {
        {name + "_idle", "Animation", AnimWriter::keyData(idle, 2)},
        {name + "_list", "AnimationList", anim.write(false)},
        {name + "_mesh", "Mesh", ModelWriter::square().write()},
        {name + "_skin", "Image", ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, rgba)).write()},
        {name + "_map", "AssetMap", map.write()},
    };
}

std::vector<uint8_t> characterFigureWad(const std::string& name, uint32_t rgba)
{
    WadWriter wad;
    for (const FigureFile& file : characterFigureFiles(name, rgba))
    {
        wad.add(file.mName, file.mType, file.mBytes, file.mType == "AssetMap" ? 16 : 32);
    }
    return wad.writeInline();
}
