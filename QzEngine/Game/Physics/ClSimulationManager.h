#pragma once

#include <cstdint>

class ClSimulationBase;
class ClGenericSimulation;
class ClCharacterSimulation;
struct ClMatrix;
class ClRuvoActor;
struct ClSimulationHeader;

// The control-point simulations of a level in two fixed pools (one generic,
// eight character simulations), ticked each frame with the constraints and
// forces. An id is type << 16 | slot.
class ClSimulationManager
{
public:
    enum eType
    {
        eGeneric = 0,
        eCharacter = 1,
        eTypeCount = 2,
    };
    static constexpr int scGenericSimulationCount = 1;
    static constexpr int scCharacterSimulationCount = 8;

    // Every pool starts afresh; simulations still active are deactivated first.
    static void initialize();
    // The new simulation's id, or -1 when no slot of the type is free. The id
    // comes back also when the record is refused or stops early: isInitialized
    // tells. `size` bounds the record (the bytes from it to the end of its image).
    static int addSimulation(int type, const ClSimulationHeader* header, uint32_t size, ClRuvoActor* actor);
    // An id naming no active simulation changes nothing.
    static void removeSimulation(int id);
    // The pool slot the id names (type 0 generic, 1 character), else null.
    static ClSimulationBase* getSimulationById(int id);
    // Null unless the id names a character slot.
    static ClCharacterSimulation* getCharacterSimulationById(int id);
    static void teleportSimulation(int id, const ClMatrix& previous, const ClMatrix& matrix, bool useOriginal);
    static void tick(float dt);

    static int getSimulationCount(int type)
    {
        return type >= 0 && type < eTypeCount ? smaSimulationCountByType[type] : 0;
    }
    static ClSimulationBase* getActiveSimulations(int type)
    {
        return type >= 0 && type < eTypeCount ? smapActiveSimulationRootByType[type] : nullptr;
    }

private:
    static ClSimulationBase* smapFreeSimulationRootByType[eTypeCount];
    static ClSimulationBase* smapActiveSimulationRootByType[eTypeCount];
    static int smaSimulationCountByType[eTypeCount];
};
