/*
 * Gives tests a base fixture that starts each of them with empty object registries, and a small
 * two-level class family whose type records are linked to their parents.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"

// Console memory, the main heap and empty object registries.
class ObjectTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        ClObjRepository::reset();
        ClTransformGraphManager::instance().reset();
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
    // Runs after the ClTestProp constructor has set its own record, so a door ends up reporting
    // the most derived type.
    ClTestDoor() { mpRTTI = &msRTTI; }
};
