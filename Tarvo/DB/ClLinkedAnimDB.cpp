/*
 * Loads paired-animation rows and picks those that fit a given set of participants. Plain values
 * come through the column table, while startRow presets the id lists and finishRow then parses the
 * text columns into names and ids, so startRow has to run first. Names are kept as symbols cast to
 * int, and the match overloads compare them with the caller's symbols cast the same way.
 */
#include "Tarvo/DB/ClLinkedAnimDB.h"

#include <cstring>

namespace
{
using R = ClLinkedAnimRecord;

constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mAnimType>("LINKED_ANIM_TYPE"),
    column<&R::mAttackType>("ATTACK_TYPE"),
    column<&R::mIdealDist>("IDEAL_DIST"),
    column<&R::mMinDist>("MIN_DIST_THRESH"),
    column<&R::mMaxDist>("MAX_DIST_THRESH"),
    column<&R::mIdealFacing>("IDEAL_FACING"),
    column<&R::mMinFacing>("MIN_FACING_THRESH"),
    column<&R::mMaxFacing>("MAX_FACING_THRESH"),
    column<&R::mMinWindow>("MIN_ANIM_WINDOW"),
    column<&R::mMaxWindow>("MAX_ANIM_WINDOW", -1.0),
    column<&R::mHeightThreshold>("HEIGHT_THRESHOLD", 1.0),
    column<&R::mHeadingAdjust>("HEADING_ADJUST"),
    column<&R::mPosBlendStartTime>("POS_BLEND_START_TIME"),
    column<&R::mPosBlendEndTime>("POS_BLEND_END_TIME"),
    column<&R::mKillDamageThreshold>("KILL_DAMAGE_THRESHOLD"),
    column<&R::mSteeringRate>("STEERING_RATE", 180.0),
    column<&R::mAnchored>("ANCHORED"),
};

ClLinkedAnimDB sLinkedAnimDB;

// List columns are read through a 64-byte buffer.
constexpr int scListLength = 64;

// A null text gives an empty string, so callers need no test of their own. At most 63 characters
// are copied; the rest of a longer list is dropped.
void copyList(const char* text, char (&buffer)[scListLength])
{
    int i = 0;
    for (; text && i < scListLength - 1 && text[i]; ++i)
    {
        buffer[i] = text[i];
    }
    // i is at most 63 here, so the terminator always fits.
    buffer[i] = '\0';
}

// Names separated by spaces, each kept as its SYMBOL.
int readNames(const char* text, int* out)
{
    char buffer[scListLength];
    copyList(text, buffer);
    int count = 0;
    // Runs of spaces are skipped, so "A  B" yields two names. Parsing stops after five names and
    // ignores any that follow.
    for (char* p = buffer; *p && count < ClLinkedAnimRecord::scMaxNames;)
    {
        if (*p == ' ')
        {
            ++p;
            continue;
        }
        char* end = p;
        while (*end && *end != ' ')
        {
            ++end;
        }
        // The length is passed along, so the name needs no terminator of its own inside the
        // buffer.
        out[count++] = int(QzMakeSymbol(p, uint32_t(end - p)));
        p = end;
    }
    return count;
}

bool holds(const int (&slots)[ClLinkedAnimRecord::scMaxNames], int value)
{
    for (int slot : slots)
    {
        if (slot == value)
        {
            return true;
        }
    }
    return false;
}
} // namespace

bool ClLinkedAnimRecord::match(SYMBOL character, int victim, int attacker, unsigned int animType) const
{
    // All four conditions must hold. The asking character is checked against its own list as well
    // as taking part as victim or attacker.
    return unsigned(mAnimType) == animType && holds(mMyEnemyDBSymbols, int(character)) &&
           holds(mVictimEnemyDBSymbols, victim) && holds(mAttackerEnemyDBSymbols, attacker);
}

bool ClLinkedAnimRecord::match(SYMBOL attacker, int victim) const
{
    // Neither the animation type nor the asking character's list is considered here.
    return holds(mAttackerEnemyDBSymbols, int(attacker)) && holds(mVictimEnemyDBSymbols, victim);
}

