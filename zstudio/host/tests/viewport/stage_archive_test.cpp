// The project archive keeps the steps that make the parts of a scene in the main
// window: an object made by a create tool clicked into the viewport (a transform put
// into the zone at the point hit; a light, with the new transform that places it).
// Saved, the archive holds the step; undone in the same session or after the database is
// opened again, the file saved then holds what it held before the step (an XML file is
// the same text), and redone, it holds what it held after it.
#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QList>
#include <QTest>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "ProjectArchive.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zsdescriptions/HostScreens.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViews.h"
#include "zsscene/CreateTools.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstudiohost/SceneViewport.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Ptr.h"

namespace {

// The zone's nodes in their list's order, its root and those `nameOf` gives no name
// left out, each as its name (for an unnamed one "#" and its object id) with "@(x,y,z)" for a transform and "<parent"
// for one placed by another node: "area eye@(0,5,-10) lens<eye"; "no stage" without
// the zone.
std::string nodesOf(ZScene::Zone* stage, const std::function<std::string(ZScene::Node*)>& nameOf)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    ZUtils::Ptr<ZScene::Node> root;
    if (!stage || ZUtils::failed(stage->getNodes(nodes.put())) || !nodes)
        return "no stage";
    stage->getRoot(root.put());
    nodes->reset();
    std::ostringstream text;
    for (const ZUtils::Ptr<ZScene::Node>& node : ZUtils::objectsOf<ZScene::Node>(nodes.get())) {
        const std::string name = node && node.get() != root.get() ? nameOf(node.get()) : "";
        if (name.empty())
            continue;
        text << name;
        ZUtils::Ptr<ZScene::Transform> transform;
        ZMath::Vec3<float> at{};
        if (ZUtils::succeeded(transform.query(node.get())) && ZUtils::succeeded(transform->getPosition(at)))
            text << "@(" << at.x << "," << at.y << "," << at.z << ")";
        ZUtils::Ptr<ZScene::Node> parent;
        uint32_t id = 0, slot = 0;
        if (ZUtils::succeeded(node->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), &id, &slot)) && parent)
            text << "<" << nameOf(parent.get());
        text << " ";
    }
    return text.str();
}

// The name, or "#" and the object id for an unnamed object.
std::string named(const char* name, uint32_t oid)
{
    return name && *name ? std::string(name) : "#" + std::to_string(oid);
}

struct StageCase {
    const char* name;
    const char* file; // the database's file: XML or binary
    bool reopened;    // the database is opened again between the step and its undo
    bool light;       // the creation's tool: the light's, else the transform's
};

// The saved XML text without the next object id its header keeps.
std::string withoutNextId(std::string text)
{
    const std::string field = "<uint32 name=\"nextId\">";
    if (const size_t at = text.find(field); at != std::string::npos)
        text.erase(at + field.size(), text.find('<', at + field.size()) - at - field.size());
    return text;
}

void PrintTo(const StageCase& test, std::ostream* out)
{
    *out << test.name;
}

// The object ids of the host's entries.
std::set<uint32_t> entryIds()
{
    std::set<uint32_t> ids;
    for (const ZUtils::Ptr<ZStudioHost::EntryImpl>& entry : ZStudioHost::hostEntries()->entries())
        ids.insert(entry->oid());
    return ids;
}

