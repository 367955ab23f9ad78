// The mesh data editor over a mesh made here: column titles from the fields (an index
// in brackets only when it is not 0, a colour alpha first), rows read only when the
// view shows them, the triangles' vertex numbers, the caption with the entry's name
// (or "<unnamed>"), the same context twice rebuilding nothing and a context without
// mesh data giving empty tables.
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "zmath/Color.h"
#include "zscenerenderables/MeshData.h"
#include "zsframework/MeshDataEditor.h"
#include "zsframework/ShowEditor.h"
#include "zutils/Implement.h"

namespace {

using ZUtils::Ptr;

// Stands in for an entry of the scene. A null object makes an entry without mesh data: getObject
// then fails and leaves the output null.
class MeshEntry final : public ZUtils::Implement<ZStudio::Entry> {
public:
    MeshEntry(ZUtils::Unknown* object, std::string name) : mObject(object), mName(std::move(name)) {}
    ZUtils::Result getObjectId(ZStudio::ObjectId*) override { return ZUtils::kFailure; }
    ZUtils::Result getClassDesc(ZStudio::ClassDesc**) override { return ZUtils::kFailure; }
    const char* getName() override { return mName.c_str(); }
    ZUtils::Result getDatabase(ZStudio::EntryDatabase**) override { return ZUtils::kFailure; }
    ZUtils::Result getObject(const ZUtils::UUID& iid, void** out) override
    {
        *out = nullptr;
        return mObject ? mObject->queryInterface(iid, out) : ZUtils::kFailure;
    }

private:
    // A counted reference, so the mesh lives at least as long as the entry.
    Ptr<ZUtils::Unknown> mObject;
    std::string mName;
};

// Hands the entry to the dialog, as the editor's caller would. The other methods give only fixed
// answers.
class MeshCtxt final : public ZUtils::Implement<ZStudio::ShowEditorCtxt> {
public:
    explicit MeshCtxt(ZStudio::Entry* entry) : mEntry(entry) {}
    bool isEditorShown() override { return false; }
    // The temporary pointer adds a reference and detach gives it away, so the receiver has to
    // release it while mEntry keeps its own.
    ZUtils::Result getObject(ZStudio::Entry** out) override
    {
        *out = Ptr<ZStudio::Entry>(mEntry).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result showEditor(bool) override { return ZUtils::kSuccess; }
    ZUtils::Result createCommand(ZStudio::ToggleCommand** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }

private:
    Ptr<ZStudio::Entry> mEntry;
};

// 200 vertices with a position, a second texture coordinate and a colour; one
// triangle per three vertices.
Ptr<ZScene::IndexedMeshData> makeMesh()
{
    Ptr<ZScene::IndexedMeshData> mesh(ZScene::CMeshData::kCLSID);
    EXPECT_TRUE(mesh);
    // The order of the fields is the order of the columns: 3 for the position, 2 for the texture
    // coordinate and 4 for the colour, 9 in all.
    mesh->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    // Index 1 without an index 0, so that the title has to show the bracketed index: Texture[1].x.
    mesh->addField(ZScene::kElementVec2f, ZScene::kSemanticTexture, 1);
    mesh->addField(ZScene::kElementColor4b, ZScene::kSemanticColor, 0);
    for (uint32_t vertex = 0; vertex < 200; ++vertex) {
        mesh->addVertex();
        // The vertex number is its x, so the first column tells which row was read.
        const float x = static_cast<float>(vertex);
        mesh->setVertexField(vertex, ZScene::kSemanticPosition, 0, ZMath::Vec3<float>(x, 0.5f, -1.25f));
        // One third has no finite decimal form and shows how the table rounds: 0.333333.
        mesh->setVertexField(vertex, ZScene::kSemanticTexture, 1, ZMath::Vec2<float>(0.125f, 1.0f / 3.0f));
        // Four different bytes, so that a mixed-up order shows: 0x11, 0x22, 0x33 and 0x44 are 17,
        // 34, 51 and 68.
        mesh->setVertexField(vertex, ZScene::kSemanticColor, 0, ZMath::Color4b(0x11u, 0x22u, 0x33u, 0x44u));
    }
    // 66 triangles use vertices 0 to 197. The second and third corners are swapped, so triangle 2
    // is 6, 8, 7 and a table that merely counted upwards would be caught.
    for (uint32_t triangle = 0; triangle < 66; ++triangle)
        mesh->addTriangle(3 * triangle, 3 * triangle + 2, 3 * triangle + 1);
    return mesh;
}

QStringList titles(ZStudio::LargeTable* table)
{
    QStringList out;
    for (int column = 0; column < table->columnCount(); ++column)
        out.append(table->model()->headerData(column, Qt::Horizontal).toString());
    return out;
}

// Uses shownText, which gives a row's contents even though the dialog is not on screen; text gives
// only what has been read already.
QStringList row(ZStudio::LargeTable* table, int at)
{
    QStringList out;
    for (int column = 0; column < table->columnCount(); ++column)
        out.append(table->shownText(at, column));
    return out;
}

TEST(MeshDataEditor, ShowsEveryFieldComponentAndTheTriangles)
{
    Ptr<ZScene::IndexedMeshData> mesh = makeMesh();
    Ptr<MeshEntry> entry = ZUtils::make<MeshEntry>(mesh.get(), "hull");
    Ptr<MeshCtxt> context = ZUtils::make<MeshCtxt>(entry.get());
    // Deleted by its own close, as the host's dialogs are.
    auto& dialog = *new ZStudio::IndexedMeshDataEditorDlgImpl(nullptr, "meshData", false);
    // The context is all the dialog gets: entry, name and mesh are reached through it.
    dialog.setContext(context.get());
    EXPECT_EQ(dialog.windowTitle(), "Indexed Mesh Data Editor - hull");
    EXPECT_EQ(dialog.helpPath(), "zstudio/scene/meshdataeditor");

    ZStudio::LargeTable* vertices = dialog.vertices();
    EXPECT_EQ(titles(vertices), QStringList({"Position.x", "Position.y", "Position.z", "Texture[1].x", "Texture[1].y",
                                             "Color.a", "Color.r", "Color.g", "Color.b"}));
    EXPECT_EQ(vertices->rowCount(), 200);
    // Vertex 7 has x = 7. The colour comes alpha first, so its bytes read 68, 17, 34, 51.
    EXPECT_EQ(row(vertices, 7), QStringList({"7", "0.5", "-1.25", "0.125", "0.333333", "68", "17", "34", "51"}));
    // Row headers count from 0, like the vertex numbers in the triangle table.
    EXPECT_EQ(vertices->model()->headerData(7, Qt::Vertical).toString(), "7");

    ZStudio::LargeTable* triangles = dialog.triangles();
    EXPECT_EQ(titles(triangles), QStringList({"vertex[1]", "vertex[2]", "vertex[3]"}));
    EXPECT_EQ(triangles->rowCount(), 66);
    EXPECT_EQ(row(triangles, 2), QStringList({"6", "8", "7"}));
    EXPECT_EQ(triangles->text(3, 0), "") << "a row not shown is not read";
    // The tables belong to the dialog, so neither they nor the dialog may be used after this.
    dialog.close();
}

TEST(MeshDataEditor, ReadsOnlyTheRowsItShows)
{
    Ptr<ZScene::IndexedMeshData> mesh = makeMesh();
    Ptr<MeshEntry> entry = ZUtils::make<MeshEntry>(mesh.get(), "hull");
    Ptr<MeshCtxt> context = ZUtils::make<MeshCtxt>(entry.get());
    // Deleted by its own close, as the host's dialogs are.
    auto& dialog = *new ZStudio::IndexedMeshDataEditorDlgImpl(nullptr, "meshData", false);
    dialog.setContext(context.get());
    dialog.show();
    // Rows are read as they are shown, so the window has to be on screen and its pending events
    // handled before the counts mean anything.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::processEvents();
    ZStudio::LargeTable* vertices = dialog.vertices();
    EXPECT_GT(vertices->filledRowCount(), 0);
    // The exact number depends on the height of window and rows; 60 leaves room for that and still
    // fails if all 200 were read.
    EXPECT_LT(vertices->filledRowCount(), 60) << "only the rows in view of 200";
    EXPECT_EQ(vertices->text(0, 0), "0");
    // The last row is still blank here, so its text further down can only come from the scrolling.
    EXPECT_EQ(vertices->text(199, 0), "");
    vertices->scrollToBottom();
    QApplication::processEvents();
    // Paints at once, so the rows scrolled into view are read before the next check.
    vertices->viewport()->repaint();
    EXPECT_EQ(vertices->text(199, 0), "199") << "shown once scrolled to";

    // The same context again rebuilds nothing: the rows read stay read.
    const int filled = vertices->filledRowCount();
    dialog.setContext(context.get());
    // No events run between the two counts, so rows dropped by a rebuild would not have been
    // filled again and the count would be lower.
    EXPECT_EQ(vertices->filledRowCount(), filled);
    dialog.close();
}

TEST(MeshDataEditor, WithoutMeshDataOrNameTheTablesAreEmpty)
{
    // Null object and empty name together: one entry covers both the empty tables and the
    // caption's fallback.
    Ptr<MeshEntry> notMesh = ZUtils::make<MeshEntry>(nullptr, "");
    Ptr<MeshCtxt> context = ZUtils::make<MeshCtxt>(notMesh.get());
    // Deleted by its own close, as the host's dialogs are.
    auto& dialog = *new ZStudio::IndexedMeshDataEditorDlgImpl(nullptr, "meshData", false);
    dialog.setContext(context.get());
    EXPECT_EQ(dialog.windowTitle(), "Indexed Mesh Data Editor - <unnamed>");
    EXPECT_EQ(dialog.vertices()->rowCount(), 0);
    EXPECT_EQ(dialog.vertices()->columnCount(), 0);
    EXPECT_EQ(dialog.triangles()->rowCount(), 0);
    // A null context is accepted too and gives the same caption as an entry without a name.
    dialog.setContext(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Indexed Mesh Data Editor - <unnamed>");
    dialog.close();
}

} // namespace
