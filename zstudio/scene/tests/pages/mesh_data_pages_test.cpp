// The mesh data pages and table editors in the editor host, used as a person would:
// a database made here holds indexed mesh data with two vertex fields, mesh data
// without fields and intersection mesh data; the page shows the rows with the values
// read from the object and the read-only field list; the table editor opens from the
// page's toggle, the context menu's Edit and the host's Edit action, shows the
// vertices and triangles, takes a typed number as one undo step and refuses what the
// object cannot hold; a mesh of 100000 vertices opens reading only the rows in view
// and takes a number typed into a far row as one undo step; its columns name every
// field component (a colour alpha first, its highest byte), it keeps the context it
// shows and names an unnamed object so;
// mesh data being created gets a new mesh around it in one step (told by hand, or made
// on its own by the host's create command; not when made for a mesh's list, where the
// list's button makes it for the mesh while its page stays).
#include <functional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zmath/Box.h"
#include "zmath/Color.h"
#include "zmessage/Message.h"
#include "zscenerenderables/IntersectionMeshData.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Skeleton.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/ShowEditor.h"
#include "zsscene/LayerEditors.h"
#include "zsscene/MeshDataEditors.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"

namespace {

using ShaderPages::entryNamed;
using ZUtils::Ptr;
using Vec3 = ZMath::Vec3<float>;

// "grid": indexed mesh data of three vertices with a position and a second texture
// coordinate and one triangle; "plain": mesh data without fields; an unnamed mesh
// data; "hits": intersection mesh data of one triangle.
void writeMeshDataObjects(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto grid = writer.create<ZScene::IndexedMeshData>("grid", ZScene::CMeshData::kCLSID);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0), ZUtils::kSuccess);
    ASSERT_EQ(grid->addField(ZScene::kElementVec2f, ZScene::kSemanticTexture, 1), ZUtils::kSuccess);
    const Vec3 corners[3] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}};
    for (uint32_t v = 0; v < 3; ++v) {
        ASSERT_EQ(grid->setVertexField(v, ZScene::kSemanticPosition, 0, corners[v]), ZUtils::kSuccess);
        ASSERT_EQ(grid->setVertexField(v, ZScene::kSemanticTexture, 1, ZMath::Vec2<float>(0.5f * v, 0.25f)),
                  ZUtils::kSuccess);
    }
    ASSERT_NE(grid->addTriangle(0, 1, 2), ZScene::kNoTriangle);
    ASSERT_TRUE(writer.create<ZScene::IndexedMeshData>("plain", ZScene::CMeshData::kCLSID));
    ASSERT_TRUE(writer.create<ZScene::IndexedMeshData>(nullptr, ZScene::CMeshData::kCLSID));
    auto hits = writer.create<ZScene::NonIndexedMeshData>("hits", ZScene::CIntersectionMeshData::kCLSID);
    ASSERT_TRUE(hits);
    for (uint32_t v = 0; v < 3; ++v)
        ASSERT_EQ(hits->setField(0, v, 0, 0, corners[v]), ZUtils::kSuccess);
    // The triangles are stored with their tree.
    ASSERT_EQ(hits->applyVertexChanges(), ZUtils::kSuccess);
}

// The editor's tables are the plug-in's large tables: they are read through their
// models, as their views read them (a cell asked for is filled first).
QString cellOf(QTableView* table, int row, int column)
{
    return table->model()->data(table->model()->index(row, column)).toString();
}
QString titleOf(QTableView* table, int column)
{
    return table->model()->headerData(column, Qt::Horizontal).toString();
}
QString rowTitleOf(QTableView* table, int row)
{
    return table->model()->headerData(row, Qt::Vertical).toString();
}
int filledRows(QTableView* table)
{
    return table->property("filledRowCount").toInt();
}

class MeshDataPages : public ShaderPages::PagesTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("meshes.zml2", writeMeshDataObjects)); }
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(widget))
                widget->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The table editor shown for the object by its context of the kind (the top-level
    // dialog of its caption); null when none is shown.
    static QDialog* editorOf(const char* name, const ZUtils::UUID& kind, const char* type)
    {
        ZStudio::Entry* entry = entryNamed(name);
        bool shown = false;
        for (uint32_t i = 0; entry && i < entry->getContextCount(); ++i) {
            Ptr<ZUtils::Unknown> attached;
            Ptr<ZUtils::Unknown> ofKind;
            Ptr<ZStudio::ShowEditorCtxt> context;
            if (ZUtils::succeeded(entry->getContext(i, attached.put())) && attached &&
                ZUtils::succeeded(attached->queryInterface(kind, ofKind.putVoid())) &&
                ZUtils::succeeded(context.query(attached.get())))
                shown = context->isEditorShown();
        }
        const QString caption = QStringLiteral("%1 Editor - %2").arg(type, name);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget);
                shown && dialog && dialog->isVisible() && dialog->windowTitle() == caption)
                return dialog;
        return nullptr;
    }

    static void typeCell(QTableView* table, int row, int column, const char* text)
    {
        table->model()->setData(table->model()->index(row, column), QString::fromUtf8(text));
        QCoreApplication::processEvents();
    }
};

