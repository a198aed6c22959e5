#include "support/ParticleWriter.h"

#include "support/ImageBytes.h"
#include "support/ImageWriter.h"

namespace
{

uint32_t writeContainer(std::vector<uint8_t>& out, const ParticleWriter::Container& container)
{
    if (container.mId == 0)
    {
        return 0;
    }
    const uint32_t at = static_cast<uint32_t>(out.size());
    out.resize(at + 8);
    QzImageWrite16(out, at, container.mId);
    QzImageWrite16(out, at + 2, static_cast<uint16_t>(8 + container.mParams.size()));
    out.insert(out.end(), container.mParams.begin(), container.mParams.end());
    QzImagePad(out, 4);
    return at;
}
} // namespace

std::vector<uint8_t> ParticleWriter::write(Layout* layout) const
{
    Layout l;
    std::vector<uint8_t> out(32, 0);
    QzImageWrite32(out, 12, static_cast<uint32_t>(maSystem.size()));
    QzImageWrite32(out, 20, static_cast<uint32_t>(maProp.size()));
    l.mSystemTable = static_cast<uint32_t>(out.size());
    QzImageWrite32(out, 28, l.mSystemTable);
    out.resize(out.size() + 8 * maSystem.size());
    const uint32_t propTable = static_cast<uint32_t>(out.size());
    QzImageWrite32(out, 24, propTable);
    out.resize(out.size() + 8 * maProp.size());
    for (size_t s = 0; s < maSystem.size(); ++s)
    {
        const System& system = maSystem[s];
        const uint32_t at = static_cast<uint32_t>(out.size());
        l.maSystem.push_back(at);
        QzImageWrite32(out, l.mSystemTable + 8 * static_cast<uint32_t>(s), system.mId);
        QzImageWrite32(out, l.mSystemTable + 8 * static_cast<uint32_t>(s) + 4, at);
        out.resize(at + 112);
        for (size_t c = 0; c < system.mName.size() && c < 31; ++c)
        {
            out[at + c] = static_cast<uint8_t>(system.mName[c]);
        }
        out[at + 108] = system.mbCanUseOffscreenBuffer;
        out[at + 110] = system.mbBloom;
        l.maPattern.emplace_back();
        l.maKill.emplace_back();
        for (size_t p = 0; p < system.maPattern.size() && p < 8; ++p)
        {
            const Pattern& pattern = system.maPattern[p];
            const uint32_t header = static_cast<uint32_t>(out.size());
            l.maPattern.back().push_back(header);
            QzImageWrite32(out, at + 32 + 4 * static_cast<uint32_t>(p), header);
            out.resize(header + 20);
            QzImageWrite32(out, header, writeContainer(out, pattern.mEmit));
            QzImageWrite32(out, header + 4, writeContainer(out, pattern.mTick1));
            QzImageWrite32(out, header + 8, writeContainer(out, pattern.mTick2));
            const uint32_t kill = writeContainer(out, pattern.mKill);
            l.maKill.back().push_back(kill);
            QzImageWrite32(out, header + 12, kill);
            const uint32_t params = static_cast<uint32_t>(out.size());
            QzImageWrite32(out, header + 16, params);
            out.resize(params + 48);
            QzImageWrite32(out, params + 28, pattern.mFlags);
            QzImageWrite32(out, params + 40, static_cast<uint32_t>(pattern.maTexture.size()) << 24);
            for (int32_t texture : pattern.maTexture)
            {
                QzImageAppend32(out, static_cast<uint32_t>(texture));
            }
        }
    }
    for (size_t p = 0; p < maProp.size(); ++p)
    {
        QzImagePad(out, 32);
        l.maProp.push_back(static_cast<uint32_t>(out.size()));
        QzImageWrite32(out, propTable + 8 * static_cast<uint32_t>(p), maProp[p].first);
        QzImageWrite32(out, propTable + 8 * static_cast<uint32_t>(p) + 4, l.maProp.back());
        out.insert(out.end(), maProp[p].second.begin(), maProp[p].second.end());
    }
    l.mTextureBlock = static_cast<uint32_t>(out.size());
    QzImageWrite32(out, 16, l.mTextureBlock);
    out.resize(out.size() + 12 + 16 * mNumRects);
    QzImagePad(out, 32);
    l.mImage = static_cast<uint32_t>(out.size());
    QzImageWrite32(out, l.mTextureBlock + 4, l.mImage);
    out.insert(out.end(), mImage.begin(), mImage.end());
    if (layout)
    {
        *layout = l;
    }
    return out;
}

ParticleWriter ParticleWriter::sample()
{
    ParticleWriter writer;
    Pattern fountain;
    fountain.mTick1 = {2000, std::vector<uint8_t>(12, 0)};
    Pattern movers;
    movers.mEmit = {1001, std::vector<uint8_t>(8, 0)};
    movers.mTick1 = {2001, {}};
    movers.mTick2 = {2018, {}};
    movers.mKill = {3002, std::vector<uint8_t>(4, 0)};
    movers.mFlags = 0x0200; // early draw
    movers.maTexture = {1, 0};
    writer.maSystem.push_back({7, "Spark", {fountain}, false, true});
    writer.maSystem.push_back({9, "Smoke", {Pattern(), movers}, true, false});
    writer.mImage = ImageWriter(4, 4, GX_TF_RGBA8).addFrame(std::vector<uint8_t>(64, 0xff)).write();
    return writer;
}
