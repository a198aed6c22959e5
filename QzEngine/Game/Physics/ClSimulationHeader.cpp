/*
 * Walks a big-endian simulation record once from front to back and notes where each group lies,
 * checking every group against the view before its pointer is used. A byte cursor starts behind
 * the header and moves over control points, constraints, spheres for character records, cuts and
 * draw strings, so each group's place depends on the sizes before it. The layout holds pointers
 * into the record, not copies, and is valid only as long as those bytes are.
 */
#include "QzEngine/Game/Physics/ClSimulationHeader.h"

#include "QzMachine/Memory/ClImageView.h"

// A bone attachment has a size only in character records. In a generic record it gives 0, which
// locate treats like an unknown type.
uint32_t ClSimulationLayout::constraintSize(int32_t type, bool character)
{
    switch (type)
    {
    case eSegmentLength:
        return sizeof(ClSDFSegmentLength);
    case eStaticAttachment:
        return sizeof(ClSDFStaticAttachment);
    case eBoneAttachment:
        return character ? sizeof(ClSDFBoneAttachment) : 0;
    default:
        return 0;
    }
}

// On failure the layout may be partly filled, so it may be used only after a true result.
bool ClSimulationLayout::locate(const ClImageView& record, bool character, ClSimulationLayout& out)
{
    out = ClSimulationLayout();
    const auto* header = record.at<ClSimulationHeader>(0);
    if (header == nullptr)
    {
        return record.fail("simulation record header lies outside");
    }
    const int32_t points = header->mControlPointCount.get();
    const int32_t constraints = header->mConstraintCount.get();
    const int32_t spheres = header->mCollisionSphereCount.get();
    const int32_t cuts = header->mCutCount.get();
    const int32_t strings = header->mDrawStringCount.get();
    // Checked before the casts to unsigned below, where -1 would turn into 4294967295.
    if (points < 0 || constraints < 0 || spheres < 0 || cuts < 0 || strings < 0)
    {
        return record.fail("negative count in simulation record (%d points, %d constraints, %d spheres, %d cuts, "
                           "%d strings)",
                           points, constraints, spheres, cuts, strings);
    }
    // For example, 10 points take the cursor from 52 to 52 + 10 * 48 = 532, and two segment
    // records of 32 bytes then take it to 596.
    uint32_t at = sizeof(ClSimulationHeader);
    out.mpHeader = header;
    out.mpControlPoints = record.array<ClSDFControlPoint>(at, static_cast<uint32_t>(points));
    if (out.mpControlPoints == nullptr)
    {
        return record.fail("%d control points do not fit", points);
    }
    out.mControlPointCount = points;
    at += static_cast<uint32_t>(points) * sizeof(ClSDFControlPoint);
    out.mpConstraints = record.base() + at;
    for (int32_t i = 0; i < constraints; ++i)
    {
        // Constraint records differ in size, so the type word must fit and be read before the
        // whole record can be checked.
        const auto* type = record.at<QzBE<int32_t>>(at);
        if (type == nullptr)
        {
            return record.fail("constraint record %d lies outside", i);
        }
        const uint32_t size = constraintSize(type->get(), character);
        if (size == 0)
        {
            // Still a success: the constraints counted so far stand, while spheres, cuts and
            // strings remain null with counts of 0. Their place can't be found without this
            // record's size.
            out.mbEndsEarly = true;
            return true;
        }
        if (!record.contains(at, size))
        {
            return record.fail("constraint record %d of type %d lies outside", i, type->get());
        }
        at += size;
        ++out.mConstraintCount;
    }
    if (character)
    {
        // The spheres used are those at mSpheresOffset, counted from the start of the record.
        const int32_t spheresAt = header->mSpheresOffset.get();
        if (spheres > 0 &&
            (spheresAt < 0 || record.array<ClCollisionSphere>(static_cast<uint32_t>(spheresAt),
                                                              static_cast<uint32_t>(spheres)) == nullptr))
        {
            return record.fail("%d collision spheres at 0x%x do not fit", spheres, static_cast<uint32_t>(spheresAt));
        }
        out.mpSpheres = spheres > 0 ? record.at<ClCollisionSphere>(static_cast<uint32_t>(spheresAt)) : nullptr;
        out.mSphereCount = spheres;
        // The cursor also steps over room for as many spheres behind the constraints, wherever the
        // offset points, because the cuts come after it.
        if (!record.containsArray(at, static_cast<uint32_t>(spheres), sizeof(ClCollisionSphere)))
        {
            return record.fail("%d collision spheres after the constraints do not fit", spheres);
        }
        at += static_cast<uint32_t>(spheres) * sizeof(ClCollisionSphere);
    }
    if (!record.containsArray(at, static_cast<uint32_t>(cuts), sizeof(ClSDFCut)))
    {
        return record.fail("%d cuts do not fit", cuts);
    }
    out.mpCuts = reinterpret_cast<const ClSDFCut*>(record.base() + at);
    out.mCutCount = cuts;
    at += static_cast<uint32_t>(cuts) * sizeof(ClSDFCut);
    out.mpDrawStrings = record.array<ClSDFDrawString>(at, static_cast<uint32_t>(strings));
    if (out.mpDrawStrings == nullptr)
    {
        return record.fail("%d draw strings do not fit", strings);
    }
    for (int32_t i = 0; i < strings; ++i)
    {
        const ClSDFDrawString& string = out.mpDrawStrings[i];
        // The offset counts from the string's own record: with strings at 596, string 1 and an
        // offset of 32 give 596 + 32 + 32 = 660. The sum is 64 bits wide, so a negative or huge
        // offset shows up as out of range and doesn't wrap.
        const int64_t list = int64_t(at) + int64_t(i) * int64_t(sizeof(ClSDFDrawString)) + string.mPointsOffset.get();
        const int32_t count = string.mPointCount.get();
        if (count < 0 || list < 0 || list > int64_t(record.size()) ||
            !record.containsArray(static_cast<uint32_t>(list), static_cast<uint32_t>(count), 4))
        {
            return record.fail("draw string %d: %d point ids do not fit", i, count);
        }
    }
    // Set only after every id list has passed, so a nonzero count means that pointIds can be
    // followed for each string.
    out.mDrawStringCount = strings;
    return true;
}
