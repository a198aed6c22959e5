#pragma once
#include <gtest/gtest.h>

#include <string>

#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

// Console memory, the main heap and empty object registries.
class ObjectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OSInit();
        ASSERT_TRUE(ClMemory::initialize());
        ClObjRepository::reset();
        ClTransformGraphManager::instance().reset();
        ClDevConsole::reset();
    }

    static std::string lastLogLine()
    {
        return ClDevConsole::getLine(ClDevConsole::getCurrentLine() + ClDevConsole::scLineCount - 1);
    }
};

// Two levels of game classes below the attribute object.
class ClTestProp : public ClAttributeObj
{
public:
    static inline const ClRTTI msRTTI = {"ClTestProp", &ClAttributeObj::msRTTI};
    ClTestProp() { mpRTTI = &msRTTI; }
};

class ClTestDoor : public ClTestProp
{
public:
    static inline const ClRTTI msRTTI = {"ClTestDoor", &ClTestProp::msRTTI};
    ClTestDoor() { mpRTTI = &msRTTI; }
};