TEST_F(MeshDataPages, ThePageReadsItsRowsAndListsTheVertexFields)
{
    Ptr<ZScene::MeshData> grid = select<ZScene::MeshData>("grid");
    ASSERT_TRUE(grid);
    for (const char* key : {ZStudio::kMeshDataTriangleCountKey, ZStudio::kMeshDataIntersectableKey,
                            ZStudio::kMeshDataRenderableKey, ZStudio::kMeshDataForceResidentKey,
                            ZStudio::kMeshDataBoxKey, ZStudio::kMeshDataShaderKey, ZStudio::kMeshDataSkeletonKey})
        EXPECT_NE(window.findChild<QWidget*>(key), nullptr) << key;
    auto* fields = window.findChild<QTreeWidget*>(ZStudio::kMeshDataFieldListName);
    ASSERT_NE(fields, nullptr);
    ASSERT_EQ(fields->topLevelItemCount(), 2);
    // Sorted by type, as the list's sort indicator shows.
    const char* expected[2][3] = {{"Vec2f", "Texture", "1"}, {"Vec3f", "Position", "0"}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(fields->topLevelItem(row)->text(column).toStdString(), expected[row][column])
                << row << "," << column;

    // The triangle count is shown and cannot be changed.
    auto* triangles = window.findChild<QWidget*>(ZStudio::kMeshDataTriangleCountKey);
    auto* count =
        qobject_cast<QSpinBox*>(triangles) ? qobject_cast<QSpinBox*>(triangles) : triangles->findChild<QSpinBox*>();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->value(), 1);
    EXPECT_TRUE(count->isReadOnly() || !count->isEnabled());

    auto* intersectable = window.findChild<QWidget*>(ZStudio::kMeshDataIntersectableKey)->findChild<QCheckBox*>();
    if (!intersectable)
        intersectable = qobject_cast<QCheckBox*>(window.findChild<QWidget*>(ZStudio::kMeshDataIntersectableKey));
    ASSERT_NE(intersectable, nullptr);
    const bool before = grid->isIntersectable();
    QTest::mouseClick(intersectable, Qt::LeftButton, {}, QPoint(6, intersectable->height() / 2));
    EXPECT_NE(grid->isIntersectable(), before);
    EXPECT_EQ(steps(), 1u);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_EQ(grid->isIntersectable(), before);
    EXPECT_EQ(intersectable->isChecked(), before);
}

TEST_F(MeshDataPages, ANewSkeletonFromTheSkeletonRowIsOneStep)
{
    Ptr<ZScene::MeshData> grid = select<ZScene::MeshData>("grid");
    ASSERT_TRUE(grid);
    QWidget* row = window.findChild<QWidget*>(ZStudio::kMeshDataSkeletonKey);
    ASSERT_NE(row, nullptr);
    auto* skeletons = qobject_cast<QComboBox*>(row) ? qobject_cast<QComboBox*>(row) : row->findChild<QComboBox*>();
    ASSERT_NE(skeletons, nullptr);
    ASSERT_GE(skeletons->count(), 2);
    const int last = skeletons->count() - 1;
    EXPECT_EQ(skeletons->itemText(last), "Create a new Skeleton");
    skeletons->setCurrentIndex(last);
    emit skeletons->activated(last);
    QCoreApplication::processEvents();
    Ptr<ZScene::Skeleton> skeleton;
    grid->getSkeleton(skeleton.put());
    EXPECT_TRUE(skeleton);
    EXPECT_EQ(steps(), 1u);
    skeleton = nullptr;
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    grid->getSkeleton(skeleton.put());
    EXPECT_FALSE(skeleton);
}

TEST_F(MeshDataPages, MeshDataWithoutFieldsShowsAnEmptyList)
{
    ASSERT_TRUE(select<ZScene::MeshData>("plain"));
    auto* fields = window.findChild<QTreeWidget*>(ZStudio::kMeshDataFieldListName);
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->topLevelItemCount(), 0);
    ASSERT_EQ(fields->columnCount(), 3);
    EXPECT_EQ(fields->headerItem()->text(0), "Type");
    EXPECT_EQ(fields->headerItem()->text(1), "Usage");
    EXPECT_EQ(fields->headerItem()->text(2), "Index");
}

