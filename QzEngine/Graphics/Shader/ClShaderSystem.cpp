#include "QzEngine/Graphics/Shader/ClShaderSystem.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClShaderSystem::Initialize()
{
    ClDevConsole::printf("ClShaderSystem: Initialize\n");
}

void ClShaderSystem::BeginFrame()
{
    QzCallLog::record("ClShaderSystem::BeginFrame");
}

void ClShaderSystem::EndFrame()
{
    QzCallLog::record("ClShaderSystem::EndFrame");
}

void ClShaderSystem::SetCamera(const ClCamera*, bool)
{
    QzCallLog::record("ClShaderSystem::SetCamera");
}

void ClShaderSystem::Reset()
{
    QzCallLog::record("ClShaderSystem::Reset");
}
