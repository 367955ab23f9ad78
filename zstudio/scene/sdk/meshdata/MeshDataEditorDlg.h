// The table editor of mesh data: a modeless dialog, pointed at a show-editor context,
// with the table "Vertices" (one row per vertex, one column per component of each
// vertex field, headed by the semantic's name, "[index]" for a semantic index other
// than 0, "." and the component) and the table "Triangles" (the columns "vertex[1]",
// "vertex[2]", "vertex[3]", one row per triangle). Its caption is "<type> Editor -
// <name>" (" - <unnamed>" for an object without a name). The indexed kind reads the
// vertices of ZScene::IndexedMeshData and takes typed numbers, each one undo step; the
// non-indexed kind shows the positions of ZScene::NonIndexedMeshData, three vertex rows
// per triangle, read only. The tables are large tables: a row is read from the object
// the first time it is shown, so a mesh of any size opens at once. Both read the
// object again when the host says it changed, and carry the host's Edit and Help
// menus with the help path "zstudio/scene/meshdataeditor".
#pragma once

#include <stdint.h>

#include <vector>

#include <QPointer>
#include <QString>

#include "zmessage/Receiver.h"
#include "zscenerenderables/IntersectionMeshData.h"
#include "zscenerenderables/MeshData.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/EditorDialogs.h"
#include "zsframework/LargeTable.h"
#include "zsframework/ShowEditor.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class MeshDataEditorDlgImpl : public DialogBase, public LargeTableProvider {
public:
    MeshDataEditorDlgImpl(QWidget* parent, const char* name, bool modal);
    ~MeshDataEditorDlgImpl() override;

    // Points the dialog at the context's object (null: at nothing) and fills it; the
    // same context again changes nothing.
    void setContext(ShowEditorCtxt* context);
    // Empties the tables and gives them the columns and rows of the entry's object
    // again (none without one); the rows in view are read as they are shown.
    virtual void rebuildTables() = 0;

    LargeTable* vertices() const { return mVertices; }
    LargeTable* triangles() const { return mTriangles; }

    void fillRow(LargeTable* table, int row, int column) override;
    bool cellTyped(LargeTable* table, int row, int column, const QString& text) override;

protected:
    // The kind's name in the caption.
    virtual const char* typeName() const = 0;
    // The entry the context stands for (null: none).
    Entry* entry() const { return mEntry.get(); }
    // Writes one row of a table from the object taken.
    virtual void fillVertex(int row) = 0;
    virtual void fillTriangle(int row) = 0;
    // A cell typed into (the text as typed); false when the object refused it.
    virtual bool vertexTyped(Entry*, int, int, const QString&) { return false; }
    virtual bool triangleTyped(Entry*, int, int, const QString&) { return false; }

    // The vertex columns' titles set on the vertices table.
    void titleVertexColumns(const QStringList& titles);
    // The triangles' table: `count` rows of the three vertices' numbers.
    void shapeTriangles(int count);

private:
    ZUtils::Ptr<ShowEditorCtxt> mContext;
    ZUtils::Ptr<Entry> mEntry;
    QPointer<LargeTable> mVertices;
    QPointer<LargeTable> mTriangles;
    ZUtils::Ptr<ZMessage::Receiver> mReceiver;
};

class IndexedMeshDataEditorDlgImpl final : public MeshDataEditorDlgImpl {
public:
    using MeshDataEditorDlgImpl::MeshDataEditorDlgImpl;
    void rebuildTables() override;

protected:
    const char* typeName() const override { return "Indexed Mesh Data"; }
    void fillVertex(int row) override;
    void fillTriangle(int row) override;
    bool vertexTyped(Entry* entry, int row, int column, const QString& text) override;
    bool triangleTyped(Entry* entry, int row, int column, const QString& text) override;

private:
    // What each vertex column shows: the field and the component.
    struct Column {
        uint8_t semantic;
        uint8_t semanticIndex;
        int component;
    };
    std::vector<Column> mColumns;
    ZUtils::Ptr<ZScene::IndexedMeshData> mMesh;
};

class NonIndexedMeshDataEditorDlgImpl final : public MeshDataEditorDlgImpl {
public:
    using MeshDataEditorDlgImpl::MeshDataEditorDlgImpl;
    void rebuildTables() override;

protected:
    const char* typeName() const override { return "Non-indexed Mesh Data"; }
    void fillVertex(int row) override;
    void fillTriangle(int row) override;

private:
    ZUtils::Ptr<ZScene::NonIndexedMeshData> mMesh;
};

} // namespace ZStudio