TEST_F(MeshDataPages, TheTableEditorOpensFromThePageAndTakesTypedNumbers)
{
    Ptr<ZScene::IndexedMeshData> grid = select<ZScene::IndexedMeshData>("grid");
    ASSERT_TRUE(grid);
    auto* toggle = window.findChild<QPushButton*>("zstudio:scene:indexedMeshData.edit");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), "Edit IndexedMeshData...");
    EXPECT_FALSE(toggle->isChecked());
    QTest::mouseClick(toggle, Qt::LeftButton);
    QDialog* editor = editorOf("grid", ZStudio::kIndexedMeshDataCtxtId, "Indexed Mesh Data");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(editor->windowTitle(), "Indexed Mesh Data Editor - grid");

    auto* vertices = editor->findChild<QTableView*>(ZStudio::kMeshDataVerticesName);
    auto* corners = editor->findChild<QTableView*>(ZStudio::kMeshDataTrianglesName);
    ASSERT_TRUE(vertices && corners);
    ASSERT_EQ(vertices->model()->columnCount(), 5);
    const char* titles[] = {"Position.x", "Position.y", "Position.z", "Texture[1].x", "Texture[1].y"};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(titleOf(vertices, column), titles[column]);
    ASSERT_EQ(vertices->model()->rowCount(), 3);
    // Rows are numbered as the triangles name the vertices.
    EXPECT_EQ(rowTitleOf(vertices, 0), "0");
    EXPECT_EQ(cellOf(vertices, 2, 1), "2");
    EXPECT_EQ(cellOf(vertices, 1, 3), "0.5");
    ASSERT_EQ(corners->model()->rowCount(), 1);
    EXPECT_EQ(titleOf(corners, 0), "vertex[1]");
    EXPECT_EQ(cellOf(corners, 0, 2), "2");

    // A number typed into a cell is one step.
    typeCell(vertices, 1, 0, "3.5");
    Vec3 position;
    ASSERT_EQ(grid->getVertexField(1, ZScene::kSemanticPosition, 0, position), ZUtils::kSuccess);
    EXPECT_EQ(position, Vec3(3.5f, 0.0f, 0.0f));
    EXPECT_EQ(steps(), 1u);
    // Not a number, and a vertex the mesh data lacks: refused, the cell shows the
    // object's value again.
    typeCell(vertices, 1, 0, "far");
    EXPECT_EQ(cellOf(vertices, 1, 0), "3.5");
    typeCell(corners, 0, 1, "7");
    uint32_t a = 0, b = 0, c = 0;
    ASSERT_EQ(grid->getTriangle(0, a, b, c), ZUtils::kSuccess);
    EXPECT_EQ(b, 1u);
    EXPECT_EQ(cellOf(corners, 0, 1), "1");
    EXPECT_EQ(steps(), 1u);
    typeCell(corners, 0, 1, "0");
    ASSERT_EQ(grid->getTriangle(0, a, b, c), ZUtils::kSuccess);
    EXPECT_EQ(b, 0u);
    EXPECT_EQ(steps(), 2u);

    ASSERT_EQ(undo(), ZUtils::kSuccess);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->getVertexField(1, ZScene::kSemanticPosition, 0, position), ZUtils::kSuccess);
    EXPECT_EQ(position, Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(cellOf(vertices, 1, 0), "1");
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(cellOf(vertices, 1, 0), "3.5");

    // Closing the editor switches the page's toggle off.
    editor->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(editorOf("grid", ZStudio::kIndexedMeshDataCtxtId, "Indexed Mesh Data"), nullptr);
}

// A typed vertex grows the mesh data's bounding box; undo puts back the box it had, so
// that the file saved after the undo holds the box it was opened with.
TEST_F(MeshDataPages, UndoingATypedVertexPutsBackTheBoundingBox)
{
    Ptr<ZScene::IndexedMeshData> grid = select<ZScene::IndexedMeshData>("grid");
    ASSERT_TRUE(grid);
    ZMath::Box3f opened, grown;
    ASSERT_EQ(grid->getBoundingBox(opened), ZUtils::kSuccess);
    auto* toggle = window.findChild<QPushButton*>("zstudio:scene:indexedMeshData.edit");
    ASSERT_NE(toggle, nullptr);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QDialog* editor = editorOf("grid", ZStudio::kIndexedMeshDataCtxtId, "Indexed Mesh Data");
    ASSERT_NE(editor, nullptr);
    auto* vertices = editor->findChild<QTableView*>(ZStudio::kMeshDataVerticesName);
    ASSERT_NE(vertices, nullptr);
    typeCell(vertices, 1, 0, "30");
    ASSERT_EQ(grid->getBoundingBox(grown), ZUtils::kSuccess);
    EXPECT_EQ(grown.max.x, 30.0f) << "the box did not take the typed vertex";
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    ZMath::Box3f undone;
    ASSERT_EQ(grid->getBoundingBox(undone), ZUtils::kSuccess);
    EXPECT_TRUE(undone == opened) << "undo left the box grown to x " << undone.max.x;
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    ASSERT_EQ(grid->getBoundingBox(undone), ZUtils::kSuccess);
    EXPECT_TRUE(undone == grown) << "redo did not grow the box again";
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    editor->close();
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    Ptr<ZScene::IndexedMeshData> saved = select<ZScene::IndexedMeshData>("grid");
    ASSERT_TRUE(saved);
    ZMath::Box3f stored;
    ASSERT_EQ(saved->getBoundingBox(stored), ZUtils::kSuccess);
    EXPECT_TRUE(stored == opened) << "the file holds the box grown to x " << stored.max.x;
}

