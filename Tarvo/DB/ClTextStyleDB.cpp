#include "Tarvo/DB/ClTextStyleDB.h"

#include "QzEngine/EngineGUI/QzTextStyleManagement.h"

namespace
{
ClTextStyleDB sTextStyleDB;

uint8_t toByte(int value)
{
    return static_cast<uint8_t>(value);
}
} // namespace

ClTextStyleDB::ClTextStyleDB() : ClDB("TextStyleDB")
{
}

ClTextStyleDB& ClTextStyleDB::instance()
{
    return sTextStyleDB;
}

bool ClTextStyleDB::load(unsigned char* image, unsigned int size)
{
    QzTextStyleManagement::clearList();
    if (!ClDB::load(image, size))
    {
        return false;
    }
    ClTextStyleRecord* rows = allocateRecords<ClTextStyleRecord>();
    if (!rows)
    {
        return false;
    }
    uint32_t next = 0;
    const ClEntry* entries = nullptr;
    unsigned int count = 0;
    for (ClRecordCursor cursor(*this); cursor.next(entries, count);)
    {
        const char* name = getStringData("NAME", entries, count);
        if (!name)
        {
            continue;
        }
        ClTextStyleRecord& row = rows[next++];
        row.mpName = name;
        int mask = 0;
        int rgba[4] = {255, 255, 255, 255};
        bool colour = false;
        const char* columns[4] = {"COLOR_R", "COLOR_G", "COLOR_B", "COLOR_A"};
        for (int i = 0; i < 4; ++i)
        {
            colour = setEntryData(columns[i], entries, count, rgba[i]) || colour;
        }
        if (colour)
        {
            row.mStyle.setColor({{toByte(rgba[0]), toByte(rgba[1]), toByte(rgba[2]), toByte(rgba[3])}});
            mask |= ClTextStyle::PROPERTY_COLOR;
        }
        if (const char* font = getStringData("FONT", entries, count))
        {
            row.mStyle.setFontName(font);
            mask |= ClTextStyle::PROPERTY_FONT;
        }
        float value = 0.0f;
        if (setEntryData("SCALE", entries, count, value))
        {
            row.mStyle.setScale(value);
            mask |= ClTextStyle::PROPERTY_SCALE;
        }
        if (setEntryData("BONUS_LEADING", entries, count, value))
        {
            row.mStyle.setBonusLeading(value);
            mask |= ClTextStyle::PROPERTY_BONUS_LEADING;
        }
        if (setEntryData("BONUS_KERNING", entries, count, value))
        {
            row.mStyle.setBonusKerning(value);
            mask |= ClTextStyle::PROPERTY_BONUS_KERNING;
        }
        if (setEntryData("STROKE_WIDTH", entries, count, value))
        {
            row.mStyle.setStrokeWidth(value);
            mask |= ClTextStyle::PROPERTY_STROKE_WIDTH;
        }
        row.mStyle.setPropertyMask(mask);
        QzTextStyleManagement::registerStyle(ClHashedString(name), &row.mStyle);
    }
    return true;
}

bool ClTextStyleDB::reset()
{
    QzTextStyleManagement::clearList();
    return ClDB::reset();
}
