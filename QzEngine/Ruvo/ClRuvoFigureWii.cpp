/*
 * Prints a console line at initialization and records each render hook by name through QzCallLog.
 * The shader callbacks leave their pass item unread and return 1. No state passes between the
 * hooks: queueDeferredPass stores nothing for renderDeferredPasses, so their call order affects
 * only the log.
 */
#include "QzEngine/Ruvo/ClRuvoFigureWii.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClRuvoFigureWii::initialize()
{
    ClDevConsole::printf("ClRuvoFigureWii: Initialize\n");
}

void ClRuvoFigureWii::renderDeferredPasses()
{
    QzCallLog::record("ClRuvoFigureWii::renderDeferredPasses");
}

int ClRuvoFigureWii::renderDiffuseShaderCB(ClShaderPassItem*)
{
    QzCallLog::record("ClRuvoFigureWii::renderDiffuseShaderCB");
    return 1;
}

int ClRuvoFigureWii::renderAdditiveTranslucentShaderCB(ClShaderPassItem*)
{
    QzCallLog::record("ClRuvoFigureWii::renderAdditiveTranslucentShaderCB");
    return 1;
}

int ClRuvoFigureWii::renderSpecularShaderCB(ClShaderPassItem*)
{
    QzCallLog::record("ClRuvoFigureWii::renderSpecularShaderCB");
    return 1;
}

int ClRuvoFigureWii::renderEnvmapShaderCB(ClShaderPassItem*)
{
    QzCallLog::record("ClRuvoFigureWii::renderEnvmapShaderCB");
    return 1;
}

int ClRuvoFigureWii::renderSelfIllumShaderCB(ClShaderPassItem*)
{
    QzCallLog::record("ClRuvoFigureWii::renderSelfIllumShaderCB");
    return 1;
}

int ClRuvoFigureWii::renderShadowShaderCB(ClShaderPassItem*)
{
    QzCallLog::record("ClRuvoFigureWii::renderShadowShaderCB");
    return 1;
}

int ClRuvoFigureWii::renderDamageShaderCB(ClShaderPassItem*)
{
    QzCallLog::record("ClRuvoFigureWii::renderDamageShaderCB");
    return 1;
}

// None of the arguments is kept, so the camera, pass and figure need not outlive the call.
void ClRuvoFigureWii::queueDeferredPass(const ClCamera*, ClShaderPass*, int, const ClRuvoFigureWii*, int)
{
    QzCallLog::record("ClRuvoFigureWii::queueDeferredPass");
}