// The Commands menu enables a mesh data editor only for its own kind: "Edit
// IndexedMeshData..." for the indexed mesh data, "Edit Non-indexed Mesh Data..." for
// the intersection mesh data; run on the other kind, the editor command opens nothing.
TEST_F(MeshDataPages, TheCommandsMenuEnablesEachEditorForItsOwnKindOnly)
{
    auto enabled = [&](const char* text) {
        QMenu menu;
        for (QAction* action : window.fillCommands(&menu))
            if (action->text().section('\t', 0, 0) == text)
                return action->isEnabled() ? 1 : 0;
        return -1;
    };
    struct Case {
        const char* selected;
        int indexed;
        int nonIndexed;
    };
    for (const Case& one : {Case{"grid", 1, 0}, Case{"hits", 0, 1}}) {
        SCOPED_TRACE(one.selected);
        ASSERT_TRUE(select<ZUtils::Unknown>(one.selected));
        EXPECT_EQ(enabled("Edit IndexedMeshData..."), one.indexed);
        EXPECT_EQ(enabled("Edit Non-indexed Mesh Data..."), one.nonIndexed);
    }
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    ZMessage::CMessage context;
    ASSERT_TRUE(executor && context);
    context->setType(ZStudio::kCommandContextMessage);
    context->addObjectField(ZStudio::kEntryField, entryNamed("hits"));
    EXPECT_NE(executor->executeByClassId(ZStudio::kEditIndexedMeshDataCmdClass, context.get()), ZUtils::kSuccess);
    EXPECT_EQ(editorOf("hits", ZStudio::kIndexedMeshDataCtxtId, "Indexed Mesh Data"), nullptr)
        << "an indexed mesh data table opened on intersection mesh data";
}

TEST_F(MeshDataPages, TheTableEditorOfALargeMeshReadsTheRowsItShowsAndTakesAFarEdit)
{
    // 100000 vertices whose x is their number, one triangle per three of them.
    Ptr<ZScene::IndexedMeshData> large = select<ZScene::IndexedMeshData>("plain");
    ASSERT_TRUE(large);
    constexpr int kVertices = 100000;
    ASSERT_EQ(large->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0), ZUtils::kSuccess);
    for (uint32_t v = 0; v < kVertices; ++v) {
        ASSERT_EQ(large->addVertex(), v);
        ASSERT_EQ(large->setVertexField(v, ZScene::kSemanticPosition, 0, Vec3(static_cast<float>(v), 1.0f, 2.0f)),
                  ZUtils::kSuccess);
    }
    for (uint32_t v = 0; v + 2 < kVertices; v += 3)
        ASSERT_NE(large->addTriangle(v, v + 1, v + 2), ZScene::kNoTriangle);
    Ptr<ZStudio::SceneHandler> handler(ZStudio::kMeshDataHandlerClass);
    ASSERT_TRUE(handler);
    ASSERT_EQ(handler->activateObject(ZScene::CMeshData::kCLSID, entryNamed("plain"), ZStudio::kEditVerb, nullptr),
              ZUtils::kSuccess);
    QCoreApplication::processEvents();
    QDialog* editor = editorOf("plain", ZStudio::kIndexedMeshDataCtxtId, "Indexed Mesh Data");
    ASSERT_NE(editor, nullptr);
    auto* vertices = editor->findChild<QTableView*>(ZStudio::kMeshDataVerticesName);
    auto* corners = editor->findChild<QTableView*>(ZStudio::kMeshDataTrianglesName);
    ASSERT_TRUE(vertices && corners);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    vertices->viewport()->repaint();
    ASSERT_EQ(vertices->model()->rowCount(), kVertices);
    ASSERT_EQ(corners->model()->rowCount(), kVertices / 3);
    // Only the rows in view were read.
    EXPECT_GT(filledRows(vertices), 0);
    EXPECT_LT(filledRows(vertices), 100);
    EXPECT_EQ(cellOf(corners, 33332, 2), "99998");

    // A number typed into a far row through the cell's editor is one undo step.
    const int far = kVertices - 10;
    const QModelIndex cell = vertices->model()->index(far, 0);
    vertices->scrollTo(cell);
    vertices->setCurrentIndex(cell);
    vertices->edit(cell);
    auto* typing = vertices->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(typing, nullptr);
    EXPECT_EQ(typing->text(), "99990");
    typing->selectAll();
    QTest::keyClicks(typing, "-7.25");
    QTest::keyClick(typing, Qt::Key_Return);
    // The editor closes and the host's change message comes, which queues the refill.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    Vec3 position;
    ASSERT_EQ(large->getVertexField(far, ZScene::kSemanticPosition, 0, position), ZUtils::kSuccess);
    EXPECT_EQ(position, Vec3(-7.25f, 1.0f, 2.0f));
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(cellOf(vertices, far, 0), "-7.25");
    EXPECT_EQ(cellOf(vertices, far, 1), "1");
    EXPECT_LT(filledRows(vertices), 100) << "the change read only the rows in view again";

    ASSERT_EQ(undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    ASSERT_EQ(large->getVertexField(far, ZScene::kSemanticPosition, 0, position), ZUtils::kSuccess);
    EXPECT_EQ(position, Vec3(99990.0f, 1.0f, 2.0f));
    EXPECT_EQ(cellOf(vertices, far, 0), "99990");
}

