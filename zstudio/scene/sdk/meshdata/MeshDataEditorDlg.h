// The table editor of mesh data: a modeless dialog, pointed at a show-editor context,
// with the table "Vertices" (one row per vertex, one column per component of each
// vertex field, headed by the semantic's name, "[index]" for a semantic index other
// than 0, "." and the component) and the table "Triangles" (the columns "vertex[1]",
// "vertex[2]", "vertex[3]", one row per triangle). Its caption is "<type> Editor -
// <name>" (" - <unnamed>" for an object without a name). The indexed kind reads the
// vertices of ZScene::IndexedMeshData and takes typed numbers, each one undo step; the
// non-indexed kind shows the positions of ZScene::NonIndexedMeshData, three vertex rows
// per triangle, read only. Both read the object again when the host says it changed,
// and carry the host's Edit and Help menus with the help path
// "zstudio/scene/meshdataeditor".
#pragma once

#include <stdint.h>

#include <QPointer>
#include <QString>
#include <QTableWidget>

#include "zmessage/Receiver.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/EditorDialogs.h"
#include "zsframework/ShowEditor.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class MeshDataEditorDlgImpl : public DialogBase {
public:
    MeshDataEditorDlgImpl(QWidget* parent, const char* name, bool modal);
    ~MeshDataEditorDlgImpl() override;

    // Points the dialog at the context's object (null: at nothing) and fills it; the
    // same context again changes nothing.
    void setContext(ShowEditorCtxt* context);
    // Reads the object into the tables again.
    void refill();

    QTableWidget* vertices() const { return mVertices; }
    QTableWidget* triangles() const { return mTriangles; }

protected:
    // The kind's name in the caption.
    virtual const char* typeTitle() const = 0;
    // Fills the emptied tables from the entry's object.
    virtual void fill(Entry* entry) = 0;
    // A cell typed into (the text as typed); false when the object refused it.
    virtual bool vertexTyped(Entry*, int, int, const QString&) { return false; }
    virtual bool triangleTyped(Entry*, int, int, const QString&) { return false; }

    // A cell of the table, read only unless `editable`.
    static void putCell(QTableWidget* table, int row, int column, const QString& text, bool editable);

private:
    // Rows are numbered from 0, as the triangles name the vertices.
    static void numberRows(QTableWidget* table);
    void cellTyped(QTableWidget* table, int row, int column);

    ZUtils::Ptr<ShowEditorCtxt> mContext;
    ZUtils::Ptr<Entry> mEntry;
    QPointer<QTableWidget> mVertices;
    QPointer<QTableWidget> mTriangles;
    ZUtils::Ptr<ZMessage::Receiver> mReceiver;
    bool mFilling = false;
};

class IndexedMeshDataEditorDlgImpl final : public MeshDataEditorDlgImpl {
public:
    using MeshDataEditorDlgImpl::MeshDataEditorDlgImpl;

protected:
    const char* typeTitle() const override { return "Indexed Mesh Data"; }
    void fill(Entry* entry) override;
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
};

class NonIndexedMeshDataEditorDlgImpl final : public MeshDataEditorDlgImpl {
public:
    using MeshDataEditorDlgImpl::MeshDataEditorDlgImpl;

protected:
    const char* typeTitle() const override { return "Non-indexed Mesh Data"; }
    void fill(Entry* entry) override;
};

} // namespace ZStudio
