/*
 * Serialises database tables for tests. A DbWriter collects rows of hashed column names and
 * values, and write turns them into one image: a 32-byte header, the records, then the blocks that
 * strings, arrays and switches need. Blocks appends those and returns the word that goes into the
 * record, either the raw value or an offset from the start of the image. The write...Rows
 * functions turn plain row structs into such images, often leaving out columns that hold nothing,
 * and loadDbImage hands an image to ClDB.
 */
#include "support/DbWriter.h"

#include <bit>
#include <cstring>

#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/DB/ClDB.h"
#include "support/ImageBytes.h"

namespace
{
constexpr uint32_t scHeaderSize = 32;
// Second word of an array block, whose elements follow it directly.
constexpr uint32_t scInline = 0xFFFFFFFFu;

// Appends blocks to an image that already holds the header and records. Positions are kept as
// offsets, not pointers, because the vector may move its bytes as it grows. The image and the
// shared values are held by reference and must outlive this object. Each block ends on a multiple
// of four, so the next one starts on one.
class Blocks
{
public:
    Blocks(std::vector<uint8_t>& image, const std::vector<DbWriter::Value>& shared)
        : mImage(image), mShared(shared), maSharedOffsets(shared.size(), 0)
    {
    }

    // The value word of a column: the raw word, or the offset of its block.
    uint32_t place(const DbWriter::Value& value)
    {
        using Kind = DbWriter::Value::Kind;
        switch (value.mKind)
        {
        case Kind::WORD:
            return value.mWord;
        case Kind::STRING:
            return text(value.mText);
        case Kind::INT_ARRAY:
        {
            // Negative numbers keep their bit pattern: -1 becomes 0xFFFFFFFF.
            std::vector<uint32_t> words(value.mInts.begin(), value.mInts.end());
            return array(words);
        }
        case Kind::FLOAT_ARRAY:
        {
            std::vector<uint32_t> words;
            for (float f : value.mFloats)
            {
                words.push_back(std::bit_cast<uint32_t>(f));
            }
            return array(words);
        }
        case Kind::STRING_ARRAY:
        {
            // The texts are written first and their offsets collected, since the words of an array
            // must lie side by side with no text between them.
            std::vector<uint32_t> words;
            for (const std::string& s : value.mStrings)
            {
                words.push_back(text(s));
            }
            return array(words);
        }
        case Kind::SWITCH:
            return switchBlock(value);
        case Kind::SHARED:
        {
            const size_t handle = value.mWord;
            // A handle that share never gave out yields 0. This also catches -1, which is held as
            // 0xFFFFFFFF.
            if (handle >= mShared.size())
            {
                return 0;
            }
            // Zero stands for not yet placed, which works because the header takes offsets 0 to 31
            // and no block can start there. The first use places the block and later uses get the
            // same offset. That offset is stored only after placing, so a shared value must not
            // lead back to its own handle.
            if (!maSharedOffsets[handle])
            {
                maSharedOffsets[handle] = place(mShared[handle]);
            }
            return maSharedOffsets[handle];
        }
        }
        return 0;
    }

private:
    uint32_t align()
    {
        while (mImage.size() % 4)
        {
            mImage.push_back(0);
        }
        return uint32_t(mImage.size());
    }

    // Writes the characters, a closing zero and padding to a multiple of four. "abc" takes 4
    // bytes, "abcd" takes 8 and an empty string 4.
    uint32_t text(const std::string& s)
    {
        const uint32_t at = uint32_t(mImage.size());
        mImage.insert(mImage.end(), s.begin(), s.end());
        mImage.push_back(0);
        align();
        return at;
    }

    // An array block is the count, the inline marker and the elements, so three elements take 20
    // bytes. An empty list still gets a block of 8 bytes with a count of 0.
    uint32_t array(const std::vector<uint32_t>& words)
    {
        const uint32_t at = align();
        QzImageAppend32(mImage, uint32_t(words.size()));
        QzImageAppend32(mImage, scInline);
        for (uint32_t w : words)
        {
            QzImageAppend32(mImage, w);
        }
        return at;
    }

