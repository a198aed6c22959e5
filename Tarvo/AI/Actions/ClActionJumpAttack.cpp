#include "Tarvo/AI/Actions/ClActionJumpAttack.h"

#include "Tarvo/DB/ClAttackDB.h"

void ClActionJumpAttackInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    int attack = 0;
    if (aux.integer(attack))
    {
        mpBaseAttackRecord = ClAttackDB::instance().getRecord(static_cast<unsigned int>(attack < 1 ? 0 : attack));
    }
}
