// The demo scene's floor and crystal keep their mesh data inside the mesh, with no tree
// entry of its own. Their mesh data is opened in the table from the mesh's page: the
// row of the mesh data list offers the mesh data's own commands. A typed vertex is
// saved with the mesh and grows its box; its undo puts back the vertex and the box, so
// that the file saved after the undo holds the objects it was opened with. The Commands
// menu keeps the table's command off on the mesh itself, which is no mesh data. An edit
// made after the mesh is deleted does not bring the mesh back into the file.
#include <filesystem>
#include <string>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "DeleteObjectCommand.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "zmath/Box.h"
#include "zmessage/Message.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/EntryListHandler.h"
#include "zsscene/MeshDataEditors.h"
#include "zsscene/MeshEditor.h"
#include "zstudiohost/MainWindow.h"
#include "zstudiohosttest/PageInput.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace {

using ZUtils::Ptr;

constexpr int kWaitMs = 30000;

// The stored entry of the object of that name in the saved XML text, "" when none.
std::string storedEntry(const std::string& text, const std::string& name)
{
    const size_t named = text.find("<string name=\"value\">" + name + "</string>");
    if (named == std::string::npos)
        return std::string();
    const size_t begin = text.rfind("<entry>", named);
    const size_t end = text.find("</entry>", named);
    return begin == std::string::npos || end == std::string::npos ? std::string() : text.substr(begin, end - begin);
}

// Where two saved texts first differ, with some text of each from there ("" when they
// are the same), so that a failure names the difference, not the whole file.
std::string firstDifference(const std::string& a, const std::string& b)
{
    if (a == b)
        return std::string();
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const size_t from = at > 80 ? at - 80 : 0;
    return "at " + std::to_string(at) + ": \"" + a.substr(from, 200) + "\" against \"" + b.substr(from, 200) + "\"";
}

// The first mesh data the mesh of that name holds.
Ptr<ZScene::IndexedMeshData> firstDataOf(const char* mesh)
{
    Ptr<ZScene::Mesh> owner = HostTest::objectNamed<ZScene::Mesh>(mesh);
    Ptr<ZUtils::UnknownCollector> datas;
    if (!owner || ZUtils::failed(owner->getMeshDatas(datas.put())) || !datas)
        return {};
    Ptr<ZScene::IndexedMeshData> first;
    ZUtils::forEachOffering<ZScene::IndexedMeshData>(datas.get(), [&](ZScene::IndexedMeshData* data) {
        if (!first)
            first = Ptr<ZScene::IndexedMeshData>(data);
    });
    return first;
}

// The shown table editor of the mesh data of that caption; null when none is shown.
QDialog* shownEditor(const QString& caption)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget);
            dialog && dialog->isVisible() && dialog->windowTitle() == caption)
            return dialog;
    return nullptr;
}

