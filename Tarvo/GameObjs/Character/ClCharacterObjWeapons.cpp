// The character's weapon slots and the script method that fills them.
#include <algorithm>
#include <new>

#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/GameObjs/Character/ClArmorPieceObj.h"
#include "Tarvo/GameObjs/Character/ClHeldProjectileObj.h"
#include "Tarvo/GameObjs/Character/ClMountedOperatorObj.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

// Fills the character's weapon slots and its fixed-size lists of armour pieces, held projectiles
// and mounted operators. Script methods read their parameters in order and pass them to a plain
// method that does the work. A weapon from script goes through offerWeapon, which may refuse it,
// then setWeapon, which stores it and has the weapon flags worked out again. Attachments share one
// helper that allocates, stores and counts an entry, so the entries below a count are filled from
// the front.
void ClCharacterObj::setWeapon(int slot, ClWeaponObj* weapon, int boneId)
{
    if (slot < 0 || slot >= scWeaponCount)
    {
        ClDevConsole::printf("ClCharacterObj: {yWARNING}: weapon slot %d is not 0 to %d; %s keeps its weapons\n", slot,
                             scWeaponCount - 1, mpObjName ? mpObjName : "(null)");
        return;
    }
    // Null is a valid weapon here and empties the slot.
    mpWeapon[slot] = weapon;
    if (weapon)
    {
        // A weapon given to an inactive character is made inactive too, before it is held.
        if (!isActive())
        {
            weapon->deactivate();
        }
        weapon->setSectorIndex(mSectorIndex);
        weapon->hold(this, boneId);
    }
    // This comes last because the flags depend on the state of each weapon, which hold may have to
    // settle first. It also runs for null, so an emptied slot loses its flag.
    refreshWeapons();
}

// The first flag set wins, in the order melee, ranged, net: a record marked both melee and ranged
// counts as melee. No weapon or no record gives WEAPON_KIND_NONE.
ClCharacterObj::eWeaponKind ClCharacterObj::getWeaponKind(const ClWeaponObj* weapon)
{
    const ClWeaponRecord* record = weapon ? weapon->getRecord() : nullptr;
    if (!record)
    {
        return WEAPON_KIND_NONE;
    }
    return record->mIsMeleeWeapon    ? WEAPON_KIND_MELEE
           : record->mIsRangedWeapon ? WEAPON_KIND_RANGED
           : record->mIsNetWeapon    ? WEAPON_KIND_NET
                                     : WEAPON_KIND_NONE;
}

// Starts from false each time, so a flag stays set only while some weapon in a slot still backs
// it. Weapons that are in a slot but not HELD do not count.
void ClCharacterObj::refreshWeapons()
{
    mHasMeleeWeapon = false;
    mHasRangedWeapon = false;
    mHasButterFlyNet = false;
    for (const ClWeaponObj* weapon : mpWeapon)
    {
        if (!weapon || weapon->getState() != ClWeaponObj::HELD)
        {
            continue;
        }
        switch (getWeaponKind(weapon))
        {
        case WEAPON_KIND_MELEE:
            mHasMeleeWeapon = true;
            break;
        case WEAPON_KIND_RANGED:
            mHasRangedWeapon = true;
            break;
        case WEAPON_KIND_NET:
            mHasButterFlyNet = true;
            break;
        default:
            break;
        }
    }
}

// The sum is capped at the maximum: 80 plus 30 with a maximum of 100 gives 100. A living character
// returns true even when already full; a dead one is left unchanged.
bool ClCharacterObj::giveHealth(const ClAttributeObj*, int health)
{
    if (!isAlive())
    {
        return false;
    }
    mCharacterStats.mHP = std::min(mCharacterStats.mHP + health, mCharacterStats.mMaxHP);
    return true;
}

// The reads follow the order of the script's arguments and must not be swapped. The script is not
// told whether the weapon was taken.
void ClCharacterObj::sauSetWeapon()
{
    int slot = 0;
    ClScriptObj* object = nullptr;
    int boneId = 0;
    ClScript::getParam(slot);
    ClScript::getParam(object);
    ClScript::getParam(boneId);
    offerWeapon(slot, object, boneId);
}

