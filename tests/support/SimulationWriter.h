#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "QzMath/ClVector3d.h"

// A simulation record as figure animation binaries carry it: the header, then
// control points, constraints, (character records) collision spheres, cuts and
// drawn strings with their point id lists.
class SimulationWriter
{
public:
    struct Point
    {
        int mId;
        ClVector3d mPosition;
        float mMass = 1.0f;
        float mRigidity = 0.0f;
        float mDamping = 1.0f;
        int mBone = -1;
        bool mbRootDirection = false;
        ClVector3d mRootDirection = ClVector3d(0, 0, 0);
    };

    // Strip s, place i.
    static int id(int strip, int place) { return strip << 16 | place; }

    SimulationWriter& gravity(float g);
    SimulationWriter& springConstant(float k);
    SimulationWriter& sphereGroup(int group);
    SimulationWriter& point(const Point& point);
    SimulationWriter& segment(int a, int b, float restLength, int parameterId = 0);
    SimulationWriter& anchor(int point, const ClVector3d& at, int parameterId = 0);
    SimulationWriter& boneAttachment(int point, int bone);
    // A constraint record of any type word (16 bytes).
    SimulationWriter& rawConstraint(int type);
    SimulationWriter& sphere(int bone, float radius, int group, const ClVector3d& offset);
    SimulationWriter& cut(int segment, float ratio);
    SimulationWriter& drawString(uint32_t texture, float repeat, float width, const std::vector<int>& ids);

    // Character records keep their spheres behind the constraints; generic ones have none.
    std::vector<uint8_t> write(bool character = true) const;

    // Offsets of the last write ("points", "constraints", "spheres", "cuts", "strings").
    mutable std::map<std::string, uint32_t> mOffsets;

private:
    struct String
    {
        uint32_t mTexture;
        float mRepeat;
        float mWidth;
        std::vector<int> mIds;
    };
    float mGravity = 9.8f;
    float mSpring = 0.5f;
    int mGroup = 1;
    std::vector<Point> mPoints;
    std::vector<std::vector<uint8_t>> mConstraints;
    std::vector<std::vector<uint8_t>> mSpheres;
    std::vector<std::pair<int, float>> mCuts;
    std::vector<String> mStrings;
};
