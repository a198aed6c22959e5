#include "support/TestDisc.h"

#include "HostSdk/DVD/DVD.h"
#include "QzMachine/File/ClFile.h"

// The file layer over a test disc: machine-level, apart from the disc folder
// itself, so that the disc stand-in's tests link without the machine layer.

bool TestDisc::startFileLayer() const
{
    DVDHostResetHooks();
    DVDHostSetRoot(mRoot.c_str());
    ClFile::setRoot("");
    return ClFile::initialize();
}

void TestDisc::stopFileLayer()
{
    DVDHostResetHooks();
    ClFile::reset();
    ClFile::hostShutdown();
    DVDHostResetHooks();
}
