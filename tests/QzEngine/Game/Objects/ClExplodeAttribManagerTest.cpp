/*
 * Checks that listeners can join and leave the global explosion manager and that a reset forgets
 * them; the list is emptied at both ends of the test because it outlives the local objects.
 */
#include "QzEngine/Game/Objects/ClExplodeAttribManager.h"

#include <gtest/gtest.h>

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClExplodeAttrib.h"

namespace
{
// The listeners an explosion reaches, walked as explosions walk them.
int listeners()
{
    int n = 0;
    for (const ClAttribute* a = ClExplodeAttribManager::smManager.getFirstAttribute(); a; a = a->mpManagerNextAttrib)
    {
        // Entries without an owner are passed over, so the result counts attached listeners rather
        // than list nodes.
        n += a->mpOwner != nullptr;
    }
    return n;
}

TEST(ClExplodeAttribManagerTest, ListenersJoinLeaveAndAreForgottenAtReset)
{
    ClExplodeAttribManager& manager = ClExplodeAttribManager::smManager;
    manager.removeAll();
    ClAttributeObj a;
    ClAttributeObj b;
    ClExplodeAttrib hearA;
    ClExplodeAttrib hearB;
    ClExplodeAttrib stray;
    manager.addAttribute(&hearA, &a, false);
    manager.addAttribute(&hearB, &b, false);
    // The newest listener stands at the head of the list.
    EXPECT_EQ(manager.getFirstAttribute(), &hearB);
    EXPECT_EQ(listeners(), 2);
    manager.removeAttribute(&stray, false); // never added: no owner, nothing happens
    manager.removeAttribute(&hearB, false);
    EXPECT_EQ(listeners(), 1);
    // hearA is still registered here, so the reset has to drop it.
    manager.reset();
    EXPECT_EQ(manager.getFirstAttribute(), nullptr);
    EXPECT_EQ(listeners(), 0);
    manager.removeAll();
}
} // namespace
