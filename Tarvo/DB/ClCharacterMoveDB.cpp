/*
 * Loads the moves as plain column values, with no defaults and no step of its own per row; the
 * table is read by row index rather than searched by name or id.
 */
#include "Tarvo/DB/ClCharacterMoveDB.h"

namespace
{
using R = ClCharacterMoveRecord;

constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mHashedCharacter>("CHARACTER"), column<&R::mHashedStringID>("TEXTID"),
    column<&R::mHashedDescription>("DESCID"),  column<&R::mPStoreTag>("PSTORETAG"),
    column<&R::mPStoreCount>("PSTORECOUNT"),   column<&R::mHashedWeaponIcon>("ICON"),
};

ClCharacterMoveDB sCharacterMoveDB;
} // namespace

ClCharacterMoveDB::ClCharacterMoveDB() : ClDBTable("CharacterMoveDB", scaColumns)
{
}

ClCharacterMoveDB& ClCharacterMoveDB::instance()
{
    return sCharacterMoveDB;
}
