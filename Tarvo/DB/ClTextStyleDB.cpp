/*
 * Builds text styles from table rows and registers each under its hashed name. A style records in
 * a mask which properties its row really set, so a default can be told from a chosen value.
 * Registration passes the address of the style inside the row, so the registry is emptied before
 * the rows are loaded anew or reset.
 */
#include "Tarvo/DB/ClTextStyleDB.h"

#include "QzEngine/EngineGUI/QzTextStyleManagement.h"

namespace
{
ClTextStyleDB sTextStyleDB;

// Keeps the low eight bits and does not clamp: 256 becomes 0 and -1 becomes 255.
uint8_t toByte(int value)
{
    return static_cast<uint8_t>(value);
}

struct ClFloatProperty
{
    const char* mpColumn;
    void (ClTextStyle::*mpSet)(float);
    int mProperty;
};
constexpr ClFloatProperty scaFloatProperties[] = {
    {"SCALE", &ClTextStyle::setScale, ClTextStyle::PROPERTY_SCALE},
    {"BONUS_LEADING", &ClTextStyle::setBonusLeading, ClTextStyle::PROPERTY_BONUS_LEADING},
    {"BONUS_KERNING", &ClTextStyle::setBonusKerning, ClTextStyle::PROPERTY_BONUS_KERNING},
    {"STROKE_WIDTH", &ClTextStyle::setStrokeWidth, ClTextStyle::PROPERTY_STROKE_WIDTH},
};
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
    // Runs before anything can fail, so after a failed load no earlier style is left registered.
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
        // Advances only for named records, so skipped ones leave no gap between the rows.
        ClTextStyleRecord& row = rows[next++];
        row.mpName = name;
        int mask = 0;
        int rgba[4] = {255, 255, 255, 255};
        bool colour = false;
        const char* columns[4] = {"COLOR_R", "COLOR_G", "COLOR_B", "COLOR_A"};
        for (int i = 0; i < 4; ++i)
        {
            // The read stands on the left so that all four channels are read even after one was
            // found. A row with only COLOR_G 128 gives 255, 128, 255, 255.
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
        for (const ClFloatProperty& property : scaFloatProperties)
        {
            float value = 0.0f;
            // The bit follows from the column being read, not from the value, so an explicit 0
            // still counts as set.
            if (setEntryData(property.mpColumn, entries, count, value))
            {
                (row.mStyle.*property.mpSet)(value);
                mask |= property.mProperty;
            }
        }
        row.mStyle.setPropertyMask(mask);
        QzTextStyleManagement::registerStyle(ClHashedString(name), &row.mStyle);
    }
    return true;
}

bool ClTextStyleDB::reset()
{
    // Must come before the base reset, while the registered styles still exist.
    QzTextStyleManagement::clearList();
    return ClDB::reset();
}