ClLinkedAnimDB::ClLinkedAnimDB() : ClDBTable("LinkedAnimDB", scaColumns)
{
}

ClLinkedAnimDB& ClLinkedAnimDB::instance()
{
    return sLinkedAnimDB;
}

void ClLinkedAnimDB::startRow(ClLinkedAnimRecord& row)
{
    // finishRow fills these lists from the front, so slots it does not write stay at -1 instead of
    // looking like id 0.
    for (int* ids : {row.mFromAnimId, row.mExcludeAnimId, row.mInputs, row.mRequiredInputs, row.mProhibitedInputs})
    {
        for (int i = 0; i < ClLinkedAnimRecord::scMaxIds; ++i)
        {
            ids[i] = -1;
        }
    }
}

ClDBTable<ClLinkedAnimRecord>::eRow ClLinkedAnimDB::finishRow(ClLinkedAnimRecord& row, const ClEntry* entries,
                                                              unsigned int count)
{
    row.mNumMyEnemyDBIDs = readNames(getStringData("MY_ENEMY_NAME", entries, count), row.mMyEnemyDBSymbols);
    row.mNumVictimEnemyDBIDs = readNames(getStringData("VICTIM_ENEMY_NAME", entries, count), row.mVictimEnemyDBSymbols);
    row.mNumAttackerEnemyDBIDs =
        readNames(getStringData("ATTACKER_ENEMY_NAME", entries, count), row.mAttackerEnemyDBSymbols);
    struct List
    {
        const char* mpColumn;
        int* mpIds;
        int* mpCount;
    };
    // Ties each column to its id array and count, so that all five lists are parsed by the same
    // steps.
    for (const List& list : {List{"FROM_ANIM_ID", row.mFromAnimId, &row.mNumFromAnimIds},
                             List{"EXCLUDE_ANIM_ID", row.mExcludeAnimId, &row.mNumExcludeAnimIds},
                             List{"INPUTS", row.mInputs, &row.mNumInputs},
                             List{"REQUIRED_INPUTS", row.mRequiredInputs, &row.mNumRequiredInputs},
                             List{"PROHIBITED_INPUTS", row.mProhibitedInputs, &row.mNumProhibitedInputs}})
    {
        char buffer[scListLength];
        // stringToArray works on this local copy, not on the table's own text, and sees an empty
        // string if the column gives null.
        copyList(getStringData(list.mpColumn, entries, count), buffer);
        *list.mpCount = int(stringToArray(buffer, list.mpIds, ClLinkedAnimRecord::scMaxIds));
    }
    return ROW_KEEP;
}

const ClLinkedAnimRecord* ClLinkedAnimDB::getLinkedAnimRecord(const char* character, const char* victim,
                                                              const char* attacker, unsigned int animType,
                                                              int index) const
{
    const SYMBOL asking = QzMakeSymbol(character);
    const SYMBOL victimHash = QzMakeSymbol(victim);
    const SYMBOL attackerHash = QzMakeSymbol(attacker);
    // The comparison is made on symbols, so the table is not searched for a character outside the
    // pair.
    if (asking != attackerHash && asking != victimHash)
    {
        return nullptr;
    }
    int seen = 0;
    // seen advances only on a full match because it stands last after &&. For index 1 the first
    // match compares 0 with 1 and moves on, and the second compares 1 with 1 and is returned.
    // Raising index from 0 until null comes back therefore visits each matching row once.
    return findRow([&](const ClLinkedAnimRecord& row)
                   { return row.match(asking, int(victimHash), int(attackerHash), animType) && seen++ == index; });
}

bool ClLinkedAnimDB::doesRecordExist(SYMBOL attacker, SYMBOL victim) const
{
    // A true result covers any animation type and any asking character, so getLinkedAnimRecord may
    // still return null for the same pair.
    return findRow([=](const ClLinkedAnimRecord& row) { return row.match(attacker, int(victim)); }) != nullptr;
}
