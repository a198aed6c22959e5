/*
 * Holds the one pointer through which the engine reaches the character manager.
 */
#include "QzEngine/EngineCharacter/InCharacterManagerStub.h"

namespace
{
class ClNoCharacters final : public InCharacterManagerStub
{
public:
    InCharacter* getNearestActiveCharacter(const ClVector3d&, float) override { return nullptr; }
};

ClNoCharacters sNoCharacters;
InCharacterManagerStub* spManager = &sNoCharacters;
} // namespace

InCharacterManagerStub& InCharacterManagerStub::instance()
{
    return *spManager;
}

void InCharacterManagerStub::setInstance(InCharacterManagerStub* manager)
{
    // The pointer is never null, so instance() can dereference it without a check.
    spManager = manager ? manager : &sNoCharacters;
}
