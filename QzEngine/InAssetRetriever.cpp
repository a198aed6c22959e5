#include "QzEngine/InAssetRetriever.h"

InAssetRetriever* gpAssetRetriever = nullptr;