// Returns true only when the weapon ends up in a slot. The kind test has to precede the
// static_cast, which checks nothing itself.
bool ClCharacterObj::offerWeapon(int slot, ClScriptObj* object, int boneId)
{
    if (!object || !object->isKindOf(&ClWeaponObj::msRTTI))
    {
        return false;
    }
    auto* weapon = static_cast<ClWeaponObj*>(object);
    if (slot >= 0 && slot < scWeaponCount && mpWeapon[slot])
    {
        // A weapon without a record is never the stronger one.
        const ClWeaponRecord* now = mpWeapon[slot]->getRecord();
        const ClWeaponRecord* next = weapon->getRecord();
        // An occupied slot changes hands only for a strictly larger multiplier: 2.0 replaces 1.5,
        // but another 1.5 is refused. The negated comparison also refuses a value that is not a
        // number. A present weapon without a record yields to one that has a record.
        if (!next || (now && !(next->mDamageMultiplier > now->mDamageMultiplier)))
        {
            return false;
        }
    }
    setWeapon(slot, weapon, boneId); // a slot outside 0-5 is refused there
    // The slot is tested again because setWeapon returns nothing, and the caller must see false
    // for a slot it refused.
    return slot >= 0 && slot < scWeaponCount;
}

// Attachments.

namespace
{
// In the current memory (a created character's own block), 16-byte aligned.
template <typename T> T* makeAttachment()
{
    void* memory = ClMemory::allocate(sizeof(T), 16);
    return memory ? new (memory) T() : nullptr;
}

// The next free entry of the character's list, made and counted; null when
// the list is full or memory is refused (with a line).
template <typename T, int N> T* addAttachment(T* (&entries)[N], int& count, const char* what)
{
    // A full list is tested before any memory is taken and, unlike failed memory, gives no line.
    if (count >= N)
    {
        return nullptr;
    }
    T* made = makeAttachment<T>();
    if (!made)
    {
        ClDevConsole::printf("ClCharacterObj: {rERROR}: no memory for %s\n", what);
        return nullptr;
    }
    // The count grows only after an object was made, so a failure leaves no gap in the list.
    entries[count++] = made;
    return made;
}
} // namespace

// dropArmor draws through this pointer, so the source of random numbers can be exchanged without
// touching that method.
int (*ClCharacterObj::smpArmorRandom)() = &QzRand;

void ClCharacterObj::addArmorPiece(const char* containerName, int boneId, int type, const ClVector3d& vRelPos,
                                   const ClVector3d& vRelRot, int bankId, int cueId)
{
    // A full list returns quietly, even when the type is bad as well.
    if (mNumArmorPieces >= scMaxArmorPieces)
    {
        return;
    }
    // The type indexes the knock-off rules.
    if (type < AT_ANY || type > AT_SHIELD)
    {
        ClDevConsole::printf("ClCharacterObj: {yWARNING}: armour type %d is not 0 to %d; not added\n", type,
                             int(AT_SHIELD));
        return;
    }
    if (ClArmorPieceObj* piece = addAttachment(mapArmorPieces, mNumArmorPieces, "an armour piece"))
    {
        piece->initialize(this, containerName, boneId, static_cast<ARMOR_TYPE>(type), vRelPos, vRelRot, bankId,
                          cueId);
    }
}