    // The block holds a case count and then three words for each case: number of indices, offset
    // of the index list and value word. One case without indices is 16 bytes long.
    uint32_t switchBlock(const DbWriter::Value& value)
    {
        // Index lists and case values first, then the block that points to them.
        std::vector<uint32_t> indexOffsets, values;
        for (const DbWriter::Value::Case& item : value.mCases)
        {
            const uint32_t at = align();
            for (int32_t index : item.mIndices)
            {
                QzImageAppend32(mImage, uint32_t(index));
            }
            // An empty list has nothing to point to, so its offset is 0 and not the place where
            // the next block happens to start.
            indexOffsets.push_back(item.mIndices.empty() ? 0 : at);
            // Placing a value may append blocks of its own, even another switch. The index list is
            // complete by now, and the table of cases is not begun until the loop is over.
            values.push_back(place(item.mValue));
        }
        const uint32_t at = align();
        QzImageAppend32(mImage, uint32_t(value.mCases.size()));
        for (size_t i = 0; i < value.mCases.size(); ++i)
        {
            QzImageAppend32(mImage, uint32_t(value.mCases[i].mIndices.size()));
            QzImageAppend32(mImage, indexOffsets[i]);
            QzImageAppend32(mImage, values[i]);
        }
        return at;
    }

    std::vector<uint8_t>& mImage;
    const std::vector<DbWriter::Value>& mShared;
    std::vector<uint32_t> maSharedOffsets;
};
} // namespace

// Leaves the kind as Value sets it by default; place returns the number unchanged only under WORD.
DbWriter::Value DbWriter::Value::word(uint32_t raw)
{
    Value v;
    v.mWord = raw;
    return v;
}

// Stores the float's bits and not a converted integer, so 1.0 becomes 0x3F800000.
DbWriter::Value DbWriter::Value::number(float value)
{
    return word(std::bit_cast<uint32_t>(value));
}

// Keeps only the symbol of the name in the value word; unlike string, it puts no text in the
// image.
DbWriter::Value DbWriter::Value::symbol(const std::string& name)
{
    return word(QzMakeSymbol(name.c_str()));
}

DbWriter::Value DbWriter::Value::string(const std::string& text)
{
    Value v;
    v.mKind = STRING;
    v.mText = text;
    return v;
}

DbWriter::Value DbWriter::Value::ints(const std::vector<int32_t>& values)
{
    Value v;
    v.mKind = INT_ARRAY;
    v.mInts = values;
    return v;
}

DbWriter::Value DbWriter::Value::floats(const std::vector<float>& values)
{
    Value v;
    v.mKind = FLOAT_ARRAY;
    v.mFloats = values;
    return v;
}

DbWriter::Value DbWriter::Value::strings(const std::vector<std::string>& values)
{
    Value v;
    v.mKind = STRING_ARRAY;
    v.mStrings = values;
    return v;
}

DbWriter::Value DbWriter::Value::switchBlock(const std::vector<Case>& cases)
{
    Value v;
    v.mKind = SWITCH;
    v.mCases = cases;
    return v;
}

// The handle travels in mWord, which place reads as an index into the shared values and not as a
// raw word.
DbWriter::Value DbWriter::Value::shared(int handle)
{
    Value v;
    v.mKind = SHARED;
    v.mWord = uint32_t(handle);
    return v;
}

DbWriter& DbWriter::row()
{
    mRows.emplace_back();
    return *this;
}

// Adds to the last row and starts one if there is none. Setting the same column twice keeps both
// entries in the order given.
DbWriter& DbWriter::set(const std::string& column, const Value& value)
{
    if (mRows.empty())
    {
        row();
    }
    mRows.back().push_back({QzMakeSymbol(column.c_str()), value});
    return *this;
}

// The handle is the position in the list, from 0. Several columns given Value::shared with it end
// up pointing at a single block.
int DbWriter::share(const Value& block)
{
    mShared.push_back(block);
    return int(mShared.size() - 1);
}

// Works in two passes, because block offsets are known only once the records have their full
// length. For one row with a string "Ab" and the integer 7, the records run from 32 to 51 and the
// text starts at 52. The string's value word holds 52, the integer's holds 7, and the image is 56
// bytes long. The writer itself is not changed, so more rows can be added and written again.
std::vector<uint8_t> DbWriter::write() const
{
    std::vector<uint8_t> image(scHeaderSize, 0);
    image[0] = 'D';
    image[1] = 'B';
    image[2] = 'D';
    image[3] = 'B';
    QzImageWrite32(image, 4, 4);
    QzImageWrite32(image, 12, uint32_t(mRows.size()));
    // Where the records start, directly behind the header.
    QzImageWrite32(image, 16, scHeaderSize);
    // The records, with their value words filled in once the blocks are placed.
    std::vector<uint32_t> valueOffsets;
    for (const std::vector<Column>& columns : mRows)
    {
        QzImageAppend32(image, uint32_t(columns.size()));
        for (const Column& column : columns)
        {
            QzImageAppend32(image, column.mHash);
            // Remembers where the value word lies; the zero that follows is overwritten in the
            // second pass.
            valueOffsets.push_back(uint32_t(image.size()));
            QzImageAppend32(image, 0);
        }
    }
    // The records end here and the blocks begin, so this must be noted before any block is placed.
    QzImageWrite32(image, 24, uint32_t(image.size()));
    Blocks blocks(image, mShared);
    // Counts through valueOffsets, which was filled in the same order of rows and columns; both
    // loops have to stay alike.
    size_t next = 0;
    for (const std::vector<Column>& columns : mRows)
    {
        for (const Column& column : columns)
        {
            const uint32_t word = blocks.place(column.mValue);
            QzImageWrite32(image, valueOffsets[next++], word);
        }
    }
    // The total size is known only after the last block.
    QzImageWrite32(image, 8, uint32_t(image.size()));
    return image;
}

