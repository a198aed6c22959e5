#pragma once
#include <string>
#include <vector>

#include "support/DbWriter.h"

// Table rows the pause book's pages read: lorebook pages and their layouts.
struct LorebookRow
{
    std::string mName;
    std::string mLayout;
    std::string mPageStore;
    std::string mImageStore;
    int mImageCount = 0;
    std::string mNoteStore;
    int mNoteCount = 0;
    // Store keys of the picture's pieces: picture 0 shows once all are set,
    // picture i once piece i is.
    std::vector<std::string> mPieces;
};

// Each page's texture is "Tex" + its name; its title, subtitle and text ids
// are its name + "_TITLE", "_SUB" and "_TEXT".
inline std::vector<uint8_t> writeLorebookRows(const std::vector<LorebookRow>& rows)
{
    DbWriter w;
    for (const LorebookRow& r : rows)
    {
        w.row()
            .setString("NAME", r.mName)
            .setString("TEXTURE", "Tex" + r.mName)
            .setString("TITLE", r.mName + "_TITLE")
            .setString("SUBTITLE", r.mName + "_SUB")
            .setString("TEXT", r.mName + "_TEXT")
            .setString("LAYOUT", r.mLayout)
            .setInt("IMAGE_COUNT", r.mImageCount);
        if (!r.mPageStore.empty())
        {
            w.setString("PAGE_PSTORE", r.mPageStore);
        }
        if (!r.mImageStore.empty())
        {
            w.setString("IMAGE_PSTORE", r.mImageStore);
        }
        if (!r.mPieces.empty())
        {
            w.setInt("SUBTEXTURES", 1).setInt("IMAGE_SUBPSTORES", int(r.mPieces.size()));
            for (size_t i = 0; i < r.mPieces.size(); ++i)
            {
                w.setString("IMAGE_PSTORE" + std::to_string(i + 1), r.mPieces[i]);
            }
        }
        if (!r.mNoteStore.empty())
        {
            w.setString("NOTE_PSTORE", r.mNoteStore).setInt("NOTE_COUNT", r.mNoteCount);
        }
    }
    return w.write();
}

// A layout of `pictures` pictures in field 0, picture i centred at
// (0.1 + 0.01 i, 0.2), 0.1 by 0.1, its title at (0.5, 0.1).
inline std::vector<uint8_t> writeGuideLayoutRows(const std::vector<std::pair<std::string, int>>& layouts)
{
    DbWriter w;
    for (const auto& [name, pictures] : layouts)
    {
        std::vector<float> field;
        for (int i = 0; i < pictures; ++i)
        {
            field.insert(field.end(), {0.1f + 0.01f * float(i), 0.2f, 0.1f, 0.1f, 255, 255, 255});
        }
        w.row()
            .setString("LAYOUT", name)
            .set("TITLEPARAMS", DbWriter::Value::floats({0.5f, 0.1f}))
            .set("FIELDUV", DbWriter::Value::floats({0, 0, 1, 1}));
        if (!field.empty())
        {
            w.set("FIELD0", DbWriter::Value::floats(field));
        }
    }
    return w.write();
}

// A move of `character`: its name and description ids, and the store key
// whose count unlocks it.
struct CharacterMoveRow
{
    std::string mCharacter;
    std::string mText;
    std::string mDescription;
    std::string mStoreTag;
    int mStoreCount = 0;
};

inline std::vector<uint8_t> writeCharacterMoveRows(const std::vector<CharacterMoveRow>& rows)
{
    using Value = DbWriter::Value;
    DbWriter w;
    for (const CharacterMoveRow& r : rows)
    {
        w.row()
            .set("CHARACTER", Value::symbol(r.mCharacter))
            .set("TEXTID", Value::symbol(r.mText))
            .set("DESCID", Value::symbol(r.mDescription))
            .set("PSTORETAG", Value::symbol(r.mStoreTag))
            .setInt("PSTORECOUNT", r.mStoreCount);
    }
    return w.write();
}

// Conversation nodes offering answers: a decision row (type 1) for each list,
// its answers' string ids in the row's string map.
inline std::vector<uint8_t> writeConversationAnswerRows(const std::vector<std::vector<std::string>>& answers)
{
    DbWriter w;
    int id = 1;
    for (const std::vector<std::string>& list : answers)
    {
        w.row().setInt("ID", id++).setInt("TYPE", 1).set("STRING_MAP", DbWriter::Value::strings(list));
    }
    return w.write();
}