// Gathers the worn pieces this attack can knock off, then drops one of them at random. One call
// drops one piece at most, and the result tells whether it did.
bool ClCharacterObj::dropArmor(int attackMask)
{
    ClArmorPieceObj* candidates[scMaxArmorPieces];
    int count = 0;
    for (int i = 0; i < mNumArmorPieces; ++i)
    {
        ClArmorPieceObj* piece = mapArmorPieces[i];
        if (!piece || piece->mState != ClArmorPieceObj::WORN)
        {
            continue;
        }
        bool knocked = false;
        // The masks nest, so higher types need stronger bits. Bit 0x20000 frees only AT_PLUS_1,
        // 0x40000 also AT_PLUS_2, and 0x80000 all three. AT_ANY falls to any attack, while types
        // without a case here never fall.
        switch (piece->mType)
        {
        case AT_ANY:
            knocked = true;
            break;
        case AT_PLUS_1:
            knocked = (attackMask & 0xE0000) != 0;
            break;
        case AT_PLUS_2:
            knocked = (attackMask & 0xC0000) != 0;
            break;
        case AT_PLUS_3:
            knocked = (attackMask & 0x80000) != 0;
            break;
        default:
            break;
        }
        if (knocked)
        {
            candidates[count++] = piece;
        }
    }
    if (count == 0)
    {
        return false;
    }
    // A negative draw would index before the candidates.
    const int draw = smpArmorRandom();
    // A draw of -7 with three candidates becomes 7 and picks index 1.
    candidates[(draw < 0 ? -draw : draw) % count]->drop();
    return true;
}

// Counts a piece only if it is visible, worn and not AT_INVUL. dropArmor does not ask for
// visibility, so the two can disagree about a hidden piece.
bool ClCharacterObj::hasAnyArmor() const
{
    for (int i = 0; i < mNumArmorPieces; ++i)
    {
        const ClArmorPieceObj* piece = mapArmorPieces[i];
        if (piece && piece->mbVisible && piece->mState == ClArmorPieceObj::WORN && piece->mType != AT_INVUL)
        {
            return true;
        }
    }
    return false;
}

// The first argument is ignored. A null container becomes SYMBOL_NULL, and a full list or failed
// memory leaves the character as it was.
void ClCharacterObj::addHeldProjectile(const char*, const char* containerId, int pfxId, int boneId,
                                       const ClVector3d& relPos, const ClVector3d& relRot)
{
    ClHeldProjectileObj* held = addAttachment(mapHeldProjectiles, mNumHeldProjectiles, "a held projectile");
    if (!held)
    {
        return;
    }
    held->initialize(containerId ? QzMakeSymbol(containerId) : SYMBOL_NULL, boneId);
    held->mPfxID = pfxId;
    held->mRelRot = relRot;
    held->mRelPos = relPos;
    held->setNameWithAlloc("heldProjectile");
}

void ClCharacterObj::holdProjectiles(bool hold, int index)
{
    if (index >= mNumHeldProjectiles)
    {
        return;
    }
    // A negative index means the whole list. Otherwise the range covers one entry: index 2 gives
    // first 2 and end 3.
    const int first = index < 0 ? 0 : index;
    const int end = index < 0 ? mNumHeldProjectiles : index + 1;
    for (int i = first; i < end; ++i)
    {
        if (hold)
        {
            mapHeldProjectiles[i]->hold(this);
        }
        else
        {
            mapHeldProjectiles[i]->hide();
        }
    }
}

// One held entry is enough; an empty list gives false.
bool ClCharacterObj::isHoldingProjectile() const
{
    for (int i = 0; i < mNumHeldProjectiles; ++i)
    {
        if (mapHeldProjectiles[i]->mbHeld)
        {
            return true;
        }
    }
    return false;
}

// The operator is added to the list before it is attached, so it stays there even if the
// transforms on either side cannot be made.
void ClCharacterObj::addMountedOperator(const char*, const char* containerId, int boneId, const ClVector3d& relPos,
                                        const ClVector3d& relRot)
{
    ClMountedOperatorObj* mounted = addAttachment(mapMountedOperators, mNumMountedOperators, "a mounted operator");
    if (!mounted)
    {
        return;
    }
    mounted->initialize(containerId ? QzMakeSymbol(containerId) : SYMBOL_NULL);
    mounted->setNameWithAlloc("mountedOperator");
    const ClMatrix relative = QzAttachmentMatrix(relRot, relPos);
    // Both sides need transforms: the operator's node takes the relative matrix, and the character
    // is what it is attached to.
    if (mounted->createTransforms() && createTransforms())
    {
        mounted->mpTransformNode->mLocalMatrix = relative;
        const ClRuvoActor* figure = getRuvoActor();
        const int bone = figure ? figure->getBoneIndex(boneId, 0) : -1;
        if (bone >= 0)
        {
            mounted->attachToBone(this, static_cast<unsigned int>(bone));
        }
        else
        {
            // Without a figure or a matching bone the operator follows the character as a whole.
            mounted->attachToObject(this);
        }
    }
}

