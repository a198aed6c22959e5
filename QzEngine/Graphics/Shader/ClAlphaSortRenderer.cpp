/*
 * Only logs the call; it draws nothing and ignores its argument.
 */
#include "QzEngine/Graphics/Shader/ClAlphaSortRenderer.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClAlphaSortRenderer::renderQueuedData(int)
{
    QzCallLog::record("ClAlphaSortRenderer::renderQueuedData");
}