// Writes the fixed columns for each weapon and leaves out the mask modifier when it is empty and
// the light attack when it is negative. An attack of 0 is written.
std::vector<uint8_t> writeWeaponRows(const std::vector<WeaponRow>& rows)
{
    DbWriter db;
    static const char* const scaAxes[] = {"X", "Y", "Z"};
    for (const WeaponRow& w : rows)
    {
        db.row()
            .setString("NAME", w.mName)
            .setFloat("SCALE", w.mScale)
            .setFloat("DAMAGE_MULTIPLIER", w.mDamageMultiplier)
            .setBool("IS_MELEE_WEAPON", w.mIsMeleeWeapon)
            .setInt("ENCHANTMENTS_ENABLED", w.mEnchantmentsEnabled)
            .setInt("NUM_SAMPLES", w.mNumSamples)
            .setInt("SKIP_OBB_TEST", w.mSkipObbTest ? 1 : 0)
            .setFloat("TRAIL_DURATION", w.mTrailDuration)
            .setBool("IS_RANGED_WEAPON", w.mIsRangedWeapon)
            .setBool("IS_NET_WEAPON", w.mIsNetWeapon)
            .setBool("ASSIGN_ALL_PLAYERS", w.mGiveAllPlayers)
            .setInt("INPUT_WHEN_GIVEN", w.mInputWhenGiven);
        if (!w.mAttackMaskModifier.empty())
        {
            db.setString("ATTACK_MASK_MODIFIER", w.mAttackMaskModifier);
        }
        if (w.mLightAttack >= 0)
        {
            db.setInt("WEAPON_ATTACK_LIGHT", w.mLightAttack);
        }
        for (int i = 0; i < 3; ++i)
        {
            // Builds names such as MINX_EXTENTS and TRAIL_MAXZ_EXTENTS from the axis letter.
            const std::string axis = scaAxes[i];
            db.setFloat("MIN" + axis + "_EXTENTS", w.mMinExtents[i])
                .setFloat("MAX" + axis + "_EXTENTS", w.mMaxExtents[i])
                .setFloat("TRAIL_MIN" + axis + "_EXTENTS", w.mTrailMinExtents[i])
                .setFloat("TRAIL_MAX" + axis + "_EXTENTS", w.mTrailMaxExtents[i]);
        }
    }
    return db.write();
}

// The numbers are written for each item, but the five texts only when they hold something, so an
// item without a prop has no PROP_ASSET column at all.
std::vector<uint8_t> writeItemRows(const std::vector<ItemRow>& rows)
{
    DbWriter db;
    for (const ItemRow& item : rows)
    {
        db.row()
            .setInt("ID", item.mId)
            .setString("NAME", item.mName)
            .setInt("VOICE_LOGIC_FOUND", item.mVoiceLogicFound)
            .setInt("VOICE_LOGIC_FOUND_FIRST", item.mVoiceLogicFoundFirst)
            .setInt("APPLY_PFX", item.mApplyPfx)
            .setInt("IDLE_BANK", item.mIdleBank)
            .setInt("IDLE_CUE", item.mIdleCue);
        // Pairs each column with the address of its text, which saves copying the strings; the
        // addresses are used only while this item is being handled.
        const std::pair<const char*, const std::string*> texts[] = {
            {"PROP_ASSET", &item.mPropAsset},
            {"COUNT_STORE_NAME", &item.mCountStoreName},
            {"COLLECTED_STORE_NAME", &item.mCollectedStoreName},
            {"CHAR_OF_INTEREST", &item.mCharOfInterest},
            {"CHAR_OF_INTEREST_COLLECTED_STORE_NAME", &item.mCharOfInterestCollectedStoreName},
        };
        for (const auto& [column, text] : texts)
        {
            if (!text->empty())
            {
                db.setString(column, *text);
            }
        }
    }
    return db.write();
}