TEST_F(MeshDataPages, TheTableEditorShowsAColourHighByteFirstAndKeepsItsContext)
{
    Ptr<ZScene::IndexedMeshData> grid = select<ZScene::IndexedMeshData>("grid");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->addField(ZScene::kElementColor4b, ZScene::kSemanticColor, 0), ZUtils::kSuccess);
    ASSERT_EQ(grid->setVertexField(2, ZScene::kSemanticColor, 0, ZMath::Color4b(0x11u, 0x22u, 0x33u, 0x44u)),
              ZUtils::kSuccess);
    ASSERT_EQ(grid->setVertexField(2, ZScene::kSemanticTexture, 1, ZMath::Vec2<float>(0.125f, 1.0f / 3.0f)),
              ZUtils::kSuccess);
    Ptr<ZStudio::SceneHandler> handler(ZStudio::kMeshDataHandlerClass);
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->activateObject(ZScene::CMeshData::kCLSID, entryNamed("grid"), ZStudio::kEditVerb, nullptr),
              ZUtils::kSuccess);
    QCoreApplication::processEvents();
    QDialog* editor = editorOf("grid", ZStudio::kIndexedMeshDataCtxtId, "Indexed Mesh Data");
    ASSERT_NE(editor, nullptr);
    auto* vertices = editor->findChild<QTableView*>(ZStudio::kMeshDataVerticesName);
    ASSERT_NE(vertices, nullptr);
    ASSERT_EQ(vertices->model()->columnCount(), 9);
    const char* titles[] = {"Color.a", "Color.r", "Color.g", "Color.b"};
    const char* bytes[] = {"68", "17", "34", "51"};
    for (int component = 0; component < 4; ++component) {
        EXPECT_EQ(titleOf(vertices, 5 + component), titles[component]);
        EXPECT_EQ(cellOf(vertices, 2, 5 + component), bytes[component]) << component;
    }
    EXPECT_EQ(cellOf(vertices, 2, 3), "0.125");
    EXPECT_EQ(cellOf(vertices, 2, 4), "0.333333");
    auto* close = editor->findChild<QPushButton*>("Close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "&Close");

    // Edit again points the editor at the context it shows: nothing is read again.
    const QSignalSpy changed(vertices->model(), &QAbstractItemModel::dataChanged);
    const QSignalSpy reset(vertices->model(), &QAbstractItemModel::modelReset);
    EXPECT_EQ(handler->activateObject(ZScene::CMeshData::kCLSID, entryNamed("grid"), ZStudio::kEditVerb, nullptr),
              ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(reset.count(), 0);

    // Closed by its Close button.
    QTest::mouseClick(close, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(editorOf("grid", ZStudio::kIndexedMeshDataCtxtId, "Indexed Mesh Data"), nullptr);
}

TEST_F(MeshDataPages, TheTableEditorOfAnUnnamedObjectSaysSo)
{
    ZStudio::Entry* unnamed = nullptr;
    for (const auto& entry : ZStudioHost::hostEntries()->entries()) {
        Ptr<ZScene::IndexedMeshData> mesh;
        const char* name = entry->getName();
        if ((!name || !*name) && ZUtils::succeeded(entry->getObject(ZScene::IndexedMeshData::kIID, mesh.putVoid())) &&
            mesh)
            unnamed = entry.get();
    }
    ASSERT_NE(unnamed, nullptr);
    Ptr<ZStudio::SceneHandler> handler(ZStudio::kMeshDataHandlerClass);
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->activateObject(ZScene::CMeshData::kCLSID, unnamed, ZStudio::kEditVerb, nullptr),
              ZUtils::kSuccess);
    QCoreApplication::processEvents();
    bool found = false;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            found = found || dialog->windowTitle() == "Indexed Mesh Data Editor - <unnamed>";
    EXPECT_TRUE(found);
}

TEST_F(MeshDataPages, EditInTheContextMenuAndTheEditActionOpenTheEditor)
{
    ASSERT_TRUE(select<ZScene::MeshData>("grid"));
    QMenu menu;
    QAction* edit = nullptr;
    for (QAction* action : window.contextActions(ShaderPages::itemOf(window, "grid"), &menu))
        if (action->text().remove('&') == "Edit")
            edit = action;
    ASSERT_NE(edit, nullptr);
    // The menu's Edit runs the host's edit command, which hands the entry to its class
    // description: the editor shows.
    edit->trigger();
    QCoreApplication::processEvents();
    QDialog* fromMenu = editorOf("grid", ZStudio::kIndexedMeshDataCtxtId, "Indexed Mesh Data");
    ASSERT_NE(fromMenu, nullptr);
    fromMenu->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(editorOf("grid", ZStudio::kIndexedMeshDataCtxtId, "Indexed Mesh Data"), nullptr);

    // The host's Edit action shows it, and again hides it.
    Ptr<ZStudio::SceneHandler> handler(ZStudio::kMeshDataHandlerClass);
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->activateObject(ZScene::CMeshData::kCLSID, entryNamed("grid"), ZStudio::kEditVerb, nullptr),
              ZUtils::kSuccess);
    QCoreApplication::processEvents();
    ASSERT_NE(editorOf("grid", ZStudio::kIndexedMeshDataCtxtId, "Indexed Mesh Data"), nullptr);
    QDialog* shown = editorOf("grid", ZStudio::kIndexedMeshDataCtxtId, "Indexed Mesh Data");
    // Edit again raises the same editor; another action does nothing.
    EXPECT_EQ(handler->activateObject(ZScene::CMeshData::kCLSID, entryNamed("grid"), ZStudio::kEditVerb, nullptr),
              ZUtils::kSuccess);
    EXPECT_EQ(handler->activateObject(ZScene::CMeshData::kCLSID, entryNamed("grid"), ZUtils::UUID::Null, nullptr),
              ZUtils::kSuccess);
    EXPECT_EQ(editorOf("grid", ZStudio::kIndexedMeshDataCtxtId, "Indexed Mesh Data"), shown);
    // The page's toggle, made after the editor opened, shows it open and closes it.
    ASSERT_TRUE(select<ZScene::MeshData>("grid"));
    auto* toggle = window.findChild<QPushButton*>("zstudio:scene:indexedMeshData.edit");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isChecked());
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(editorOf("grid", ZStudio::kIndexedMeshDataCtxtId, "Indexed Mesh Data"), nullptr);
}

