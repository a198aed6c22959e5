/*
 * Describes the item table's columns and answers lookups by item name. Each loaded row passes
 * through finishRow, which derives the hash that both getItemRecord overloads search by, so no
 * item can be found before its row has been finished. The record's accessors turn the raw
 * placement arrays into vectors and resolve the store key of the collected count.
 */
#include "Tarvo/DB/ClItemDB.h"

#include "QzMath/QzString.h"

namespace
{
using R = ClItemRecord;

// Texts hashed from a 256-byte buffer.
constexpr int scHashedLength = 255;

// mHashedName has no column here because finishRow computes it from maName.
constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mID>("ID", -1),
    column<&R::maName>("NAME"),
    column<&R::mNameStringId>("NAME_STRING"),
    column<&R::mDescriptionStringId>("DESC_STRING"),
    hashed<&R::mCollectedStoreName>("COLLECTED_STORE_NAME", scHashedLength),
    hashed<&R::mPropAssetName>("PROP_ASSET", scHashedLength),
    hashed<&R::mCharOfInterest>("CHAR_OF_INTEREST", scHashedLength),
    hashed<&R::mCharOfInterestCollectedStoreName>("CHAR_OF_INTEREST_COLLECTED_STORE_NAME", scHashedLength),
    column<&R::mVoiceLogicFound>("VOICE_LOGIC_FOUND", -1),
    column<&R::mVoiceLogicFoundFirst>("VOICE_LOGIC_FOUND_FIRST", -1),
    column<&R::mCanPickUpPfxId>("CAN_PICK_UP_PFX"),
    column<&R::mCannotPickUpPfxId>("CANNOT_PICK_UP_PFX"),
    column<&R::mPfxOffsetX>("PFX_OFFSET_X"),
    column<&R::mPfxOffsetY>("PFX_OFFSET_Y"),
    column<&R::mPfxOffsetZ>("PFX_OFFSET_Z"),
    column<&R::mIdleBankId>("IDLE_BANK"),
    column<&R::mIdleCueId>("IDLE_CUE"),
    column<&R::mApplyPfxId>("APPLY_PFX"),
    column<&R::mApplyBankId>("APPLY_BANK"),
    column<&R::mApplyCueId>("APPLY_CUE"),
    column<&R::mpOffset>("VECTOR_OFFSET"),
    column<&R::mpScale>("VECTOR_SCALE"),
    column<&R::mpUp>("VECTOR_UP"),
    column<&R::mpOrientation>("VECTOR_ORIENT"),
    hashed<&R::mCountStoreName>("COUNT_STORE_NAME", scHashedLength),
};

ClItemDB sItemDB;

} // namespace

SYMBOL ClItemRecord::getCountStoreName(const char* character) const
{
    // Any key other than the placeholder is shared by all characters, so the argument is ignored.
    // With the placeholder, "Bob" gives the key "/Items/Collectibles/GoblinTeeth/Bob", and a null
    // character gives the same path ending in the slash.
    if (mCountStoreName != QzMakeSymbol("GOBLINTEETHPLACEHOLDER"))
    {
        return mCountStoreName;
    }
    char key[256];
    QzSnprintf(key, sizeof(key), "/Items/Collectibles/GoblinTeeth/%s", character ? character : "");
    return QzMakeSymbol(key);
}

ClVector3d ClItemRecord::getOffset() const
{
    return ClDB::getVector(mpOffset, ClVector3d(0.0f, 0.0f, 0.0f));
}

ClVector3d ClItemRecord::getScale() const
{
    // Missing components become 1, not 0, so multiplying by the result leaves that axis unchanged.
    return ClDB::getVector(mpScale, ClVector3d(1.0f, 1.0f, 1.0f));
}

ClVector3d ClItemRecord::getUp() const
{
    return ClDB::getVector(mpUp, ClVector3d(0.0f, 0.0f, 1.0f));
}

ClVector3d ClItemRecord::getOrientation() const
{
    return ClDB::getAngles(mpOrientation);
}

ClItemDB::ClItemDB() : ClDBTable("ItemDB", scaColumns)
{
}

ClItemDB& ClItemDB::instance()
{
    return sItemDB;
}

ClDBTable<ClItemRecord>::eRow ClItemDB::finishRow(ClItemRecord& row, const ClEntry*, unsigned int)
{
    // The hash is taken from the text held in the 64-byte maName, so that column must have been
    // read before this runs.
    row.mHashedName = QzMakeSymbol(row.maName);
    return ROW_KEEP;
}

const ClItemRecord* ClItemDB::getItemRecord(SYMBOL name) const
{
    return findRow([name](const R& row) { return row.mHashedName == name; });
}

const ClItemRecord* ClItemDB::getItemRecord(const char* name) const
{
    // The null test comes before hashing, and the search itself is left to the SYMBOL overload.
    return name ? getItemRecord(QzMakeSymbol(name)) : nullptr;
}