class EmbeddedMeshData : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(Z_DEMO_SCENE, path);
        ASSERT_NO_FATAL_FAILURE(HostTest::showOpened(window, path));
        ZStudioHost::hostActions()->clear();
    }
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(widget))
                widget->close();
        ZStudioHost::hostActions()->clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The mesh data list on the page of the selected mesh.
    QTreeWidget* meshDataList()
    {
        QWidget* row = window.findChild<QWidget*>(ZStudio::kMeshDataRow);
        return row ? row->findChild<QTreeWidget*>(ZStudio::EntryListHandlerBase::kListName) : nullptr;
    }

    // Opens the menu of the list's first row as a right click does and answers it
    // (answerMenu).
    static QStringList rowMenu(QTreeWidget* list, const QString& choose)
    {
        return ZStudioHostTest::answerMenu(
            [list] { emit list->customContextMenuRequested(list->visualItemRect(list->topLevelItem(0)).center()); },
            choose);
    }

    // The stored objects of the file, its header left out (it names where the file was
    // saved last).
    std::string storedObjects() const
    {
        const std::string text = HostTest::savedText(path);
        const size_t first = text.find("<entry>");
        return first == std::string::npos ? text : text.substr(first);
    }
    // Saves, and gives the stored objects of the file saved.
    std::string saved()
    {
        std::string problem;
        EXPECT_TRUE(window.save(&problem)) << problem;
        return storedObjects();
    }

    // Opens the table of the mesh's first mesh data as a person would: the mesh selected,
    // "Edit" chosen in the menu of the "<embedded>" row of its page's mesh data list.
    void openFromRow(const char* mesh, QDialog** editor)
    {
        *editor = nullptr;
        ASSERT_NO_FATAL_FAILURE(HostTest::selectEntry(window, mesh));
        QTreeWidget* list = nullptr;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (list = meshDataList()) && list->topLevelItemCount() == 1; }, kWaitMs));
        EXPECT_EQ(list->topLevelItem(0)->text(0), "<embedded>");
        // The row offers the mesh data's editor, and no removal: nothing else keeps it.
        const QStringList offered = rowMenu(list, "Edit");
        EXPECT_TRUE(offered.contains("Edit")) << offered.join(", ").toStdString();
        EXPECT_FALSE(offered.contains("Remove from list")) << "an embedded object would be lost";
        const QString caption = QStringLiteral("Indexed Mesh Data Editor - <unnamed>");
        ASSERT_TRUE(QTest::qWaitFor([&] { return (*editor = shownEditor(caption)) != nullptr; }, kWaitMs));
    }

    // Whether the Commands menu enables its entry of that text (-1: no such entry).
    int commandEnabled(const char* text)
    {
        QMenu menu;
        for (QAction* action : window.fillCommands(&menu))
            if (action->text().section('\t', 0, 0) == text)
                return action->isEnabled() ? 1 : 0;
        return -1;
    }

    ZTest::TempFolder folder;
    std::string path = folder / "demo.zml2";
    ZStudioHost::MainWindow window;
};

TEST_F(EmbeddedMeshData, AMeshsOwnDataOpensInTheTableAndATypedVertexIsSavedAndUndone)
{
    const std::string opened = storedObjects();
    for (const char* mesh : {"floor", "crystal"}) {
        SCOPED_TRACE(mesh);
        Ptr<ZScene::IndexedMeshData> data = firstDataOf(mesh);
        ASSERT_TRUE(data);
        ASSERT_FALSE(ZStudioHost::hostEntries()->entryOf(data.get())) << "the mesh data has an entry";
        QDialog* editor = nullptr;
        ASSERT_NO_FATAL_FAILURE(openFromRow(mesh, &editor));
        auto* vertices = editor->findChild<QTableView*>(ZStudio::kMeshDataVerticesName);
        ASSERT_TRUE(vertices);
        ASSERT_EQ(vertices->model()->rowCount(), static_cast<int>(data->getVertexCount()));
        ZMath::Box3f box;
        ASSERT_EQ(data->getBoundingBox(box), ZUtils::kSuccess);
        const QString first = vertices->model()->data(vertices->model()->index(0, 0)).toString();
        ASSERT_FALSE(first.isEmpty());

        // A typed vertex is one step, saved with the mesh, its box grown.
        vertices->model()->setData(vertices->model()->index(0, 0), QStringLiteral("-30"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ZStudioHost::hostActions()->stepCount() == 1; }, kWaitMs));
        const std::string edited = saved();
        const std::string stored = storedEntry(edited, mesh);
        EXPECT_NE(stored.find("<float name=\"item\">-30</float>"), std::string::npos) << "the vertex was not saved";
        EXPECT_NE(stored.find("<Box3f name=\"box\">-30 "), std::string::npos) << "the grown box was not saved";
        EXPECT_FALSE(firstDifference(edited, opened).empty());

        // Its undo puts back the vertex and the box: the file holds what it was opened with.
        ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return vertices->model()->data(vertices->model()->index(0, 0)).toString() == first; }, kWaitMs));
        ZMath::Box3f undone;
        ASSERT_EQ(data->getBoundingBox(undone), ZUtils::kSuccess);
        EXPECT_TRUE(undone == box) << "undo left the box grown to x " << undone.min.x;
        EXPECT_EQ(firstDifference(saved(), opened), "") << "the file saved after the undo differs from the one opened";
        editor->close();
        ZStudioHost::hostActions()->clear();
    }
}