// Puts a playable row named "default" ahead of the levels given, so two levels make three rows.
// The levels' own rows carry no IS_PLAYABLE column.
std::vector<uint8_t> writeLevelRows(const std::vector<std::pair<std::string, bool>>& levels)
{
    DbWriter db;
    db.row().setString("LEVEL", "default").setBool("IS_PLAYABLE", true);
    for (const auto& [name, multiplayer] : levels)
    {
        db.row().setString("LEVEL", name).setBool("IS_MULTIPLAYER", multiplayer);
    }
    return db.write();
}

std::vector<uint8_t> writeLevelWidgetRows(const std::vector<LevelRow>& levels)
{
    DbWriter db;
    db.row().setString("LEVEL", "default").setBool("IS_PLAYABLE", true);
    for (const LevelRow& level : levels)
    {
        db.row().setString("LEVEL", level.mName).setBool("IS_MULTIPLAYER", level.mbMultiplayer);
        // A level without widgets has no MENU_LIST column, as opposed to one that holds an empty
        // array.
        if (!level.mWidgets.empty())
        {
            db.set("MENU_LIST", DbWriter::Value::strings(level.mWidgets));
        }
    }
    return db.write();
}

// Copies the common part of each row into a PropAttackRow and lets writePropAttackRows do the
// work, so both kinds share one layout. The prop fields keep their defaults.
std::vector<uint8_t> writeAttackRows(const std::vector<AttackRow>& rows)
{
    std::vector<PropAttackRow> full;
    for (const AttackRow& a : rows)
    {
        PropAttackRow row;
        // Assigns through the base class, so only the AttackRow members are overwritten.
        static_cast<AttackRow&>(row) = a;
        full.push_back(row);
    }
    return writePropAttackRows(full);
}

// Optional groups depend on one field each: area radii on their damage, and the DOT columns on the
// count. A row with a radius of 5 but area damage 0 gets neither column.
std::vector<uint8_t> writePropAttackRows(const std::vector<PropAttackRow>& rows)
{
    DbWriter db;
    for (const PropAttackRow& a : rows)
    {
        db.row().setInt("ID", a.mId).setString("NAME", a.mName).setInt("DAMAGE", a.mDamage);
        if (a.mDamagesFriends)
        {
            db.setInt("DAMAGES_FRIENDS", 1);
        }
        if (!a.mAttackMask.empty())
        {
            db.setString("ATTACK_MASK", a.mAttackMask);
        }
        if (a.mAoeDamage != 0)
        {
            db.setFloat("AOE_RADIUS", a.mAoeRadius).setInt("AOE_DAMAGE", a.mAoeDamage);
        }
        if (a.mAoe2Damage != 0)
        {
            db.setFloat("AOE2_RADIUS", a.mAoe2Radius).setInt("AOE2_DAMAGE", a.mAoe2Damage);
        }
        if (a.mDotCount != 0)
        {
            db.setInt("DOT_COUNT", a.mDotCount)
                .setFloat("DOT_INTERVAL", a.mDotInterval)
                .setInt("DOT_AMOUNT", a.mDotAmount)
                .setInt("DOT_RND", a.mDotRnd);
        }
        if (!a.mHitSounds.empty())
        {
            // The sounds are wrapped in a switch of a single case with no indices, whose value is
            // the integer array.
            db.set("ON_HIT_SFX", DbWriter::Value::switchBlock({{{}, DbWriter::Value::ints(a.mHitSounds)}}));
        }
        db.setFloat("PROP_DAMAGE_MULTIPLIER", a.mPropDamageMultiplier);
        if (!a.mMetaAttackMask.empty())
        {
            db.setString("META_ATTACK_MASK", a.mMetaAttackMask);
        }
    }
    return db.write();
}

