#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "roster/CatEntry.h"
#include "catselect/CatSelectSceneManager.h"
#include "platform/content/Translations.h"
#include "platform/ui/Button.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// The manager's browse buttons alone: a roster, the two buttons, no scene around them.
class CatSelectSceneManagerTest : public ::testing::Test, public test::SceneFixture {
protected:
    void build(int cats) {
        manager = &object("Cat Select").addComponent<CatSelectSceneManager>();
        manager->setEnabled(false);
        manager->translations = &engine().owned<Translations>();
        for (int i = 0; i < cats; ++i) manager->catEntries.push_back(std::make_shared<CatEntry>());
        prev = &object("Prev").addComponent<Button>();
        next = &object("Next").addComponent<Button>();
        manager->prevButton = *prev;
        manager->nextButton = *next;
    }

    CatSelectSceneManager* manager = nullptr;
    Button* prev = nullptr;
    Button* next = nullptr;
};

// Whatever way the index came, Prev can be pressed past the first cat and Next before
// the last: with two cats, at the second, Prev stays pressable.
TEST_F(CatSelectSceneManagerTest, EachBrowseButtonFollowsItsOwnEndOfTheRoster) {
    for (int cats : {1, 2, 3, 5}) {
        SCOPED_TRACE(std::to_string(cats) + " cats");
        engine().scene().destroyAll();
        step();
        build(cats);
        std::vector<int> walk;
        for (int c = 0; c < cats; ++c) walk.push_back(c);
        for (int c = cats - 2; c >= 0; --c) walk.push_back(c);
        for (int c : walk) {
            SCOPED_TRACE("at " + std::to_string(c));
            manager->c = c;
            manager->disableButtons();
            EXPECT_EQ(prev->interactable(), c > 0);
            EXPECT_EQ(next->interactable(), c < cats - 1);
        }
    }
}

} // namespace
} // namespace jp
