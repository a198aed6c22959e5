#pragma once
#include "QzEngine/Game/Services/ClService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"

// Resumes its owner's waiting script thread once the bank's load has ended,
// loaded or failed.
class ClLoadBankService final : public ClService
{
public:
    static constexpr int scType = 3;

    explicit ClLoadBankService(int bank) : ClService(scType), mBank(bank) {}
    ~ClLoadBankService() = default;

    void process(float dt) override;

    int mBank;
};
static_assert(sizeof(ClLoadBankService) <= ClServiceManager::scLargestServiceSize);

// Null when the pool has no slot; the caller then resumes at once.
ClLoadBankService* QzCreateLoadBankService(ClAttributeObj* owner, int bank);