// Writes the same columns for each projectile, whatever they hold. The sound pairs are bank first,
// then cue.
std::vector<uint8_t> writeProjectileRows(const std::vector<ProjectileRow>& rows)
{
    DbWriter db;
    for (const ProjectileRow& p : rows)
    {
        db.row()
            .setInt("PROJECTILE_ID", p.mId)
            .setString("PROJECTILE_NAME", p.mName)
            .setInt("PROJECTILE_FLY_TYPE", p.mFlyType)
            .setInt("PROJECTILE_ATTACK_TYPE", p.mAttackId)
            .setFloat("PROJECTILE_SPEED", p.mSpeed)
            .setFloat("PROJECTILE_ANGLE", p.mAngle)
            .setFloat("PROJECTILE_ROT_SPEED", p.mRotationSpeed)
            .setFloat("PROJECTILE_GRAVITY", p.mGravity)
            .setFloat("PROJECTILE_LENGTH", p.mLength)
            .setFloat("PROJECTILE_RANGE", p.mRange)
            .setFloat("PROJECTILE_MAX_LIFETIME", p.mMaxLifeTime)
            .setBool("PROJECTILE_DONE_ON_IMPACT", p.mDoneOnImpact)
            .setBool("PROJECTILE_DONE_ON_GEO_IMPACT", p.mDoneOnGeoImpact)
            .setBool("PROJECTILE_STICK_ON_STRIKE", p.mStickOnStrike)
            .setBool("PROJECTILE_COLLIDE_CHARACTERS", p.mCollideCharacters)
            .setBool("PROJECTILE_HAS_SECONDARY", p.mHasSecondary)
            .setFloat("PROJECTILE_SECONDARY_DELAY", p.mSecondaryDelay)
            .setFloat("PROJECTILE_SECONDARY_DURATION", p.mSecondaryDuration)
            .setInt("PROJECTILE_SECONDARY_ATTACK_ID", p.mSecondaryAttackId)
            .setInt("PROJECTILE_FLYPARTICLEID", p.mFlyParticleId)
            .setInt("PROJECTILE_IMPACTPARTICLEID", p.mImpactParticleId)
            .setInt("PROJECTILE_WATER_IMPACTPARTICLEID", p.mWaterImpactParticleId)
            .setInt("PROJECTILE_BANK_ID", p.mFlightSound[0])
            .setInt("PROJECTILE_CUE_ID", p.mFlightSound[1])
            .setInt("PROJECTILE_IMPACT_BANK_ID", p.mImpactSound[0])
            .setInt("PROJECTILE_IMPACT_CUE_ID", p.mImpactSound[1])
            .setInt("PROJECTILE_DEFLECT_BANK_ID", p.mDeflectSound[0])
            .setInt("PROJECTILE_DEFLECT_CUE_ID", p.mDeflectSound[1]);
    }
    return db.write();
}

// Boxes, target offsets, rotation and sounds are written for each prop, while the two attack masks
// are left out when empty.
std::vector<uint8_t> writePropRows(const std::vector<PropRow>& rows)
{
    DbWriter db;
    for (const PropRow& p : rows)
    {
        db.row().setString("NAME", p.mName).setInt("FACTION_ID", p.mFactionId);
        const char* axes = "XYZ";
        for (int i = 0; i < 3; ++i)
        {
            // Makes a string of one letter, so that the names below come out as BBOX_MIN_X and so
            // on.
            const std::string axis(1, axes[i]);
            db.setFloat("BBOX_MIN_" + axis, p.mBoxMin[i])
                .setFloat("BBOX_MAX_" + axis, p.mBoxMax[i])
                .setFloat("PROJ_TARGET_OFFSET_" + axis, p.mProjectileTargetOffset[i])
                .setFloat("ROTATION_VEL_" + axis, p.mRotationVelocity[i]);
        }
        // Ties each bank and cue column to the pair that fills them. The pointers lead into the
        // current row, so nothing is copied.
        const struct
        {
            const char* mBank;
            const char* mCue;
            const int* mPair;
        } sounds[] = {{"DAMAGE_BID", "DAMAGE_CID", p.mDamageSound},
                      {"DAMAGE_BID2", "DAMAGE_CID2", p.mDamageSound2},
                      {"EXPLODE_BID", "EXPLODE_CID", p.mExplodeSound},
                      {"EXPLODE_BID2", "EXPLODE_CID2", p.mExplodeSound2}};
        for (const auto& sound : sounds)
        {
            db.setInt(sound.mBank, sound.mPair[0]).setInt(sound.mCue, sound.mPair[1]);
        }
        if (!p.mIncludeAttackMask.empty())
        {
            db.setString("INCLUDE_ATTACK_MASK", p.mIncludeAttackMask);
        }
        if (!p.mIncludeMetaAttackMask.empty())
        {
            db.setString("INCLUDE_META_ATTACK_MASK", p.mIncludeMetaAttackMask);
        }
    }
    return db.write();
}