// Returns 0 without an actor, otherwise the handle from the particle manager, even if no bone was
// found. In that case the particle stays unattached at the character's position.
unsigned int ClCharacterObj::attachParticleToBone(int pfxId, int boneId, float value)
{
    if (!mpActor)
    {
        return 0;
    }
    const unsigned int handle = ClParticleManager::generateParticle(pfxId, mLocation.mPosition, mLocation.getRotation(),
                                                                    mSectorIndex, value, true);
    ClParticleObj* particle = ClParticleManager::getParticleObject(handle);
    const ClRuvoActor* figure = getRuvoActor();
    const int bone = figure ? figure->getBoneIndex(boneId, 0) : -1;
    if (particle && bone >= 0)
    {
        particle->attachToBone(this, static_cast<unsigned int>(bone));
    }
    return handle;
}

void ClCharacterObj::sauAddArmorPiece()
{
    const char* container = nullptr;
    int boneId = 0;
    int type = 0;
    ClVector3d relPos(0.0f, 0.0f, 0.0f);
    ClVector3d relRot(0.0f, 0.0f, 0.0f);
    // Bank and cue start at -1, unlike the other numbers, which start at 0.
    int bankId = -1;
    int cueId = -1;
    ClScript::getParam(container);
    ClScript::getParam(boneId);
    ClScript::getParam(type);
    ClScript::getParam(relPos);
    ClScript::getParam(relRot);
    ClScript::getParam(bankId);
    ClScript::getParam(cueId);
    addArmorPiece(container, boneId, type, relPos, relRot, bankId, cueId);
}

void ClCharacterObj::sauShowArmorPiece()
{
    int index = 0;
    bool show = false;
    ClScript::getParam(index);
    ClScript::getParam(show);
    // Both parameters are read before the index is tested, and an index outside the list changes
    // nothing. Hiding a piece also takes it out of hasAnyArmor.
    if (index >= 0 && index < mNumArmorPieces)
    {
        mapArmorPieces[index]->mbVisible = show;
    }
}

void ClCharacterObj::sauAddHeldProjectile()
{
    const char* unused = nullptr;
    const char* container = nullptr;
    int pfxId = 0;
    int boneId = 0;
    ClVector3d relPos(0.0f, 0.0f, 0.0f);
    ClVector3d relRot(0.0f, 0.0f, 0.0f);
    // This value has no use later but must still be read, or the container would receive the first
    // argument and every later one would shift.
    ClScript::getParam(unused);
    ClScript::getParam(container);
    ClScript::getParam(pfxId);
    ClScript::getParam(boneId);
    ClScript::getParam(relPos);
    ClScript::getParam(relRot);
    addHeldProjectile(unused, container, pfxId, boneId, relPos, relRot);
}

void ClCharacterObj::sauAddMountedOperator()
{
    const char* unused = nullptr;
    const char* container = nullptr;
    int boneId = 0;
    ClVector3d relPos(0.0f, 0.0f, 0.0f);
    ClVector3d relRot(0.0f, 0.0f, 0.0f);
    // Reads the same leading arguments as sauAddHeldProjectile, but no particle id comes between
    // container and bone.
    ClScript::getParam(unused);
    ClScript::getParam(container);
    ClScript::getParam(boneId);
    ClScript::getParam(relPos);
    ClScript::getParam(relRot);
    addMountedOperator(unused, container, boneId, relPos, relRot);
}
