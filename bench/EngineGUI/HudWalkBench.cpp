// A tick and a draw over a 1,000-element tree by the HUD's walk without
// recursion, against a plain recursive walk calling the same virtuals on the
// same nodes. Goal: the HUD's walk costs at most 1.5 times the recursive one.
#include <benchmark/benchmark.h>

#include <deque>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Visitors/ClDrawVisitor.h"
#include "QzEngine/EngineGUI/Visitors/ClTickVisitor.h"
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

namespace
{
// Draws by counting, so the walk is what is measured.
class CountingWidget : public ClEmptyWidget
{
public:
    void draw() const override { ++smDraws; }
    static inline unsigned int smDraws = 0;
};

// A root, 9 children, 90 grandchildren and 900 leaves under them: 1,000 elements.
struct Tree
{
    Tree()
    {
        CountingWidget* root = add(nullptr);
        for (int i = 0; i < 9; ++i)
        {
            CountingWidget* child = add(root);
            for (int j = 0; j < 10; ++j)
            {
                CountingWidget* grandchild = add(child);
                for (int k = 0; k < 10; ++k)
                {
                    add(grandchild);
                }
            }
        }
    }
    CountingWidget* add(CountingWidget* parent)
    {
        CountingWidget* node = &maNodes.emplace_back();
        if (parent)
        {
            parent->addChild(node, nullptr);
        }
        return node;
    }
    std::deque<CountingWidget> maNodes;
};

void tickRecursive(InHudElement* element, float machineDt, float gameDt)
{
    element->tick(machineDt, gameDt);
    for (InHudElement* child = element->getChild(); child; child = child->getSibling())
    {
        tickRecursive(child, machineDt, gameDt);
    }
}

void drawRecursive(InHudElement* element)
{
    if (!element->isVisible())
    {
        return;
    }
    element->pushDrawState();
    element->draw();
    for (InHudElement* child = element->getChild(); child; child = child->getSibling())
    {
        drawRecursive(child);
    }
    element->popDrawState();
}

void BM_HudWalk(benchmark::State& state)
{
    Tree tree;
    ClTickVisitor tick;
    tick.setDeltaSeconds(0.016f, 0.016f);
    ClDrawVisitor draw;
    for (auto _ : state)
    {
        QzHudManagement::visitSubtree(&tick, &tree.maNodes.front());
        QzHudManagement::visitSubtree(&draw, &tree.maNodes.front());
    }
    benchmark::DoNotOptimize(CountingWidget::smDraws);
    state.counters["elements"] = double(tree.maNodes.size());
}
BENCHMARK(BM_HudWalk);

void BM_RecursiveWalk(benchmark::State& state)
{
    Tree tree;
    for (auto _ : state)
    {
        tickRecursive(&tree.maNodes.front(), 0.016f, 0.016f);
        drawRecursive(&tree.maNodes.front());
    }
    benchmark::DoNotOptimize(CountingWidget::smDraws);
    state.counters["elements"] = double(tree.maNodes.size());
}
BENCHMARK(BM_RecursiveWalk);
} // namespace