// The item name and prop asset are left out when empty.
std::vector<uint8_t> writePickupRows(const std::vector<PickupRow>& rows)
{
    DbWriter db;
    for (const PickupRow& p : rows)
    {
        db.row()
            .setInt("ID", p.mId)
            .setString("NAME", p.mName)
            .setInt("HEALTH_PERCENT", p.mHealthPercent)
            .setFloat("LIFE_SPAN", p.mLifeSpan)
            .setFloat("PICKUP_RADIUS", p.mPickupRadius)
            .setFloat("SUCK_RADIUS", p.mSuckRadius)
            .setFloat("VISIBILITY_RANGE", p.mVisibilityRange)
            .setFloat("BOUNCE_HEIGHT", p.mBounceHeight)
            .setFloat("FADE_TIME", p.mFadeTime)
            .setFloat("PICKUP_SPRITE_ATTRACT_RADIUS", p.mAttractSpriteRadius);
        if (!p.mItemName.empty())
        {
            db.setString("ITEM_NAME", p.mItemName);
        }
        if (!p.mPropAsset.empty())
        {
            db.setString("PROP_ASSET", p.mPropAsset);
        }
        // The bank decides for both columns: with a bank of 0 the cue is dropped too, even if it
        // is set.
        if (p.mSound[0] > 0)
        {
            db.setInt("BANK_ID", p.mSound[0]).setInt("CUE_ID", p.mSound[1]);
        }
    }
    return db.write();
}

// The calls are split over several statements but fill one row, since each set goes to the last
// row started.
std::vector<uint8_t> writeAutoTraverseRows(const std::vector<AutoTraverseRow>& rows)
{
    DbWriter db;
    for (const AutoTraverseRow& r : rows)
    {
        db.row().setInt("ID", r.mId).setString("NAME", r.mName).setBool("JUMP", r.mJump).setInt("ANIM_ID", r.mAnimId);
        db.setInt("WALK_ANIM_ID", r.mWalkAnimId).setFloat("ANGULAR_THRESHOLD", r.mAngularThreshold);
        db.setInt("ANIM_BLEND_TIME", r.mBlendTime)
            .setBool("COLLIDE", r.mCollide)
            .setBool("AUTO_CORRECT", r.mAutoCorrect);
        db.setInt("FAILURE_ANIM_ID", r.mFailureAnimId)
            .setFloat("FAILURE_ANGULAR_THRESHOLD", r.mFailureAngularThreshold)
            .setBool("SNAP_CAMERA", r.mSnapCamera);
    }
    return db.write();
}

// Distances, facings and animation windows are plain floats written for each row. The five lists
// are single strings, written as they are and only when not empty.
std::vector<uint8_t> writeLinkedAnimRows(const std::vector<LinkedAnimRow>& rows)
{
    DbWriter db;
    for (const LinkedAnimRow& r : rows)
    {
        db.row()
            .setString("MY_ENEMY_NAME", r.mMy)
            .setString("VICTIM_ENEMY_NAME", r.mVictim)
            .setString("ATTACKER_ENEMY_NAME", r.mAttacker)
            .setInt("LINKED_ANIM_TYPE", r.mType)
            .setInt("ATTACK_TYPE", r.mAttackType)
            .setFloat("IDEAL_DIST", r.mIdealDist)
            .setFloat("MIN_DIST_THRESH", r.mMinDist)
            .setFloat("MAX_DIST_THRESH", r.mMaxDist)
            .setFloat("IDEAL_FACING", r.mIdealFacing)
            .setFloat("MIN_FACING_THRESH", r.mMinFacing)
            .setFloat("MAX_FACING_THRESH", r.mMaxFacing)
            .setFloat("MIN_ANIM_WINDOW", r.mMinWindow)
            .setFloat("MAX_ANIM_WINDOW", r.mMaxWindow)
            .setFloat("HEIGHT_THRESHOLD", r.mHeightThreshold)
            .setBool("ANCHORED", r.mAnchored);
        // Only the first entry names its type; the others are braces that are converted to it. The
        // pointers refer to the current row.
        for (const auto& [column, list] : {std::pair<const char*, const std::string*>{"FROM_ANIM_ID", &r.mFrom},
                                           {"EXCLUDE_ANIM_ID", &r.mExclude},
                                           {"INPUTS", &r.mInputs},
                                           {"REQUIRED_INPUTS", &r.mRequired},
                                           {"PROHIBITED_INPUTS", &r.mProhibited}})
        {
            if (!list->empty())
            {
                db.setString(column, *list);
            }
        }
    }
    return db.write();
}

// Starts a row even when nothing is set, so the row count matches the input. Chapter and character
// are left out at -1, but 0 is written.
std::vector<uint8_t> writeSoundBankRows(const std::vector<SoundBankRow>& rows)
{
    DbWriter db;
    for (const SoundBankRow& r : rows)
    {
        db.row();
        if (!r.mName.empty())
        {
            db.setString("NAME", r.mName);
        }
        if (!r.mLevel.empty())
        {
            db.setString("LEVEL", r.mLevel);
        }
        if (r.mChapter != -1)
        {
            db.setInt("CHAPTER", r.mChapter);
        }
        if (r.mCharacter != -1)
        {
            db.setInt("CHARACTER", r.mCharacter);
        }
        if (r.mbAlternate)
        {
            db.setBool("ALTERNATE", true);
        }
        // There are four numbered slots, 0 to 3, and further banks are ignored. The second bank
        // fills BANKID1 and, if it names a file, FILENAME1 and SIZE1.
        for (size_t i = 0; i < r.maBanks.size() && i < 4; ++i)
        {
            const SoundBankRow::Bank& bank = r.maBanks[i];
            const std::string slot = std::to_string(i);
            db.setInt("BANKID" + slot, bank.mId);
            if (!bank.mFile.empty())
            {
                db.setString("FILENAME" + slot, bank.mFile).setInt("SIZE" + slot, bank.mSize);
            }
        }
    }
    return db.write();
}

