/*
 * Turns the rows of the attack table into typed records and finds them by id or by name. Each row
 * begins in startRow with its defaults; finishRow then adds what the column list does not cover:
 * the input array, one mask with a fallback, and the hit sounds. The sounds sit in a block from
 * the table's allocator, and the record holds just a pointer and a count. An attack without sounds
 * keeps the null pointer and zero count from initialize, and the sound lookup relies on that.
 */
#include "Tarvo/DB/ClAttackDB.h"

#include <strings.h>

#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/AI/ClActionUtils.h"

namespace
{
using A = ClAttackRecord;

// The second argument is the value a row gets when it lacks the column. INPUTS,
// AOE_META_ATTACK_MASK and ON_HIT_SFX are not listed because finishRow reads them itself.
constexpr ClDBColumn<A> scaAttackColumns[] = {
    column<&A::mID>("ID", -1),
    column<&A::mName>("NAME"),
    mask<&A::mAttackMask>("ATTACK_MASK"),
    column<&A::mDamage>("DAMAGE"),
    mask<&A::mAOEAttackMask>("AOE_ATTACK_MASK"),
    column<&A::mAOERadius>("AOE_RADIUS"),
    column<&A::mAOEFOV>("AOE_FOV", 360.0),
    column<&A::mAOEDirection>("AOE_DIRECTION"),
    column<&A::mAOEDamage>("AOE_DAMAGE"),
    mask<&A::mAOEAttackMask_2>("AOE2_ATTACK_MASK"),
    column<&A::mAOERadius_2>("AOE2_RADIUS"),
    column<&A::mAOEDamage_2>("AOE2_DAMAGE"),
    column<&A::mLockHeading>("LOCK_HEADING"),
    column<&A::mDamagesFriends>("DAMAGES_FRIENDS"),
    column<&A::mDamagesEnemies>("DAMAGES_ENEMIES", 1),
    column<&A::mDotCount>("DOT_COUNT"),
    column<&A::mDotInterval>("DOT_INTERVAL"),
    // Without it a row's damage over time would tick for nothing.
    column<&A::mDotAmount>("DOT_AMOUNT"),
    column<&A::mDotPfx>("DOT_PFX"),
    column<&A::mDotRnd>("DOT_RND"),
    column<&A::mPropDamageMultiplier>("PROP_DAMAGE_MULTIPLIER", 1.0),
    column<&A::mPlayerDamageMultiplier>("PLAYER_DAMAGE_MULTIPLIER", 1.0),
    column<&A::mSuperchargeDamageMultiplier>("SUPERCHARGE_DAMAGE_MULTIPLIER", 1.0),
    mask<&A::mSuperchargeAttackMask>("SUPERCHARGE_ATTACK_MASK"),
    mask<&A::mMetaAttackMask>("META_ATTACK_MASK"),
    column<&A::mMeterPoints>("METER_POINTS"),
    column<&A::mBlockLevelIncrement>("BLOCK_LEVEL_INCREMENT", 1),
    column<&A::mBlockType>("BLOCK_TYPE"),
    column<&A::mEvadeType>("EVADE_TYPE"),
    column<&A::mStunTime>("STUN_TIME", 3.0),
    column<&A::mMomentum>("MOMENTUM"),
    column<&A::mImpactPfx>("IMPACT_PFX"),
};

ClAttackDB sAttackDB;

// Rows found by name ignoring case.
template <typename R> bool sameName(const R& row, const char* name)
{
    return strcasecmp(row.mName, name) == 0;
}
} // namespace

void ClAttackRecord::initialize()
{
    *this = ClAttackRecord();
    // Must follow the clearing above, which would otherwise wipe the defaults again, such as the
    // 360 degree AOE_FOV.
    ClDB::setDefaults<ClAttackRecord>(*this, scaAttackColumns);
    for (int& input : mInputs)
    {
        // No column default covers the inputs, and clearing leaves them 0, so they are set to -1
        // by hand.
        input = -1;
    }
}

const ClSoundEffectMap* ClAttackRecord::getSoundEffectMapForCharacter(const ClHashedString& character) const
{
    // The order of entries matters: an entry with no names matches every character, so it hides
    // any entry placed after it. The null test in the condition covers attacks without sounds.
    for (int i = 0; mpSoundEffectMap && i < mSoundEffectMapCount; ++i)
    {
        const ClSoundEffectMap& entry = mpSoundEffectMap[i];
        if (entry.mCharacterIndexCount == 0 ||
            (entry.mCharacterIndexCount >= 1 && entry.maCharacterHashedNames[0] == character.getSymbol()))
        {
            return &entry;
        }
    }
    return nullptr;
}

