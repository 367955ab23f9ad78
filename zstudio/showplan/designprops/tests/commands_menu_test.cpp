// The main window's Commands menu, run with the object selected in the tree, enables a
// command only where it applies. Walked over an object of each kind the plan databases
// hold (a plan, a group, a junction, a change-attribute element, a time connection, a
// hide-node element, a scene node, a microphone, play-2D-audio elements with and
// without a sample, play-animation elements, a track animation, puppet elements): each
// editor command ("Edit ...") is enabled exactly for the objects it edits, and none of
// the plan commands, which act on what a page, a context menu or a diagram tool gives
// them, is enabled.
#include <QAction>
#include <QMenu>
#include <QString>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AnimationPlanFixture.h"
#include "AudioPlanFixture.h"
#include "MenuFixture.h"
#include "PlanFixture.h"
#include "PlanWindowFixture.h"

namespace {

struct SelectedObject {
    void (*write)(const std::string& path);
    const char* file;
    const char* name;
    // The editor commands enabled with it selected.
    std::set<std::string> editors;
};

void PrintTo(const SelectedObject& object, std::ostream* out)
{
    *out << object.file << ": " << object.name;
}

class CommandsMenu : public PlanTest::PlanWindowTest, public testing::WithParamInterface<SelectedObject> {
protected:
    CommandsMenu() : PlanWindowTest(GetParam().write, GetParam().file) {}
};

TEST_P(CommandsMenu, EnablesACommandOnlyWhereItApplies)
{
    ASSERT_TRUE(select(GetParam().name));
    QMenu menu;
    std::set<std::string> editors;
    std::set<std::string> listed;
    for (QAction* action : mWindow.fillCommands(&menu)) {
        const std::string text = action->text().section('\t', 0, 0).toStdString();
        listed.insert(text);
        if (text.starts_with("Edit ") && action->isEnabled())
            editors.insert(text);
        if (PlanTest::planCommandTexts().contains(text)) {
            EXPECT_FALSE(action->isEnabled()) << text;
        }
    }
    EXPECT_EQ(editors, GetParam().editors);
    // What the table expects enabled is listed at all.
    for (const std::string& editor : GetParam().editors)
        EXPECT_TRUE(listed.contains(editor)) << editor;
}

const std::set<std::string> kNoEditor;
const std::set<std::string> kPlayAnimationEditor{"Edit Play Animation..."};

INSTANTIATE_TEST_SUITE_P(
    EachKindOfObject, CommandsMenu,
    testing::Values(SelectedObject{PlanTest::writePlan, "plan.zml2", "show", kNoEditor},
                    SelectedObject{PlanTest::writePlan, "plan.zml2", "outer", kNoEditor},
                    SelectedObject{PlanTest::writePlan, "plan.zml2", "a", kNoEditor},
                    SelectedObject{PlanTest::writePlan, "plan.zml2", "fade", kNoEditor},
                    SelectedObject{PlanTest::writePlan, "plan.zml2", "link", kNoEditor},
                    SelectedObject{PlanTest::writePlan, "plan.zml2", "hider", kNoEditor},
                    SelectedObject{PlanTest::writePlan, "plan.zml2", "lamp", kNoEditor},
                    SelectedObject{PlanTest::writePlan, "plan.zml2", "mic", kNoEditor},
                    // An element without a sample has nothing to edit.
                    SelectedObject{PlanTest::writeAudioPlan, "audio.zml2", "voice", {"Edit Play 2D Audio..."}},
                    SelectedObject{PlanTest::writeAudioPlan, "audio.zml2", "empty", kNoEditor},
                    SelectedObject{PlanTest::writeAudioPlan, "audio.zml2", "tail", kNoEditor},
                    SelectedObject{PlanTest::writeAudioPlan, "audio.zml2", "after", kNoEditor},
                    SelectedObject{PlanTest::writeAnimationPlan, "moves.zml2", "walker", kPlayAnimationEditor},
                    SelectedObject{PlanTest::writeAnimationPlan, "moves.zml2", "idle", kPlayAnimationEditor},
                    SelectedObject{PlanTest::writeAnimationPlan, "moves.zml2", "rise", {"Edit Animation..."}},
                    SelectedObject{PlanTest::writeAnimationPlan, "moves.zml2", "mode", kNoEditor},
                    SelectedObject{PlanTest::writeAnimationPlan, "moves.zml2", "halt", kNoEditor}));

} // namespace
