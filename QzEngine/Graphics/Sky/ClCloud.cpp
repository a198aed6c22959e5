/*
 * Holds the cloud data value, its scale and the on switch in one static record; correctPointers
 * stores its arguments without relocating anything, and CB and draw only log their names.
 */
#include "QzEngine/Graphics/Sky/ClCloud.h"

#include "QzMachine/Dev/QzCallLog.h"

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

int ClCloud::CB(ClShaderPassItem*)
{
    QzCallLog::record("ClCloud::CB");
    return 1;
}

void ClCloud::draw(int)
{
    QzCallLog::record("ClCloud::draw");
}
