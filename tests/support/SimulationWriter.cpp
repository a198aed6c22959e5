#include "support/SimulationWriter.h"

#include "support/ImageBytes.h"

namespace
{
void appendFloat(std::vector<uint8_t>& out, float value)
{
    const size_t at = out.size();
    out.resize(at + 4);
    QzImagePut32(out.data() + at, QzImageFloatBits(value));
}

void appendVector(std::vector<uint8_t>& out, const ClVector3d& v)
{
    appendFloat(out, v.x);
    appendFloat(out, v.y);
    appendFloat(out, v.z);
}

void appendInt(std::vector<uint8_t>& out, int value)
{
    QzImageAppend32(out, static_cast<uint32_t>(value));
}
} // namespace

SimulationWriter& SimulationWriter::gravity(float g)
{
    mGravity = g;
    return *this;
}

SimulationWriter& SimulationWriter::springConstant(float k)
{
    mSpring = k;
    return *this;
}

SimulationWriter& SimulationWriter::sphereGroup(int group)
{
    mGroup = group;
    return *this;
}

SimulationWriter& SimulationWriter::point(const Point& point)
{
    mPoints.push_back(point);
    return *this;
}

SimulationWriter& SimulationWriter::segment(int a, int b, float restLength, int parameterId)
{
    std::vector<uint8_t> r;
    appendInt(r, 0);
    appendInt(r, a);
    appendInt(r, b);
    appendFloat(r, restLength);
    appendInt(r, parameterId);
    r.resize(32);
    mConstraints.push_back(r);
    return *this;
}

SimulationWriter& SimulationWriter::anchor(int point, const ClVector3d& at, int parameterId)
{
    std::vector<uint8_t> r;
    appendInt(r, 1);
    appendInt(r, point);
    appendVector(r, at);
    appendInt(r, parameterId);
    mConstraints.push_back(r);
    return *this;
}

SimulationWriter& SimulationWriter::boneAttachment(int point, int bone)
{
    std::vector<uint8_t> r;
    appendInt(r, 2);
    appendInt(r, point);
    appendInt(r, bone);
    r.resize(16);
    mConstraints.push_back(r);
    return *this;
}

SimulationWriter& SimulationWriter::rawConstraint(int type)
{
    std::vector<uint8_t> r;
    appendInt(r, type);
    r.resize(16);
    mConstraints.push_back(r);
    return *this;
}

SimulationWriter& SimulationWriter::sphere(int bone, float radius, int group, const ClVector3d& offset)
{
    std::vector<uint8_t> r;
    appendInt(r, bone);
    appendFloat(r, radius);
    appendInt(r, 0);
    appendInt(r, group);
    appendVector(r, offset);
    appendInt(r, 0);
    mSpheres.push_back(r);
    return *this;
}

SimulationWriter& SimulationWriter::cut(int segment, float ratio)
{
    mCuts.emplace_back(segment, ratio);
    return *this;
}

SimulationWriter& SimulationWriter::drawString(uint32_t texture, float repeat, float width, const std::vector<int>& ids)
{
    mStrings.push_back({texture, repeat, width, ids});
    return *this;
}

std::vector<uint8_t> SimulationWriter::write(bool character) const
{
    const std::vector<std::vector<uint8_t>> noSpheres;
    const auto& spheres = character ? mSpheres : noSpheres;
    std::vector<uint8_t> out;
    appendInt(out, 1);
    appendInt(out, 0);
    appendInt(out, static_cast<int>(mPoints.size()));
    appendInt(out, static_cast<int>(mConstraints.size()));
    appendFloat(out, mGravity);
    appendFloat(out, mSpring);
    appendInt(out, static_cast<int>(spheres.size()));
    appendInt(out, static_cast<int>(mCuts.size()));
    appendInt(out, static_cast<int>(mStrings.size()));
    appendInt(out, mGroup);
    const size_t spheresOffsetAt = out.size();
    appendInt(out, 0);
    appendInt(out, 0);
    appendInt(out, 0);

    mOffsets["points"] = static_cast<uint32_t>(out.size());
    for (const Point& p : mPoints)
    {
        appendInt(out, p.mId);
        out.push_back(p.mbRootDirection ? 1 : 0);
        out.resize(out.size() + 3);
        appendFloat(out, p.mMass);
        appendFloat(out, p.mRigidity);
        appendVector(out, p.mPosition);
        appendVector(out, p.mRootDirection);
        appendInt(out, p.mBone);
        appendFloat(out, p.mDamping);
    }
    mOffsets["constraints"] = static_cast<uint32_t>(out.size());
    for (const auto& c : mConstraints)
    {
        out.insert(out.end(), c.begin(), c.end());
    }
    mOffsets["spheres"] = static_cast<uint32_t>(out.size());
    QzImageWrite32(out, static_cast<uint32_t>(spheresOffsetAt), spheres.empty() ? 0u : uint32_t(out.size()));
    for (const auto& s : spheres)
    {
        out.insert(out.end(), s.begin(), s.end());
    }
    mOffsets["cuts"] = static_cast<uint32_t>(out.size());
    for (const auto& [segment, ratio] : mCuts)
    {
        appendInt(out, segment);
        appendFloat(out, ratio);
        out.resize(out.size() + 8);
    }
    mOffsets["strings"] = static_cast<uint32_t>(out.size());
    const size_t strings = out.size();
    out.resize(out.size() + 32 * mStrings.size());
    for (size_t i = 0; i < mStrings.size(); ++i)
    {
        const String& s = mStrings[i];
        const uint32_t at = static_cast<uint32_t>(strings + 32 * i);
        QzImageWrite32(out, at, s.mTexture);
        QzImageWriteFloat(out, at + 4, s.mRepeat);
        QzImageWriteFloat(out, at + 8, s.mWidth);
        QzImageWrite32(out, at + 12, static_cast<uint32_t>(s.mIds.size()));
        QzImageWrite32(out, at + 16, static_cast<uint32_t>(out.size()) - at);
        for (int id : s.mIds)
        {
            appendInt(out, id);
        }
    }
    return out;
}
