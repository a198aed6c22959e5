/*
 * Plays one movie straight to the display from a source built in a memory block of its own. The
 * name is read in initialize; enter then builds the source and a bordered widget that shares it,
 * and tick advances and draws the source itself because enter leaves mUseHud false. On exit the
 * source is destroyed before the memory under it is reset, so enter and exit must stay paired.
 */
#include "Tarvo/Mode/ClGameModeFmvViewer.h"

#include "QzEngine/ClEngine.h"
#include "QzEngine/EngineGUI/Decorators/ClBorderDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClFmvWidget.h"
#include "QzEngine/FMV/InFmvSource.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/Mode/ClGameModeInitialize.h"

void ClGameModeFmvViewer::initialize()
{
    mpFmvFilename = static_cast<const char*>(ClDevConfiguration::get("VIEWER_FMV"));
    if (!mpFmvFilename)
    {
        ClDevConsole::printf("INFO: Config variable VIEWER_FMV not specified\n");
    }
}

void ClGameModeFmvViewer::enter()
{
    ClEngine::smpEngine->initializeBeforeLoad(false);
    ClEngine::smpEngine->initializeAfterLoad(false, false);
    // The Initialize mode never runs before a viewer: without its locale
    // folders the disc's movies are not found.
    ClGameModeInitialize::setLocales();
    ClDevConsole::printf("INFO: FMV Viewer\n");
    void* block = ClMemory::allocate(scMovieBlockSize, 4096);
    // Without a block there is no source. The load below, tick and exit test mpSource, so the
    // viewer then keeps running without a picture.
    mpSource = block ? InFmvSource::createInstance(static_cast<unsigned char*>(block), scMovieBlockSize) : nullptr;
    if (!mpSource)
    {
        ClDevConsole::printf("FMV viewer: {rERROR}: no memory for the movie player\n");
    }
    // The bordered widget stands ready; the movie is drawn directly.
    mpHudElement = nullptr;
    if (ClFmvWidget* movie = ClFmvWidget::findInstance(QzWidgetBuild::elements().createFmvWidget()))
    {
        movie->setVisible(true);
        movie->setAllowScaling(false);
        movie->setAnchor(QzWidgetBuild::anchor(0.5f, 0.5f, 0.5f, 0.5f));
        movie->setSource(mpSource);
        if (ClBorderDecorator* border =
                ClBorderDecorator::findInstance(QzWidgetBuild::elements().createBorderDecorator(movie)))
        {
            border->setMargin(scBorderMargin);
        }
        mpHudElement = movie->getTopLayer();
    }
    mUseHud = false;
    ClConsole::disable();
    // A failed load is only reported: the source is kept and tick goes on using it.
    if (mpSource && mpFmvFilename && !mpSource->loadByName(mpFmvFilename))
    {
        ClDevConsole::printf("FMV viewer: {rERROR}: cannot play {g%s}\n", mpFmvFilename);
    }
    ClMemory::lock();
}

bool ClGameModeFmvViewer::tick()
{
    // Ticking and drawing depend on this result, but endViewerFrame runs in every tick.
    if (beginViewerFrame())
    {
        if (mUseHud)
        {
            QzHudManagement::tick(ClClock::getDeltaMilli(), ClClock::getMissionDeltaMilli());
            ClDisplay::clearScreen(0, 0, 0, 0xffffff, 0);
            QzHudManagement::draw();
        }
        else if (mpSource)
        {
            mpSource->tick(ClClock::getPhysicalDeltaMilli(), ClClock::getMissionDeltaMilli());
            mpSource->draw(0.0f, 0.0f, ClDisplay::smWidth, ClDisplay::smHeight, 1.0f);
        }
    }
    endViewerFrame();
    return false;
}

void ClGameModeFmvViewer::exit()
{
    ClConsole::enable(1);
    mpHudElement = nullptr;
    if (mpSource)
    {
        // The source was built in the block from ClMemory, not by new, so its destructor is called
        // by hand; delete would be wrong here.
        mpSource->~InFmvSource();
        mpSource = nullptr;
    }
    ClDisplay::flush();
    // Releases the lock taken at the end of enter before the memory is reset.
    ClMemory::unlock();
    ClMemory::reset();
}
