#pragma once
#include "QzEngine/InAssetRetriever.h"

// The game's asset retriever: a name names an asset collection, and in it the
// asset of the kind's fixed name ("font" for fonts). The one instance installs
// itself as the engine-wide retriever for the whole run.
class ClAssetRetriever final : public InAssetRetriever
{
public:
    ClAssetRetriever();
    ~ClAssetRetriever();
    ClAssetRetriever(const ClAssetRetriever&) = delete;
    ClAssetRetriever& operator=(const ClAssetRetriever&) = delete;

    using InAssetRetriever::getFont;
    ClFontAsset* getFont(SYMBOL name) override;
};

extern ClAssetRetriever gAssetRetriever;
