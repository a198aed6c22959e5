#include "QzEngine/Graphics/Sky/ClCloud.h"

namespace
{
struct ClCloudData
{
    unsigned mData;
    float mScale;
    bool mbOn;
};
ClCloudData sData;
} // namespace

void ClCloud::correctPointers(unsigned data, float scale)
{
    sData.mData = data;
    sData.mScale = scale;
}

void ClCloud::setCloudsOn(bool on)
{
    sData.mbOn = on;
}

bool ClCloud::getCloudsOn()
{
    return sData.mbOn;
}
