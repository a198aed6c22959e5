/*
 * Gives the engine-wide retriever pointer its one definition, initially null.
 */
#include "QzEngine/InAssetRetriever.h"

InAssetRetriever* InAssetRetriever::smpRetriever = nullptr;
