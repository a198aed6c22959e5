/*
 * Reads sprite powers from a table and finds them by id. The same column list serves two uses: the
 * table loads rows with it, and initialize uses it to give a standalone record the column
 * defaults. A default changed here therefore changes both.
 */
#include "Tarvo/DB/ClSpritePowerDB.h"

namespace
{
using W = ClSpritePowerRecord;

constexpr ClDBColumn<W> scaPowerColumns[] = {
    column<&W::mMultiplier>("MULTIPLIER"),
    column<&W::mDuration>("DURATION", 5.0),
    column<&W::mHeight>("HEIGHT"),
    column<&W::mRadius>("RADIUS"),
    column<&W::mDBID>("ID"),
    column<&W::mPfxIndex>("PFX"),
    column<&W::mSecondaryPfxIndex>("PFX_SECONDARY"),
    column<&W::mPfxIndexHUD>("PFX_HUD"),
    column<&W::mpTitleSymbol>("STRING_GUIDE"),
    column<&W::mpTitleSymbolHUD>("STRING_HUD"),
    column<&W::mpDescriptionSymbol>("DESC_STRING_HUD"),
    column<&W::mpTextureSymbol>("TEXTURE_HUD"),
    column<&W::mStartupSoundCue>("STARTUP_SOUND_CUE", -1),
    column<&W::mStartupSoundBank>("STARTUP_SOUND_BANK", -1),
    column<&W::mRepeatingSoundCue>("REPEATING_SOUND_CUE", -1),
    column<&W::mRepeatingSoundBank>("REPEATING_SOUND_BANK", -1),
    column<&W::mWhirlTriggerDistance>("WHIRLWIND_TRIGGER_DISTANCE"),
    column<&W::mWhirlTargetingAngle>("WHIRLWIND_TARGETING_ANGLE"),
    column<&W::mWhirlTargetingRange>("WHIRLWIND_TARGETING_RANGE"),
    column<&W::mWhirlUntargetedRange>("WHIRLWIND_UNTARGETED_RANGE"),
    column<&W::mInvulnerabilityPFXRefireDelay>("INVULNERABILITY_PFX_REFIRE_DELAY", 2.0),
    column<&W::mSafeInsideAttack>("SAFE_INSIDE_ATTACK"),
};

ClSpritePowerDB sSpritePowerDB;
} // namespace

// The order matters: the record is first blanked, then the column defaults are written over it.
// Reversed, the blank copy would wipe defaults such as the duration of 5.0 and the sound values of
// -1. Fields without a column, such as mSymbol, get their value from the first step alone.
void ClSpritePowerRecord::initialize()
{
    *this = ClSpritePowerRecord();
    ClDB::setDefaults<ClSpritePowerRecord>(*this, scaPowerColumns);
}

ClSpritePowerDB::ClSpritePowerDB() : ClDBTable("SpritePowerDB", scaPowerColumns)
{
}

ClSpritePowerDB& ClSpritePowerDB::instance()
{
    return sSpritePowerDB;
}

const ClSpritePowerRecord* ClSpritePowerDB::getRecordByID(unsigned int id) const
{
    return findRow([id](const ClSpritePowerRecord& row) { return unsigned(row.mDBID) == id; });
}
