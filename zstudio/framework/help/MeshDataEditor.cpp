/*
 * Shows the vertices and triangles of a mesh in two read-through tables inside a dialog.
 * setContext follows the chain from context to entry to mesh, then has the tables rebuilt: the
 * general dialog lays out one column per field component, and the indexed one adds the row counts
 * and the triangle columns. Cell text is not stored up front; the dialog is the tables' provider,
 * and fillRow writes one row on request. The column order in rebuildTables and fillRow therefore
 * has to agree.
 */
#include "zsframework/MeshDataEditor.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "zsframework/ShowEditor.h"
#include "zsframework/Subscriptions.h"
#include "zsframework/VertexFieldNames.h"
#include "zsframework/VertexFieldValues.h"

namespace ZStudio {

namespace {

LargeTable* tableInGroup(QWidget* dialog, QVBoxLayout* layout, const QString& title, const char* name)
{
    auto* group = new QGroupBox(title, dialog);
    group->setObjectName(name);
    auto* inside = new QVBoxLayout(group);
    inside->setContentsMargins(11, 11, 11, 11);
    inside->setSpacing(6);
    inside->setAlignment(Qt::AlignTop);
    auto* table = new LargeTable(group);
    table->setObjectName(QString(name) + "Table");
    inside->addWidget(table);
    layout->addWidget(group);
    return table;
}

// Relies on the order of the element type values: types up to kElementVec4f print as floats with
// six significant digits, later ones as whole numbers. So 0.1234567 becomes 0.123457, and a byte
// held as 255.0 becomes 255.
QString componentText(uint8_t type, const ZMath::Vec4f& value, uint32_t component)
{
    const float number = component == 0 ? value.x : component == 1 ? value.y : component == 2 ? value.z : value.w;
    if (type <= ZScene::kElementVec4f)
        return QString::number(number, 'g', 6);
    return QString::number(static_cast<uint32_t>(number));
}

} // namespace

MeshDataEditorDlgImpl::MeshDataEditorDlgImpl(QWidget* parent, const char* name, bool modal)
    : DialogBase(parent, name, modal)
{
    setWindowTitle(tr("MeshData Editor"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    mVertices = tableInGroup(this, layout, tr("Vertices"), "Vertices");
    mTriangles = tableInGroup(this, layout, tr("Triangles"), "Triangles");
    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName("Close");
    close->setAutoDefault(true);
    close->setDefault(true);
    // accept also deletes the dialog, because DialogBase sets WA_DeleteOnClose.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(minimumSizeHint().expandedTo(QSize(517, 402)));

    mVertices->setProvider(this);
    mTriangles->setProvider(this);
    mVertices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mVertices->setDragEnabled(false);
    mVertices->setSelectionMode(QAbstractItemView::NoSelection);
    mVertices->setSortingEnabled(false);
    setHelpPath("zstudio/scene/meshdataeditor");
    buildMenus(kAllMenus);
}

// The tables are child widgets, deleted by the QWidget destructor after this class is gone.
// Clearing the provider first keeps them from calling back into a destroyed dialog.
MeshDataEditorDlgImpl::~MeshDataEditorDlgImpl()
{
    mVertices->setProvider(nullptr);
    mTriangles->setProvider(nullptr);
    mMeshData.reset();
}

void MeshDataEditorDlgImpl::setContext(ShowEditorCtxt* context)
{
    // Setting the same context again does nothing, so it can't be used to refresh the tables.
    if (context == mContext.get())
        return;
    mContext = context;
    mEntry.reset();
    mMeshData.reset();
    // If a step of this chain fails, mMeshData stays null, and the rebuild below leaves both
    // tables empty instead of showing the previous mesh.
    if (mContext && ZUtils::succeeded(mContext->getObject(mEntry.put())) && mEntry) {
        ZUtils::Ptr<ZScene::MeshData> mesh;
        if (ZUtils::succeeded(mEntry->getObject(ZScene::MeshData::kIID, mesh.putVoid())))
            mMeshData = mesh;
    }
    rebuildTables();
    const char* name = mEntry ? mEntry->getName() : nullptr;
    setWindowTitle(tr("%1 Editor").arg(typeName()) + " - " +
                   (name && *name ? QString::fromStdString(entryDisplayName(mEntry.get())) : QString("<unnamed>")));
}

void MeshDataEditorDlgImpl::rebuildTables()
{
    // Clears both tables before the mesh check so that no rows or titles of an earlier mesh
    // remain.
    for (LargeTable* table : {mVertices, mTriangles}) {
        table->setRowCount(0);
        table->setColumnCount(0);
    }
    if (!mMeshData)
        return;
    QStringList titles;
    const uint32_t fields = mMeshData->getFieldCount();
    for (uint32_t field = 0; field < fields; ++field) {
        uint8_t type = 0, semantic = 0, semanticIndex = 0;
        if (ZUtils::failed(mMeshData->getField(field, type, semantic, semanticIndex)))
            continue;
        QString stem = fieldSemanticName(semantic);
        // Index 0 is left out of the title; a field with index 2 gets its semantic name followed
        // by [2], then a dot and the component name.
        if (semanticIndex != 0)
            stem += QString("[%1]").arg(semanticIndex);
        uint32_t components = 0;
        fieldTypeInfo(type, nullptr, &components);
        for (uint32_t component = 0; component < components; ++component) {
            const char* componentName = fieldComponentName(type, component);
            titles.append(stem + "." + (componentName ? componentName : ""));
        }
    }
    mVertices->setColumnCount(static_cast<int>(titles.size()));
    for (int column = 0; column < titles.size(); ++column)
        mVertices->setColumnTitle(column, titles[column]);
}

void IndexedMeshDataEditorDlgImpl::rebuildTables()
{
    // The base version must run first, as it empties the tables and sets the vertex columns.
    MeshDataEditorDlgImpl::rebuildTables();
    ZUtils::Ptr<ZScene::IndexedMeshData> indexed;
    if (!meshData() || ZUtils::failed(indexed.query(meshData())) || !indexed)
        return;
    vertices()->setRowCount(static_cast<int>(indexed->getVertexCount()));
    triangles()->setColumnCount(3);
    for (int column = 0; column < 3; ++column)
        triangles()->setColumnTitle(column, QString("vertex[%1]").arg(column + 1));
    // Titles count corners from 1, while the row titles and the vertex indices in the cells count
    // from 0.
    triangles()->setRowCount(static_cast<int>(indexed->getTriangleCount()));
}

void IndexedMeshDataEditorDlgImpl::fillRow(LargeTable* table, int row, int)
{
    ZUtils::Ptr<ZScene::IndexedMeshData> indexed;
    if (!meshData() || ZUtils::failed(indexed.query(meshData())) || !indexed)
        return;
    if (table == vertices()) {
        table->setRowTitle(row, QString::number(row));
        // Columns are counted, not looked up, so fields must be walked in the same order and with
        // the same component counts as in rebuildTables.
        int column = 0;
        const uint32_t fields = indexed->getFieldCount();
        for (uint32_t field = 0; field < fields; ++field) {
            uint8_t type = 0, semantic = 0, semanticIndex = 0;
            if (ZUtils::failed(indexed->getField(field, type, semantic, semanticIndex)) ||
                type > ZScene::kElementColor4b)
                continue;
            uint32_t components = 0;
            fieldTypeInfo(type, nullptr, &components);
            ZMath::Vec4f value;
            const bool read = ZUtils::succeeded(
                readFieldValue({indexed.get(), static_cast<uint32_t>(row), semantic, semanticIndex}, value));
            // The column advances even when the read failed. With fields of 3 and 2 components, a
            // failed first field leaves columns 0 to 2 unwritten, and the second still lands in 3
            // and 4.
            for (uint32_t component = 0; component < components; ++component, ++column) {
                if (read)
                    table->setText(row, column, componentText(type, value, component));
            }
        }
    } else if (table == triangles()) {
        table->setRowTitle(row, QString::number(row));
        uint32_t corners[3] = {};
        if (ZUtils::succeeded(indexed->getTriangle(static_cast<uint32_t>(row), corners[0], corners[1], corners[2]))) {
            for (int column = 0; column < 3; ++column)
                table->setText(row, column, QString::number(corners[column]));
        }
    }
}

} // namespace ZStudio
