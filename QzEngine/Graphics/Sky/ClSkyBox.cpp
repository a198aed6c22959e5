#include "QzEngine/Graphics/Sky/ClSkyBox.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClSkyBox::prePhase()
{
    QzCallLog::record("ClSkyBox::prePhase");
}

void ClSkyBox::postPhase()
{
    QzCallLog::record("ClSkyBox::postPhase");
}

int ClSkyBox::RenderSkyboxCB(ClShaderPassItem*)
{
    QzCallLog::record("ClSkyBox::RenderSkyboxCB");
    return 1;
}

void ClSkyBox::draw(int, const ClCamera*)
{
    QzCallLog::record("ClSkyBox::draw");
}
