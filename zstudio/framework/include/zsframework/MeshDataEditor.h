// The mesh data editor: a modeless dialog ("Indexed Mesh Data Editor - <name>") showing
// the vertices of one indexed mesh data object, one row per vertex and one column per
// component of every vertex field ("Position.x", "Texture[1].y", "Color.a"), and its
// triangles, one row each with their three vertex numbers. Both tables are large
// tables: a row is read from the mesh data the first time it is shown. The dialog is
// pointed at the show-editor context of the mesh data's entry (setContext), rebuilt
// when the context changes, and carries the host's Edit and Help menus with the help
// path "zstudio/scene/meshdataeditor".
#pragma once

#include <QString>

#include "zscenerenderables/MeshData.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/EditorDialogs.h"
#include "zsframework/LargeTable.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class ShowEditorCtxt;

class MeshDataEditorDlgImpl : public DialogBase, public LargeTableProvider {
    Q_OBJECT

public:
    MeshDataEditorDlgImpl(QWidget* parent, const char* name, bool modal);
    ~MeshDataEditorDlgImpl() override;

    // The same context again changes nothing; null shows empty tables.
    void setContext(ShowEditorCtxt* context);

    LargeTable* vertices() const { return mVertices; }
    LargeTable* triangles() const { return mTriangles; }

protected:
    // The kind of mesh data, at the head of the caption.
    virtual QString typeName() const = 0;
    // Empties both tables and titles the vertex columns by the fields.
    virtual void rebuildTables();
    ZScene::MeshData* meshData() const { return mMeshData.get(); }

private:
    ZUtils::Ptr<ShowEditorCtxt> mContext;
    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<ZScene::MeshData> mMeshData;
    LargeTable* mVertices;
    LargeTable* mTriangles;
};

// Vertices stored once and referred to by index.
class IndexedMeshDataEditorDlgImpl final : public MeshDataEditorDlgImpl {
    Q_OBJECT

public:
    using MeshDataEditorDlgImpl::MeshDataEditorDlgImpl;

    void fillRow(LargeTable* table, int row, int column) override;

protected:
    QString typeName() const override { return tr("Indexed Mesh Data"); }
    void rebuildTables() override;
};

} // namespace ZStudio