// The table's command applies to indexed mesh data, not to the mesh that holds it: the
// Commands menu keeps it off while the floor is selected, and it opens nothing there.
TEST_F(EmbeddedMeshData, TheCommandsMenuKeepsTheTablesCommandOffOnTheMesh)
{
    ASSERT_NO_FATAL_FAILURE(HostTest::selectEntry(window, "floor"));
    EXPECT_EQ(commandEnabled("Edit IndexedMeshData..."), 0);
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    ZMessage::CMessage context;
    ASSERT_TRUE(executor && context);
    context->setType(ZStudio::kCommandContextMessage);
    context->addObjectField(ZStudio::kEntryField, static_cast<ZStudio::Entry*>(HostTest::entryNamed("floor")));
    EXPECT_NE(executor->executeByClassId(ZStudio::kEditIndexedMeshDataCmdClass, context.get()), ZUtils::kSuccess);
    EXPECT_EQ(shownEditor(QStringLiteral("Indexed Mesh Data Editor - floor")), nullptr);

    // On the floor's own mesh data, as the host gives it, the command applies.
    Ptr<ZScene::IndexedMeshData> data = firstDataOf("floor");
    ASSERT_TRUE(data);
    Ptr<ZStudio::Entry> embedded;
    ASSERT_EQ(ZStudioHost::hostEntries()->findEmbeddedEntry(HostTest::entryNamed("floor"), data.get(), embedded.put()),
              ZUtils::kSuccess);
    Ptr<ZStudio::Entry> again;
    ASSERT_EQ(ZStudioHost::hostEntries()->findEmbeddedEntry(HostTest::entryNamed("floor"), data.get(), again.put()),
              ZUtils::kSuccess);
    EXPECT_EQ(again.get(), embedded.get()) << "the same mesh data got a second entry";
    ZStudio::ObjectId id{};
    ASSERT_EQ(embedded->getObjectId(&id), ZUtils::kSuccess);
    EXPECT_EQ(id.number, 0u) << "the mesh data's entry carries an object id";
    ZMessage::CMessage onData;
    ASSERT_TRUE(onData);
    onData->setType(ZStudio::kCommandContextMessage);
    onData->addObjectField(ZStudio::kEntryField, embedded.get());
    EXPECT_EQ(executor->executeByClassId(ZStudio::kEditIndexedMeshDataCmdClass, onData.get()), ZUtils::kSuccess);
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return shownEditor(QStringLiteral("Indexed Mesh Data Editor - <unnamed>")) != nullptr; }, kWaitMs));
}

// Once the mesh is deleted, an edit in the table of its mesh data, still open, marks
// nothing: the file saved holds no mesh of that name.
TEST_F(EmbeddedMeshData, AnEditAfterItsMeshIsDeletedDoesNotWriteTheMeshAgain)
{
    QDialog* editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(openFromRow("floor", &editor));
    auto* vertices = editor->findChild<QTableView*>(ZStudio::kMeshDataVerticesName);
    ASSERT_TRUE(vertices);
    std::string problem;
    ASSERT_EQ(ZStudioHost::deleteEntries({Ptr<ZStudioHost::EntryImpl>(HostTest::entryNamed("floor"))}, &problem),
              ZUtils::kSuccess)
        << problem;
    ASSERT_EQ(HostTest::entryNamed("floor"), nullptr);
    vertices->model()->setData(vertices->model()->index(0, 0), QStringLiteral("-30"));
    QCoreApplication::processEvents();
    const std::string stored = saved();
    EXPECT_EQ(storedEntry(stored, "floor"), "") << "the deleted mesh was written again";
    EXPECT_NE(storedEntry(stored, "crystal"), "");
}

} // namespace