class StageArchive : public testing::TestWithParam<StageCase> {
protected:
    void SetUp() override
    {
        path = folder / GetParam().file;
        HostTest::writeCameraStage(path);
        // Read before the host opens it: a copy read while the host shows the file (the
        // same database id) leaves the host's view unable to find its stage again.
        if (binary())
            mWritten = held();
        ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
        actions()->clear();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        viewport = window.viewport();
        ASSERT_TRUE(viewport->camera());
        ASSERT_NO_FATAL_FAILURE(waitForTheBox());
    }
    // The camera layer maps pixels once it has drawn; a binary database reads the
    // stage's nodes as they are asked for, so the box is there to be clicked once a
    // frame finds it.
    void waitForTheBox()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return viewport->redraw(&problem) && picksTheBox(); }, 20000))
            << "the box in the middle of the view was never picked " << problem;
    }
    // Whether the view finds the box under the middle of the viewport.
    bool picksTheBox()
    {
        ZUtils::Ptr<ZUtils::Unknown> view;
        ZUtils::Ptr<ZStudio::SceneView> scene;
        ZUtils::Ptr<ZStudio::HitList> hits;
        const QPoint centre = viewport->rect().center();
        return ZUtils::succeeded(viewport->viewportObject()->getView3D(view.put())) && view &&
               ZUtils::succeeded(scene.query(view.get())) &&
               ZUtils::succeeded(scene->pick({centre.x(), centre.y()}, 0.0f, 0, hits.put())) && hits &&
               hits->getCount() >= 2;
    }
    void TearDown() override
    {
        ZUtils::Ptr<ZStudio::ToolService> tools(ZStudio::kToolServiceClass);
        if (tools)
            tools->setCurrentTool(ZStudio::kViewportToolSlot, nullptr);
        actions()->clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static ZStudioHost::ActionManagerImpl* actions() { return ZStudioHost::hostActions(); }
    bool binary() const { return path.ends_with(".z2"); }

    // What the file holds before the step. An XML file is saved by the host first (the
    // stage marked modified), so that its text is the host's own to come back to; a
    // binary one, compared by the stage it holds, as it was written.
    std::string saveFirst()
    {
        if (binary())
            return mWritten;
        ZStudioHostTest::entryNamed("stage")->markModified();
        if (!window.save(&problem))
            ADD_FAILURE() << problem;
        return held();
    }
    // What the saved file holds: for XML its text; for a binary file the stage's nodes
    // as nodesOf gives them, read from a copy (the host keeps the file open), and
    // whether it names each of `names`.
    std::string held(const std::vector<std::string>& names = {})
    {
        if (!binary())
            return HostTest::savedText(path);
        ZStudioHostTest::DatabaseReader saved(HostTest::copyOfSaved(folder.path(), path));
        ZStore::Index* index = saved.names();
        if (!index)
            return "unreadable";
        // A node that is no object of the database (one stored inside the zone, as the
        // viewport's handles of a selected node are) is left out.
        auto storedName = [index](ZScene::Node* node) {
            ZUtils::Ptr<ZStore::Storable> stored;
            const uint32_t oid = ZUtils::succeeded(stored.query(node)) ? stored->getOid() : 0;
            return oid ? named(index->getName(oid), oid) : std::string();
        };
        std::string text = nodesOf(saved.object<ZScene::Zone>("stage").get(), storedName);
        for (const std::string& name : names)
            text += (index->lookup(name.c_str()) != 0 ? "| names " : "| no ") + name;
        return text;
    }
    // The stage as the host lists it: the nodes the viewport adds for itself (a
    // selected node's handles), which have no entry, are left out.
    static std::string stage()
    {
        auto listed = [](ZScene::Node* node) {
            ZUtils::Ptr<ZStudioHost::EntryImpl> entry = ZStudioHost::hostEntries()->entryOf(node);
            return entry ? named(entry->getName(), entry->oid()) : std::string();
        };
        return nodesOf(ZStudioHostTest::objectNamed<ZScene::Zone>("stage").get(), listed);
    }
    // Saves and checks that the archive holds one step, done, with the undo text.
    void expectTheStepKept(const std::string& undoText)
    {
        ASSERT_TRUE(window.save(&problem)) << problem;
        ZStudioHost::ProjectContents contents;
        ASSERT_TRUE(HostTest::readSavedArchive(path, &contents));
        ASSERT_EQ(contents.steps.size(), 1u) << "the step was not kept";
        EXPECT_EQ(contents.done, 1u);
        EXPECT_EQ(std::string(contents.steps[0]->getDescription()), undoText);
    }
    void reopenIfAsked(const std::string& undoText)
    {
        if (!GetParam().reopened)
            return;
        ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
        ASSERT_TRUE(actions()->canUndo());
        EXPECT_EQ(actions()->getUndoText(), undoText);
    }

    ZTest::TempFolder folder;
    std::string path;
    std::string problem;
    ZStudioHost::MainWindow window;
    ZStudioHost::SceneViewport* viewport = nullptr;

private:
    std::string mWritten;
};

class ToolCreationArchive : public StageArchive {};

TEST_P(ToolCreationArchive, AToolsCreationIsKeptAndItsUndoGivesBackTheFileSavedBeforeIt)
{
    const std::string before = saveFirst();
    const std::string stageBefore = stage();
    const std::set<uint32_t> idsBefore = entryIds();
    {
        ZUtils::Ptr<ZStudio::Tool> tool(GetParam().light ? ZStudio::kCreateLightToolClass
                                                         : ZStudio::kCreateTransformToolClass);
        ZUtils::Ptr<ZStudio::Command> command;
        ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
        ASSERT_TRUE(tool && executor && ZUtils::succeeded(command.query(tool.get())));
        ASSERT_EQ(executor->execute(command.get(), nullptr), ZUtils::kSuccess);
        ASSERT_TRUE(tool->isActive());
        ASSERT_NO_FATAL_FAILURE(waitForTheBox());
        // On the box in the middle of the view.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->rect().center());
        ASSERT_FALSE(tool->isActive()) << "the click made nothing";
    }
    QCoreApplication::processEvents();
    std::vector<uint32_t> made;
    for (uint32_t oid : entryIds())
        if (!idsBefore.contains(oid))
            made.push_back(oid);
    // A light comes with the transform that places it.
    ASSERT_EQ(made.size(), GetParam().light ? 2u : 1u) << stage();
    const std::string undoText = actions()->getUndoText();
    EXPECT_EQ(undoText, GetParam().light ? "Create Light" : "Create Transform");
    const std::string stageMade = stage();
    ASSERT_NE(stageMade, stageBefore);
    ASSERT_NO_FATAL_FAILURE(expectTheStepKept(undoText));
    const std::string after = held();
    ASSERT_NO_FATAL_FAILURE(reopenIfAsked(undoText));

    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(stage(), stageBefore);
    for (uint32_t oid : made)
        EXPECT_EQ(ZStudioHost::hostEntries()->entryById(oid), nullptr) << oid;
    ASSERT_TRUE(window.save(&problem)) << problem;
    // The ids the creation took are not given again: the next one is all that differs.
    EXPECT_TRUE(withoutNextId(held()) == withoutNextId(before))
        << "the file saved after the undo differs from the one saved before the step";

    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(stage(), stageMade);
    for (uint32_t oid : made)
        EXPECT_NE(ZStudioHost::hostEntries()->entryById(oid), nullptr) << oid;
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_TRUE(held() == after) << "the file saved after the redo differs from the one saved after the step";
}

std::string caseName(const testing::TestParamInfo<StageCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Creations, ToolCreationArchive,
                         testing::Values(StageCase{"TransformSameSession", "stage.zml2", false, false},
                                         StageCase{"TransformReopened", "stage.zml2", true, false},
                                         StageCase{"LightSameSession", "stage.zml2", false, true},
                                         StageCase{"LightReopened", "stage.zml2", true, true},
                                         StageCase{"LightReopenedBinary", "stage.z2", true, true}),
                         caseName);

} // namespace