TEST_F(MeshDataPages, IntersectionMeshDataOpensTheNonIndexedEditor)
{
    ASSERT_TRUE(select<ZScene::NonIndexedMeshData>("hits"));
    Ptr<ZStudio::SceneHandler> handler(ZStudio::kIntersectionMeshDataHandlerClass);
    ASSERT_TRUE(handler);
    EXPECT_EQ(
        handler->activateObject(ZScene::CIntersectionMeshData::kCLSID, entryNamed("hits"), ZStudio::kEditVerb, nullptr),
        ZUtils::kSuccess);
    QDialog* editor = editorOf("hits", ZStudio::kNonIndexedMeshDataCtxtId, "Non-indexed Mesh Data");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Non-indexed Mesh Data Editor - hits");
    auto* vertices = editor->findChild<QTableView*>(ZStudio::kMeshDataVerticesName);
    auto* corners = editor->findChild<QTableView*>(ZStudio::kMeshDataTrianglesName);
    ASSERT_TRUE(vertices && corners);
    EXPECT_EQ(vertices->model()->rowCount(), 3);
    ASSERT_EQ(vertices->model()->columnCount(), 3);
    EXPECT_EQ(titleOf(vertices, 2), "Position.z");
    EXPECT_EQ(cellOf(vertices, 2, 1), "2");
    ASSERT_EQ(corners->model()->rowCount(), 1);
    EXPECT_EQ(cellOf(corners, 0, 2), "2");
    // Read only.
    EXPECT_FALSE(vertices->model()->flags(vertices->model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(vertices->model()->setData(vertices->model()->index(0, 0), "4"));
    EXPECT_EQ(cellOf(vertices, 0, 0), "0");
}

// The lifetime message the host sends while it creates an object under a target.
Ptr<ZMessage::Message> creatingMessage(uint32_t kind, ZStudio::Entry* target)
{
    ZMessage::CMessage message;
    if (!message)
        return {};
    message->setType(kind);
    message->addUUIDField(ZStudio::kClassIdField, ZScene::CMeshData::kCLSID);
    if (target)
        message->addObjectField(ZStudio::kTargetObjectField, target);
    message->addUIntField(ZStudio::kFlagsField, 0x10);
    return message;
}

size_t meshDataCountOf(ZScene::Mesh* mesh)
{
    Ptr<ZUtils::UnknownCollector> datas;
    if (!mesh || ZUtils::failed(mesh->getMeshDatas(datas.put())) || !datas)
        return 0;
    return datas->remaining();
}

// The one mesh of the open database; null without one.
Ptr<ZScene::Mesh> onlyMesh()
{
    std::vector<Ptr<ZScene::Mesh>> meshes = ZStudioHostTest::objectsWith<ZScene::Mesh>();
    return meshes.empty() ? nullptr : meshes.front();
}

TEST_F(MeshDataPages, MeshDataBeingCreatedGetsANewMeshInOneStep)
{
    ASSERT_TRUE(select<ZScene::MeshData>("plain"));
    Ptr<ZStudio::ClassDesc> description(ZStudio::descriptionClassId(ZScene::CMeshData::kCLSID, "ZScene::CMeshData"));
    ASSERT_TRUE(description);
    ZStudio::Entry* plain = entryNamed("plain");
    ZStudio::Entry* target = entryNamed("grid");
    const size_t entries = ZStudioHost::hostEntries()->entries().size();

    // Other kinds, and the kind without a target, change nothing.
    for (Ptr<ZMessage::Message> other : {creatingMessage(ZStudio::kObjectMadeMessage, target),
                                         creatingMessage(ZStudio::kObjectCreatingMessage, nullptr)})
        EXPECT_EQ(description->notifyLifetime(plain, other.get()), ZUtils::kSuccess);
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries);
    EXPECT_EQ(steps(), 0u);

    Ptr<ZMessage::Message> creating = creatingMessage(ZStudio::kObjectCreatingMessage, target);
    ASSERT_EQ(description->notifyLifetime(plain, creating.get()), ZUtils::kSuccess);
    // The message now names the mesh class and carries the mesh flag.
    Ptr<ZMessage::Field> field;
    ZUtils::UUID named{};
    ASSERT_EQ(creating->getField(ZStudio::kClassIdField, field.put()), ZUtils::kSuccess);
    ASSERT_EQ(field->getUUID(named), ZUtils::kSuccess);
    EXPECT_EQ(named, ZScene::CMesh::kCLSID);
    field = nullptr;
    ASSERT_EQ(creating->getField(ZStudio::kFlagsField, field.put()), ZUtils::kSuccess);
    EXPECT_EQ(field->getUInt(), 0x11u);
    field = nullptr;
    ASSERT_EQ(ZStudioHost::hostEntries()->entries().size(), entries + 1);
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(meshDataCountOf(onlyMesh().get()), 1u);

    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries);
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    ASSERT_EQ(ZStudioHost::hostEntries()->entries().size(), entries + 1);
    EXPECT_EQ(meshDataCountOf(onlyMesh().get()), 1u);
}