// Copies the image into memory from ClMemory and passes it to ClDB under the table's symbol.
// Returns false when no memory is given or the load fails. The block is not freed here, and a
// loaded table stays until ClDB::unload is called with the same name, as CharacterSceneTest does
// at its end.
bool loadDbImage(const char* table, const std::vector<uint8_t>& image)
{
    uint8_t* block = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(image.size()), 32));
    if (!block)
    {
        return false;
    }
    // An empty vector may have a null data pointer, which memcpy must not be given.
    if (!image.empty())
    {
        std::memcpy(block, image.data(), image.size());
    }
    return ClDB::load(QzMakeSymbol(table), block, uint32_t(image.size()), ClMemory::getAllocator());
}

// Begins with the same "default" row as the other level tables. The powers are written even when
// there are none, which gives an array with a count of 0.
std::vector<uint8_t> writeLevelPowersRows(const std::vector<LevelPowersRow>& levels)
{
    DbWriter db;
    db.row().setString("LEVEL", "default").setBool("IS_PLAYABLE", true);
    for (const LevelPowersRow& level : levels)
    {
        db.row()
            .setString("LEVEL", level.mName)
            .setBool("IS_MULTIPLAYER", level.mbMultiplayer)
            .set("ALLOWED_POWERS", DbWriter::Value::ints(level.mAllowedPowers));
    }
    return db.write();
}

// Sprites without a confined motion have no CONFINED_MOTION_TYPE column; the other columns are
// written for each row.
std::vector<uint8_t> writeSpriteRows(const std::vector<SpriteRow>& rows)
{
    DbWriter db;
    for (const SpriteRow& r : rows)
    {
        db.row()
            .setInt("ID", r.mId)
            .setString("NAME", r.mName)
            .setInt("POWER_ID", r.mPowerId)
            .setInt("SCORE_VALUE", r.mScoreValue)
            .setInt("NUM_IN_ENTIRE_GAME", r.mNumInGame)
            .setInt("NUM_FOR_MAX_POWERUP", r.mNumForMaxPowerup);
        if (!r.mConfinedMotion.empty())
        {
            db.setString("CONFINED_MOTION_TYPE", r.mConfinedMotion);
        }
    }
    return db.write();
}

// Columns are identified by the symbol of their name, so spellings such as
// F_START_CLIMB_THRESHHOLD must match what the reader asks for, letter by letter.
std::vector<uint8_t> writeSpriteMotionRows(const std::vector<SpriteMotionRow>& rows)
{
    DbWriter db;
    for (const SpriteMotionRow& r : rows)
    {
        db.row()
            .setInt("ID", r.mId)
            .setString("NAME", r.mName)
            .setInt("MOTION_TYPE", r.mMotionType)
            .setFloat("F_MIN_DELTA_THETA", r.mMinDeltaTheta)
            .setFloat("F_MAX_DELTA_THETA", r.mMaxDeltaTheta)
            .setFloat("F_MAX_SPEED", r.mMaxSpeed)
            .setFloat("F_SWARM_TARGET_RADIUS", r.mSwarmTargetRadius)
            .setFloat("F_SWARM_TARGET_MIN_TIME", r.mSwarmTargetMinTime)
            .setFloat("F_SWARM_TARGET_MAX_TIME", r.mSwarmTargetMaxTime)
            .setFloat("F_OBJECTIVE_APPROACH_SPEED", r.mObjectiveApproachSpeed)
            .setFloat("F_MIN_Z_OFFSET", r.mMinZOffset)
            .setFloat("F_MAX_Z_OFFSET", r.mMaxZOffset)
            .setFloat("F_MIN_BECKONED_Z_OFFSET", r.mMinBeckonedZOffset)
            .setFloat("F_MAX_BECKONED_Z_OFFSET", r.mMaxBeckonedZOffset)
            .setFloat("F_START_CLIMB_THRESHHOLD", r.mStartClimbThreshold)
            .setFloat("F_START_GLIDE_THRESHHOLD", r.mStartGlideThreshold)
            .setFloat("F_TERMINAL_SPEED", r.mTerminalSpeed)
            .setFloat("F_CLIMBING_SPEED", r.mClimbingSpeed)
            .setFloat("F_FLAP_ACCEL", r.mFlapAccel)
            .setFloat("F_GRAV_ACCEL", r.mGravAccel);
    }
    return db.write();
}

