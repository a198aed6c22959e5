#pragma once
#include "QzMath/ClColor.h"
#include "QzMath/ClVector2d.h"
#include "Tarvo/DB/ClDBTable.h"

// One picture placed on a lorebook page: centre, size, tint and the texture
// area of its field.
struct ClLorebookImageData
{
    ClLorebookImageData();

    float mCx;
    float mCy;
    float mWidth;
    float mHeight;
    ClColor mColor;
    ClVector2d mUpperLeft;
    ClVector2d mLowerRight;
};

// A page layout: tint, the texture areas of its seven picture fields, the
// pictures placed in them, and where the title and text go.
class ClGuideLayoutRecord : public ClDBRecord
{
public:
    static constexpr int scFieldCount = 7;
    static constexpr int scFloatsPerImage = 7;
    // Image numbers are signed bytes.
    static constexpr int scMaxImages = 127;

    signed char getNumImages() const { return static_cast<signed char>(mNumImages); }
    const char* getLayoutName() const { return mpLayoutName; }
    // A copy of entry n; the default entry for a number outside the page.
    ClLorebookImageData getImageDataByNum(char n) const;
    // The first two floats of "TITLEPARAMS"; (0, 0) without them.
    ClVector2d getTitlePosition() const;

    int mLoadIndex = 0;
    int mNumImages = 0;
    const char* mpLayoutName = nullptr;
    ClDB::ClArray<float>* mpPageTint = nullptr;
    ClDB::ClArray<float>* mpFieldUV = nullptr;
    ClDB::ClArray<float>* mpTitlePosition = nullptr;
    ClDB::ClArray<float>* mpTextPosition = nullptr;
    ClLorebookImageData* mpaImagesOnPage = nullptr;
};

// The "GuideLayoutDB" table: lorebook page layouts found by name.
class ClGuideLayoutDB : public ClDBTable<ClGuideLayoutRecord>
{
public:
    ClGuideLayoutDB();

    static ClGuideLayoutDB& instance();

    bool reset() override;

    unsigned int getRecordCount() const { return getRowCount(); }
    // A null or empty name gives the default layout (no data); otherwise the
    // first row of that name ignoring case, else null.
    const ClGuideLayoutRecord* getRecord(const char* name) const;

protected:
    eRow finishRow(ClGuideLayoutRecord& row, const ClEntry* entries, unsigned int count) override;

private:
    static ClGuideLayoutRecord smDefaultRecord;
};
