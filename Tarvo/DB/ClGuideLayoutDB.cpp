/*
 * Turns each guide layout record into a row with an array of placed pictures. The listed columns
 * supply the name, the title and text parameters and the texture areas; finishRow then handles the
 * FIELD arrays in two passes, first counting pictures to size one block, then filling it in field
 * order. Rows are found by name, and getImageDataByNum hands out copies of single pictures.
 */
#include "Tarvo/DB/ClGuideLayoutDB.h"

#include <new>
#include <strings.h>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzString.h"

ClGuideLayoutRecord ClGuideLayoutDB::smDefaultRecord;

namespace
{
using R = ClGuideLayoutRecord;

// The picture fields are read after the texture areas they use.
constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mpLayoutName>("LAYOUT"),       column<&R::mpPageTint>("TINT"),
    column<&R::mpFieldUV>("FIELDUV"),         column<&R::mpTitlePosition>("TITLEPARAMS"),
    column<&R::mpTextPosition>("TEXTPARAMS"),
};

ClGuideLayoutDB sGuideLayoutDB;

// Keeps the low eight bits instead of clamping: 255 stays 255, 256 wraps to 0 and -1 gives 255.
uint8_t colorByte(float value)
{
    return static_cast<uint8_t>(ClDB::floatToInt(value) & 0xFF);
}
} // namespace

ClLorebookImageData::ClLorebookImageData()
    : mCx(0.0f), mCy(0.0f), mWidth(0.0f), mHeight(0.0f), mColor{{{255, 255, 255, 255}}}, mUpperLeft(0.0f, 0.0f),
      mLowerRight(1.0f, 1.0f)
{
}

ClLorebookImageData ClGuideLayoutRecord::getImageDataByNum(char n) const
{
    // Plain char is unsigned on some platforms; the cast makes 0xFF read as -1 on all of them, so
    // the range test refuses it.
    const int index = static_cast<signed char>(n);
    if (!mpaImagesOnPage || index < 0 || index >= mNumImages)
    {
        return ClLorebookImageData();
    }
    return mpaImagesOnPage[index];
}

ClVector2d ClGuideLayoutRecord::getTitlePosition() const
{
    if (!mpTitlePosition || mpTitlePosition->getCount() < 2)
    {
        return ClVector2d(0.0f, 0.0f);
    }
    return ClVector2d(mpTitlePosition->get(0), mpTitlePosition->get(1));
}

ClGuideLayoutDB::ClGuideLayoutDB() : ClDBTable("GuideLayoutDB", scaColumns)
{
}

ClGuideLayoutDB& ClGuideLayoutDB::instance()
{
    return sGuideLayoutDB;
}

const ClGuideLayoutRecord* ClGuideLayoutDB::getRecord(const char* name) const
{
    // No name gives the shared default record, but an unknown name gives null, so callers still
    // have to check.
    if (!name || !*name)
    {
        return &smDefaultRecord;
    }
    return findRow([name](const ClGuideLayoutRecord& row)
                   { return row.mpLayoutName && strcasecmp(row.mpLayoutName, name) == 0; });
}

// Every 7 floats of a field's column place one picture; a remainder is ignored.
ClDBTable<ClGuideLayoutRecord>::eRow ClGuideLayoutDB::finishRow(ClGuideLayoutRecord& row, const ClEntry* entries,
                                                                unsigned int count)
{
    ClArray<float>* fields[ClGuideLayoutRecord::scFieldCount] = {};
    unsigned int total = 0;
    for (int k = 0; k < ClGuideLayoutRecord::scFieldCount; ++k)
    {
        char column[16];
        QzSnprintf(column, sizeof(column), "FIELD%d", k);
        fields[k] = getEntryArray<float>(column, entries, count);
        if (fields[k])
        {
            // Integer division counts whole groups: 16 floats give 2 pictures.
            total += fields[k]->getCount() / ClGuideLayoutRecord::scFloatsPerImage;
        }
    }
    if (total > unsigned(ClGuideLayoutRecord::scMaxImages))
    {
        ClDevConsole::printf("ClGuideLayoutDB: {yWARNING}: layout %s places %u pictures; the first %d are kept\n",
                             row.mpLayoutName ? row.mpLayoutName : "(unnamed)", total,
                             ClGuideLayoutRecord::scMaxImages);
        total = ClGuideLayoutRecord::scMaxImages;
    }
    // Set before the early returns, so a row without pictures has a count of 0 and a null array,
    // which getImageDataByNum tests for.
    row.mNumImages = int(total);
    row.mLoadIndex = 0;
    if (total == 0)
    {
        return ROW_KEEP;
    }
    void* block = allocateBlock(uint32_t(sizeof(ClLorebookImageData)) * total, 16);
    if (!block)
    {
        ClDevConsole::printf("ClGuideLayoutDB: {rERROR}: no memory for the %u pictures of layout %s\n", total,
                             row.mpLayoutName ? row.mpLayoutName : "(unnamed)");
        // Makes load drop the rows counted so far and return false.
        return ROW_FAIL;
    }
    row.mpaImagesOnPage = static_cast<ClLorebookImageData*>(block);
    for (unsigned int i = 0; i < total; ++i)
    {
        // The block is raw memory, so each picture is constructed in place. These defaults remain
        // when the row has no FIELDUV.
        new (&row.mpaImagesOnPage[i]) ClLorebookImageData();
    }
    if (!row.mpFieldUV)
    {
        return ROW_KEEP;
    }
    for (int k = 0; k < ClGuideLayoutRecord::scFieldCount; ++k)
    {
        const ClArray<float>* field = fields[k];
        if (!field)
        {
            continue;
        }
        // A texture-area array too short for this field leaves the whole texture.
        const bool hasUV = row.mpFieldUV->getCount() >= uint32_t(4 * (k + 1));
        // With 16 floats, groups start at 0 and 7; 14 + 7 exceeds 16 and ends the loop. The second
        // test stops at the picture limit, even inside a field.
        for (uint32_t group = 0;
             group + ClGuideLayoutRecord::scFloatsPerImage <= field->getCount() && row.mLoadIndex < row.mNumImages;
             group += ClGuideLayoutRecord::scFloatsPerImage)
        {
            ClLorebookImageData& image = row.mpaImagesOnPage[row.mLoadIndex++];
            image.mCx = field->get(group);
            image.mCy = field->get(group + 1);
            image.mWidth = field->get(group + 2);
            image.mHeight = field->get(group + 3);
            image.mColor.maRgba[0] = colorByte(field->get(group + 4));
            image.mColor.maRgba[1] = colorByte(field->get(group + 5));
            image.mColor.maRgba[2] = colorByte(field->get(group + 6));
            image.mColor.maRgba[3] = 255;
            if (hasUV)
            {
                // Each field owns four floats: field 2 uses 8 to 11, so the array needs at least
                // 12.
                const uint32_t uv = uint32_t(4 * k);
                image.mUpperLeft = ClVector2d(row.mpFieldUV->get(uv), row.mpFieldUV->get(uv + 1));
                image.mLowerRight = ClVector2d(row.mpFieldUV->get(uv + 2), row.mpFieldUV->get(uv + 3));
            }
        }
    }
    return ROW_KEEP;
}

bool ClGuideLayoutDB::reset()
{
    // The default record is static and not one of the table's rows; only its id is set here.
    smDefaultRecord.mID = -1;
    return ClDB::reset();
}