// The damage goes into the area and the direct damage stays 0. With a damage of 0,
// writePropAttackRows would leave out the radius as well.
AttackRow whirlwindKnockbackRow(int id, int damage, float radius)
{
    AttackRow row{id, "Whirlwind_Knockback", 0, ""};
    row.mAoeRadius = radius;
    row.mAoeDamage = damage;
    return row;
}

// A direct hit only: the area and DOT fields keep their defaults.
AttackRow cockroachBiteRow(int id, int damage, const std::string& attackMask)
{
    return AttackRow{id, "Cockroach", damage, attackMask};
}

// Gives the height, its minimum and its maximum the same value, and likewise both radii, so the
// row leaves no range between them. The writer is returned with this row last, so a caller can
// chain more columns onto it.
DbWriter& addScurryCameraRow(DbWriter& db, float height, float radius)
{
    return db.row()
        .setString("NAME", "Scurry Cam")
        .setString("COMPONENT0", "Standard3rdPerson")
        .setString("COMPONENT1", "CameraSettings")
        .setFloat("STANDARD3RDPERSON_HEIGHT", height)
        .setFloat("STANDARD3RDPERSON_HEIGHT_MIN", height)
        .setFloat("STANDARD3RDPERSON_HEIGHT_MAX", height)
        .setFloat("STANDARD3RDPERSON_OUTER_RADIUS", radius)
        .setFloat("STANDARD3RDPERSON_INNER_RADIUS", radius);
}

// Each power gets the full set of columns, including those for the whirlwind, whatever its id.
std::vector<uint8_t> writeSpritePowerRows(const std::vector<SpritePowerRow>& rows)
{
    DbWriter db;
    for (const SpritePowerRow& r : rows)
    {
        db.row()
            .setInt("ID", r.mId)
            .setFloat("DURATION", r.mDuration)
            .setFloat("RADIUS", r.mRadius)
            .setFloat("HEIGHT", r.mHeight)
            .setInt("PFX", r.mPfx)
            .setInt("PFX_SECONDARY", r.mSecondaryPfx)
            .setFloat("MULTIPLIER", r.mMultiplier)
            .setInt("REPEATING_SOUND_BANK", r.mRepeatingBank)
            .setInt("REPEATING_SOUND_CUE", r.mRepeatingCue)
            .setFloat("INVULNERABILITY_PFX_REFIRE_DELAY", r.mRefireDelay)
            .setBool("SAFE_INSIDE_ATTACK", r.mbSafeInside)
            .setFloat("WHIRLWIND_TARGETING_ANGLE", r.mWhirlTargetingAngle)
            .setFloat("WHIRLWIND_TARGETING_RANGE", r.mWhirlTargetingRange)
            .setFloat("WHIRLWIND_UNTARGETED_RANGE", r.mWhirlUntargetedRange)
            .setInt("STARTUP_SOUND_BANK", r.mStartupBank)
            .setInt("STARTUP_SOUND_CUE", r.mStartupCue);
    }
    return db.write();
}

// The targets go into a single flat float array, in which captureTargets puts two numbers for each
// point. PAINTED is written even when empty.
std::vector<uint8_t> writeCaptureRows(const std::vector<CaptureRow>& rows)
{
    DbWriter db;
    for (const CaptureRow& r : rows)
    {
        db.row()
            .setString("NAME", r.mName)
            .setString("PAINTED", r.mPainted)
            .setFloat("TOTAL_TIME", r.mTotalTime)
            .set("TARGET_LIST", DbWriter::Value::floats(r.mTargets));
    }
    return db.write();
}

// Makes two points for each stage, so 3 stages give 6 points and 12 floats. Point 7 is (0.5, 0.3):
// 7 % 5 is 2 and 7 / 5 is 1. The lattice has 25 points, so from 13 stages on the walk starts over
// at (0.1, 0.1). Zero stages give an empty list.
std::vector<float> captureTargets(int stages)
{
    std::vector<float> targets;
    for (int i = 0; i < stages * 2; ++i)
    {
        // A 5 x 5 lattice from 0.1 to 0.9, walked in order.
        targets.push_back(0.1f + 0.2f * float(i % 5));
        targets.push_back(0.1f + 0.2f * float((i / 5) % 5));
    }
    return targets;
}