// Runs the host's create command on a context of the class and the given extra
// fields; the new entry, null when none was made.
Ptr<ZStudio::Entry> create(const ZUtils::UUID& classId, const std::function<void(ZMessage::Message*)>& extra)
{
    ZMessage::CMessage context;
    Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    if (!context || !executor)
        return {};
    context->setType(ZStudio::kCommandContextMessage);
    context->addUUIDField(ZStudio::kClassIdField, classId);
    extra(context.get());
    if (ZUtils::failed(executor->executeByClassId(ZStudio::kCreateObjectCommand, context.get())))
        return {};
    return ZStudio::messageObject<ZStudio::Entry>(context.get(), ZStudio::kNewEntryField);
}

TEST_F(MeshDataPages, MeshDataTheHostMakesOnItsOwnGetsAMeshAroundItInOneStep)
{
    ZStudioHost::hostActions()->clear();
    const size_t entries = ZStudioHost::hostEntries()->entries().size();
    // Made for a mesh's list (a destination and the owner flag), it gets no mesh.
    Ptr<ZStudio::EntryDatabase> database;
    ASSERT_EQ(entryNamed("plain")->getDatabase(database.put()), ZUtils::kSuccess);
    ASSERT_TRUE(create(ZScene::CMeshData::kCLSID, [&database](ZMessage::Message* context) {
        context->addObjectField(ZStudio::kCreateParentField, database.get());
        context->addUIntField(ZStudio::kFlagsField, 1);
    }));
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries + 1);
    EXPECT_FALSE(onlyMesh());
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    ZStudioHost::hostActions()->clear();

    // Made on its own, it is put into a new mesh, in the creation's step.
    Ptr<ZStudio::Entry> made = create(ZScene::CMeshData::kCLSID, [](ZMessage::Message*) {});
    ASSERT_TRUE(made);
    Ptr<ZScene::MeshData> data;
    ASSERT_EQ(made->getObject(ZScene::MeshData::kIID, data.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries + 2);
    EXPECT_EQ(steps(), 1u);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Create MeshData");
    EXPECT_EQ(meshDataCountOf(onlyMesh().get()), 1u);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries);
    EXPECT_FALSE(onlyMesh());
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    Ptr<ZScene::Mesh> mesh = onlyMesh();
    ASSERT_TRUE(mesh);
    Ptr<ZUtils::UnknownCollector> datas;
    ASSERT_EQ(mesh->getMeshDatas(datas.put()), ZUtils::kSuccess);
    Ptr<ZUtils::Unknown> held;
    ASSERT_EQ(datas->next(1, held.put(), nullptr), ZUtils::kSuccess);
    Ptr<ZScene::MeshData> redone;
    ASSERT_TRUE(ZUtils::succeeded(redone.query(held.get())));
    EXPECT_EQ(redone.get(), data.get()) << "redo brings back the same mesh data";
    mesh = nullptr;
    datas = nullptr;

    // Saved and opened again, the mesh holds it.
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries + 2);
    EXPECT_EQ(meshDataCountOf(onlyMesh().get()), 1u);
}

