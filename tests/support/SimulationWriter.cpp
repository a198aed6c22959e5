/*
 * Collects the parts of a simulation record through chained calls and lays them out as one byte
 * image in write. Constraints and spheres are turned into bytes as they are added, while points,
 * cuts and strings stay as values until the write. The sections follow one another in a fixed
 * order, with the counts in the header ahead of them. Calls may come in any order between
 * sections, but within a section the order of adding is the order in the file.
 */
#include "support/SimulationWriter.h"

#include "support/ImageBytes.h"

namespace
{

void appendVector(std::vector<uint8_t>& out, const ClVector3d& v)
{
    QzImageAppendFloat(out, v.x);
    QzImageAppendFloat(out, v.y);
    QzImageAppendFloat(out, v.z);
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

// Type 0. The five words take 20 bytes and the resize pads the record with zeros to 32. Constraint
// records differ in length by type, so a reader has to step through them by the type word instead
// of a fixed stride.
SimulationWriter& SimulationWriter::segment(int a, int b, float restLength, int parameterId)
{
    std::vector<uint8_t> r;
    QzImageAppend32(r, 0);
    QzImageAppend32(r, uint32_t(a));
    QzImageAppend32(r, uint32_t(b));
    QzImageAppendFloat(r, restLength);
    QzImageAppend32(r, uint32_t(parameterId));
    r.resize(32);
    mConstraints.push_back(r);
    return *this;
}

// Type 1. Two words, three floats and the parameter id come to exactly 24 bytes, so no padding
// follows.
SimulationWriter& SimulationWriter::anchor(int point, const ClVector3d& at, int parameterId)
{
    std::vector<uint8_t> r;
    QzImageAppend32(r, 1);
    QzImageAppend32(r, uint32_t(point));
    appendVector(r, at);
    QzImageAppend32(r, uint32_t(parameterId));
    mConstraints.push_back(r);
    return *this;
}

// Type 2: 12 bytes of fields, padded to 16.
SimulationWriter& SimulationWriter::boneAttachment(int point, int bone)
{
    std::vector<uint8_t> r;
    QzImageAppend32(r, 2);
    QzImageAppend32(r, uint32_t(point));
    QzImageAppend32(r, uint32_t(bone));
    r.resize(16);
    mConstraints.push_back(r);
    return *this;
}

SimulationWriter& SimulationWriter::rawConstraint(int type)
{
    std::vector<uint8_t> r;
    QzImageAppend32(r, uint32_t(type));
    r.resize(16);
    mConstraints.push_back(r);
    return *this;
}

// Eight words, 32 bytes, with zeros in the third and the last.
SimulationWriter& SimulationWriter::sphere(int bone, float radius, int group, const ClVector3d& offset)
{
    std::vector<uint8_t> r;
    QzImageAppend32(r, uint32_t(bone));
    QzImageAppendFloat(r, radius);
    QzImageAppend32(r, 0);
    QzImageAppend32(r, uint32_t(group));
    appendVector(r, offset);
    QzImageAppend32(r, 0);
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

// Leaves the collected parts as they are, so it can be called again, for either kind of record.
// Only mOffsets changes, and it describes the latest call.
std::vector<uint8_t> SimulationWriter::write(bool character) const
{
    const std::vector<std::vector<uint8_t>> noSpheres;
    // A generic record drops the spheres added earlier: its sphere count and sphere offset are
    // both 0.
    const auto& spheres = character ? mSpheres : noSpheres;
    std::vector<uint8_t> out;
    QzImageAppend32(out, 1);
    QzImageAppend32(out, 0);
    QzImageAppend32(out, uint32_t(mPoints.size()));
    QzImageAppend32(out, uint32_t(mConstraints.size()));
    QzImageAppendFloat(out, mGravity);
    QzImageAppendFloat(out, mSpring);
    QzImageAppend32(out, uint32_t(spheres.size()));
    QzImageAppend32(out, uint32_t(mCuts.size()));
    QzImageAppend32(out, uint32_t(mStrings.size()));
    QzImageAppend32(out, uint32_t(mGroup));
    // Ten words come before this one, so it stands at byte 40. It is filled in once the
    // constraints, whose total length varies, have been written. The header ends at 52, where the
    // points begin.
    const size_t spheresOffsetAt = out.size();
    QzImageAppend32(out, 0);
    QzImageAppend32(out, 0);
    QzImageAppend32(out, 0);

    mOffsets["points"] = static_cast<uint32_t>(out.size());
    for (const Point& p : mPoints)
    {
        QzImageAppend32(out, uint32_t(p.mId));
        out.push_back(p.mbRootDirection ? 1 : 0);
        // Pads the one-byte flag to a full word. A point takes 48 bytes, so two points put the
        // constraints at 52 + 96 = 148.
        out.resize(out.size() + 3);
        QzImageAppendFloat(out, p.mMass);
        QzImageAppendFloat(out, p.mRigidity);
        appendVector(out, p.mPosition);
        appendVector(out, p.mRootDirection);
        QzImageAppend32(out, uint32_t(p.mBone));
        QzImageAppendFloat(out, p.mDamping);
    }
    mOffsets["constraints"] = static_cast<uint32_t>(out.size());
    for (const auto& c : mConstraints)
    {
        out.insert(out.end(), c.begin(), c.end());
    }
    mOffsets["spheres"] = static_cast<uint32_t>(out.size());
    // The header says 0 when there are no spheres, whereas mOffsets still records the place where
    // they would start.
    QzImageWrite32(out, static_cast<uint32_t>(spheresOffsetAt), spheres.empty() ? 0u : uint32_t(out.size()));
    for (const auto& s : spheres)
    {
        out.insert(out.end(), s.begin(), s.end());
    }
    mOffsets["cuts"] = static_cast<uint32_t>(out.size());
    for (const auto& [segment, ratio] : mCuts)
    {
        QzImageAppend32(out, uint32_t(segment));
        QzImageAppendFloat(out, ratio);
        // Fills each cut up to 16 bytes.
        out.resize(out.size() + 8);
    }
    mOffsets["strings"] = static_cast<uint32_t>(out.size());
    const size_t strings = out.size();
    // Reserves all the 32-byte string records first, so that the table stays unbroken and the id
    // lists gather behind it. Records are addressed by offset because appending ids can move the
    // buffer.
    out.resize(out.size() + 32 * mStrings.size());
    for (size_t i = 0; i < mStrings.size(); ++i)
    {
        const String& s = mStrings[i];
        const uint32_t at = static_cast<uint32_t>(strings + 32 * i);
        QzImageWrite32(out, at, s.mTexture);
        QzImageWriteFloat(out, at + 4, s.mRepeat);
        QzImageWriteFloat(out, at + 8, s.mWidth);
        QzImageWrite32(out, at + 12, static_cast<uint32_t>(s.mIds.size()));
        // The list offset counts from the string's own record, not from the start of the image.
        // With two strings of three ids each, the first stores 64 and the second 64 + 12 - 32 =
        // 44.
        QzImageWrite32(out, at + 16, static_cast<uint32_t>(out.size()) - at);
        for (int id : s.mIds)
        {
            QzImageAppend32(out, uint32_t(id));
        }
    }
    return out;
}
