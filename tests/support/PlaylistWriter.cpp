/*
 * Builds a playlist image front to back in one growing byte vector. The header and the type
 * records are laid down first, then for each type its name, its sequences and their instructions.
 * Space is reserved before it is filled, and the offset that reserving returns is patched into the
 * parent record. Records are held by offset and not by pointer, because growing the vector can
 * move its bytes.
 */
#include "support/PlaylistWriter.h"

#include <cstring>

#include "support/ImageBytes.h"

namespace
{
using namespace PlaylistFile;

// Rounds the size up to a multiple of 4, so records stay aligned: 5 bytes take 8, and 0 take none.
// The new bytes are zero, which leaves unwritten fields as 0.
uint32_t reserve(std::vector<uint8_t>& data, size_t bytes)
{
    const uint32_t at = uint32_t(data.size());
    data.resize(data.size() + ((bytes + 3) & ~size_t(3)), 0);
    return at;
}

// The terminating zero is stored too, so a 7-letter name takes 8 bytes and an empty one still gets
// an offset of its own.
uint32_t writeText(std::vector<uint8_t>& data, const std::string& text)
{
    const uint32_t at = reserve(data, text.size() + 1);
    std::memcpy(data.data() + at, text.c_str(), text.size() + 1);
    return at;
}

// The caller must have reserved the record, and resolved `value` to an offset, beforehand. Nothing
// here grows the vector, so the pointer stays good throughout.
void writeInstruction(std::vector<uint8_t>& data, uint32_t at, const PlaylistStep& step, uint32_t value)
{
    uint8_t* p = data.data() + at;
    QzImagePut32(p + Instruction::scType, uint32_t(step.mType));
    QzImagePut32(p + Instruction::scValue, value);
    QzImagePut32(p + Instruction::scStartVolume, QzImageFloatBits(step.mStartVolume));
    QzImagePut32(p + Instruction::scFadeInLevel, QzImageFloatBits(step.mFadeInLevel));
    QzImagePut32(p + Instruction::scFadeInTime, uint32_t(step.mFadeInTime));
    QzImagePut32(p + Instruction::scFadeInStart, uint32_t(step.mFadeInStart));
    QzImagePut32(p + Instruction::scFadeOutVolume, QzImageFloatBits(step.mFadeOutVolume));
    QzImagePut32(p + Instruction::scFadeOutTime, uint32_t(step.mFadeOutTime));
    QzImagePut32(p + Instruction::scFadeOutStart, uint32_t(step.mFadeOutStart));
    QzImagePut32(p + Instruction::scPreloadLead, uint32_t(step.mPreloadLead));
}
} // namespace

std::vector<uint8_t> writePlaylist(const std::vector<PlaylistTypeRow>& types, PlaylistLayout* layout)
{
    std::vector<uint8_t> data;
    // This must be the first reservation: the header's fields are written at fixed offsets from 0.
    reserve(data, Header::scTypes + 4 * types.size());
    std::memcpy(data.data() + Header::scTag, "play", 4);
    QzImagePut32(data.data() + Header::scVersion, 4);
    QzImagePut32(data.data() + Header::scCount, uint32_t(types.size()));
    // The type records first, so a jump knows where its target is.
    std::vector<uint32_t> typeAt;
    for (const PlaylistTypeRow& type : types)
    {
        typeAt.push_back(reserve(data, Type::scSequences + 4 * type.mSequences.size()));
    }
    PlaylistLayout written;
    for (size_t t = 0; t < types.size(); ++t)
    {
        QzImagePut32(data.data() + Header::scTypes + 4 * t, typeAt[t]);
        // Kept in a local because writing the text can move the buffer; data.data() has to be read
        // after it.
        const uint32_t name = writeText(data, types[t].mName);
        QzImagePut32(data.data() + typeAt[t] + Type::scName, name);
        QzImagePut32(data.data() + typeAt[t] + Type::scCount, uint32_t(types[t].mSequences.size()));
        for (size_t s = 0; s < types[t].mSequences.size(); ++s)
        {
            const PlaylistSequenceRow& sequence = types[t].mSequences[s];
            const uint32_t at = reserve(data, Sequence::scInstructions + 4 * sequence.mSteps.size());
            QzImagePut32(data.data() + typeAt[t] + Type::scSequences + 4 * s, at);
            QzImagePut32(data.data() + at + Sequence::scId, uint32_t(sequence.mId));
            QzImagePut32(data.data() + at + Sequence::scCount, uint32_t(sequence.mSteps.size()));
            for (size_t i = 0; i < sequence.mSteps.size(); ++i)
            {
                const PlaylistStep& step = sequence.mSteps[i];
                // A jump gets its target record's offset. A target out of range gives 0, and so
                // does a negative one, which becomes a huge size_t.
                const uint32_t value = step.mType == 0 ? writeText(data, step.mSegment)
                                       : step.mType == 1 && size_t(step.mTarget) < typeAt.size()
                                           ? typeAt[size_t(step.mTarget)]
                                           : 0u;
                const uint32_t instruction = reserve(data, Instruction::scSize);
                writeInstruction(data, instruction, step, value);
                QzImagePut32(data.data() + at + Sequence::scInstructions + 4 * i, instruction);
                written.maInstructions.push_back(instruction);
            }
        }
    }
    written.maTypes = typeAt;
    if (layout)
    {
        *layout = written;
    }
    return data;
}