TEST_F(MeshDataPages, TheMeshPagesListMakesNewMeshDataForTheMeshInOneStep)
{
    // A mesh named as its creator asks, shown in the window.
    Ptr<ZStudio::TextValue> name(ZStudio::kTextValueClass);
    ASSERT_TRUE(name);
    name->setText("vessel");
    ASSERT_TRUE(create(ZScene::CMesh::kCLSID, [&name](ZMessage::Message* context) {
        context->addObjectField(ZStudio::kNewValueObjectField, name.get());
    }));
    Ptr<ZScene::Mesh> vessel = select<ZScene::Mesh>("vessel");
    ASSERT_TRUE(vessel);
    const size_t entries = ZStudioHost::hostEntries()->entries().size();

    // Its list's "+" with the new-object choice: the mesh data is the mesh's, no mesh
    // is made around it, and the page the button is on goes on working.
    auto* add = window.findChild<QPushButton*>(ZStudio::EntryListHandlerBase::kAddName);
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries + 1);
    EXPECT_EQ(meshDataCountOf(vessel.get()), 1u);
    EXPECT_EQ(steps(), 1u);
    EXPECT_NE(window.findChild<QPushButton*>(ZStudio::EntryListHandlerBase::kAddName), nullptr);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_EQ(meshDataCountOf(vessel.get()), 0u);
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries);
}

TEST_F(MeshDataPages, TheSetParentCommandPutsMeshDataIntoAMeshAndTakesItOutAsSteps)
{
    ASSERT_TRUE(create(ZScene::CMesh::kCLSID, [](ZMessage::Message*) {}));
    Ptr<ZScene::Mesh> mesh = onlyMesh();
    ASSERT_TRUE(mesh);
    Ptr<ZStudio::Entry> vessel = ZStudioHost::hostEntries()->entryOf(mesh.get());
    ZStudioHost::hostActions()->clear();
    Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    ASSERT_TRUE(executor);
    // The set-parent command on the child, the parent and, when given, the add flag.
    auto setParent = [&executor](ZStudio::Entry* child, ZStudio::Entry* parent, const bool* add) {
        ZMessage::CMessage context;
        context->setType(ZStudio::kCommandContextMessage);
        if (add)
            context->addBoolField(ZStudio::kEnabledField, *add);
        context->addObjectField(ZStudio::kEntryField, child);
        context->addObjectField(ZStudio::kOwnerField, parent);
        return executor->executeByClassId(ZStudio::kSetParentCommand, context.get());
    };
    const bool take = false;
    EXPECT_EQ(setParent(entryNamed("grid"), vessel.get(), nullptr), ZUtils::kSuccess);
    EXPECT_EQ(meshDataCountOf(mesh.get()), 1u);
    EXPECT_EQ(setParent(entryNamed("grid"), vessel.get(), &take), ZUtils::kSuccess);
    EXPECT_EQ(meshDataCountOf(mesh.get()), 0u);
    EXPECT_EQ(steps(), 2u);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_EQ(meshDataCountOf(mesh.get()), 1u);
    // Mesh data takes no children; no context names nothing: no step either way.
    EXPECT_EQ(setParent(entryNamed("plain"), entryNamed("grid"), nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(executor->executeByClassId(ZStudio::kSetParentCommand, nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(steps(), 2u);
}

} // namespace
