// The pause book's lorebook pages from data: the first byte picks the table the
// rest of the input stands for (0 the lorebook, 1 the guide layouts); the other
// table is a fixed one. Every page is made current, so the right page lays out
// each page's pictures and the list fills its lines.
#include <vector>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "Tarvo/DB/ClLorebookDB.h"
#include "Tarvo/DB/ClLorebookDataSource.h"
#include "Tarvo/GameUI2/Sections/ClLorebookSection.h"
#include "Tarvo/GameUI2/Widgets/ClLorebookLeftPageWidget.h"
#include "fuzz/FuzzTarget.h"
#include "support/BookRows.h"

namespace
{
std::vector<uint8_t> fixedLorebook()
{
    return writeLorebookRows({{"A", "Two", "", "pieces", 2, "", 0, {"pieces", "piece2"}},
                              {"B", "Crowd", "", "", 0, "note", 1, {}},
                              {"C", "", "", "", 0, "", 0, {}}});
}

std::vector<uint8_t> fixedLayouts()
{
    return writeGuideLayoutRows({{"Two", 2}, {"Crowd", 25}, {"Empty", 0}});
}

void setUp()
{
    QzFuzz::startMemory();
    QzHudManagement::hostResetElements();
}

void run(const uint8_t* data, size_t size)
{
    // The last input's elements are gone with its frame.
    QzHudManagement::hostResetElements();
    ClLorebookDataSource& source = ClLorebookDataSource::instance();
    source.clearListeners();
    if (size == 0 || data[0] > 1)
    {
        return;
    }
    const std::vector<uint8_t> fuzzed(data + 1, data + size);
    const bool lorebookFuzzed = data[0] == 0;
    const bool loaded = loadDbImage("LorebookDB", lorebookFuzzed ? fuzzed : fixedLorebook()) &&
                        loadDbImage("GuideLayoutDB", lorebookFuzzed ? fixedLayouts() : fuzzed);
    if (loaded)
    {
        ClLorebookSection section;
        section.onEnter();
        for (unsigned int i = 0; i < ClLorebookDB::instance().getRecordCount(); ++i)
        {
            source.setRecordByIndex(i);
            section.select(false);
        }
        if (ClLorebookLeftPageWidget* const left = section.getLeftWidget())
        {
            left->onEnter();
            left->setPageByList();
        }
        section.onExit();
    }
    source.clearListeners();
    ClDB::unload(QzMakeSymbol("LorebookDB"));
    ClDB::unload(QzMakeSymbol("GuideLayoutDB"));
}

std::vector<uint8_t> tagged(uint8_t tag, const std::vector<uint8_t>& body)
{
    // reserve + push_back: GCC's -O3 bounds check misreads an insert after a one-element brace-init.
    std::vector<uint8_t> input;
    input.reserve(body.size() + 1);
    input.push_back(tag);
    input.insert(input.end(), body.begin(), body.end());
    return input;
}

std::vector<std::vector<uint8_t>> seeds()
{
    return {tagged(0, fixedLorebook()), tagged(1, fixedLayouts())};
}
} // namespace

TARVO_FUZZ_TARGET(BookPages, setUp, run, seeds)