ClAttackDB::ClAttackDB() : ClDBTable("AttackDB", scaAttackColumns)
{
}

ClAttackDB& ClAttackDB::instance()
{
    return sAttackDB;
}

void ClAttackDB::startRow(ClAttackRecord& row)
{
    row.initialize();
}

ClDBTable<ClAttackRecord>::eRow ClAttackDB::finishRow(ClAttackRecord& row, const ClEntry* entries, unsigned int count)
{
    row.mNumInputs =
        int(stringToArray(getStringData("INPUTS", entries, count), row.mInputs, ClAttackRecord::scMaxInputs));
    // The fallback depends on the column being absent, not on its value. It copies
    // mMetaAttackMask, so that column must already have been read into the row.
    if (!findEntry("AOE_META_ATTACK_MASK", entries, count))
    {
        row.mAOEMetaAttackMask = row.mMetaAttackMask;
    }
    else
    {
        row.mAOEMetaAttackMask = ClActionUtils::parseAttackMask(getStringData("AOE_META_ATTACK_MASK", entries, count));
    }
    return loadSoundEffectMapIntoRecord(row, entries, count) ? ROW_KEEP : ROW_FAIL;
}

bool ClAttackDB::loadSoundEffectMapIntoRecord(ClAttackRecord& row, const ClEntry* entries, unsigned int count)
{
    const ClSwitch* sounds = getEntrySwitch("ON_HIT_SFX", entries, count);
    if (!sounds || sounds->getCaseCount() == 0)
    {
        // A switch that does not fit refuses the image through the bad mark.
        return true;
    }
    const int32_t cases = sounds->getCaseCount();
    auto* maps = static_cast<ClSoundEffectMap*>(allocateBlock(uint32_t(cases) * sizeof(ClSoundEffectMap), 4));
    if (!maps)
    {
        return false;
    }
    // Set before the entries are filled in. If a later entry is bad, the row is left half filled,
    // and the false result makes finishRow answer ROW_FAIL instead of ROW_KEEP.
    row.mSoundEffectMapCount = cases;
    row.mpSoundEffectMap = maps;
    const uint8_t* image = view().base();
    for (int32_t i = 0; i < cases; ++i)
    {
        const ClSwitchCase& item = sounds->getCase(i);
        ClSoundEffectMap& map = maps[i];
        map = ClSoundEffectMap();
        const int32_t names = item.mIndexCount.get();
        // Checked before the copy below, since maCharacterHashedNames has a fixed size of 16.
        if (names > ClSoundEffectMap::scMaxCharacters)
        {
            ClDevConsole::printf("ClAttackDB: {rERROR}: attack %s: a hit sound names %d characters, at most %d\n",
                                 row.mName, names, ClSoundEffectMap::scMaxCharacters);
            return false;
        }
        map.mCharacterIndexCount = names;
        for (int32_t n = 0; n < names; ++n)
        {
            // The names are stored in the image as big-endian 32-bit symbols, 4 bytes apart, at an
            // offset from the image base.
            map.maCharacterHashedNames[n] = static_cast<SYMBOL>(QzReadBE32(image + item.mpIndex.get() + 4 * n));
        }
        const ClArray<int>* ids = getArrayAt<int>(item.mValue.get());
        if (!ids || ids->getCount() < 6)
        {
            ClDevConsole::printf("ClAttackDB: {rERROR}: attack %s: hit sound %d needs 6 or 8 bank and cue ids\n",
                                 row.mName, i);
            return false;
        }
        // The armour pair needs both ids. With 6 ids, or with 7, both armour fields become -1;
        // with 8 they take ids 6 and 7.
        const bool armour = ids->getCount() >= 8;
        map.mBankID = ids->get(0);
        map.mCueID = ids->get(1);
        map.mNoDamageBankID = ids->get(2);
        map.mNoDamageCueID = ids->get(3);
        map.mKilledBankID = ids->get(4);
        map.mKilledCueID = ids->get(5);
        map.mArmorAbsorbedBankID = armour ? ids->get(6) : -1;
        map.mArmorAbsorbedCueID = armour ? ids->get(7) : -1;
    }
    return true;
}

const ClAttackRecord* ClAttackDB::getRecord(const char* name) const
{
    return name ? findRow([name](const ClAttackRecord& row) { return sameName(row, name); }) : nullptr;
}

const ClAttackRecord* ClAttackDB::getRecord(unsigned int id) const
{
    // A row without an ID column holds -1, which compares here as 4294967295, so small ids do not
    // match it.
    return findRow([id](const ClAttackRecord& row) { return unsigned(row.mID) == id; });
}
