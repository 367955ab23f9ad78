/*
 * Fills and edits the two tables of a mesh data dialog. setContext takes the entry from its
 * context, hands it to the receiver and calls rebuildTables, which fetches the mesh and sets only
 * columns, titles and row counts. The tables then come back through fillRow for a row's texts and
 * through cellTyped for typed text. A typed number becomes an action that holds the old and the
 * new value and goes to recordAction. A change message for the entry queues rebuildTables, so the
 * tables follow the object and not what was typed.
 */
#include "MeshDataEditorDlg.h"

#include <string>

#include <QHeaderView>
#include <QLabel>
#include <QMetaObject>
#include <QStringList>
#include <QVBoxLayout>

#include "CloseRow.h"
#include "EntryChanges.h"
#include "NumberText.h"
#include "zmath/Box.h"
#include "zmessage/Message.h"
#include "zscenerenderables/IntersectionMeshData.h"
#include "zscenerenderables/MeshData.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/Actions.h"
#include "zsframework/Subscriptions.h"
#include "zsframework/VertexFieldNames.h"
#include "zsframework/VertexFieldValues.h"
#include "zsscene/MeshDataEditors.h"
#include "zutils/Implement.h"

namespace ZStudio {

namespace {

using ZScene::IndexedMeshData;

// Both dialog kinds head their vertex columns through this, so the same field reads alike in each.
// Semantic index 0 adds no bracket, while index 1 puts "[1]" between the semantic's name and the
// dot.
QString columnTitle(uint8_t type, uint8_t semantic, uint8_t semanticIndex, int component)
{
    QString title = QString::fromUtf8(fieldSemanticName(semantic));
    if (semanticIndex != 0)
        title += QStringLiteral("[%1]").arg(semanticIndex);
    // A Float's one component has no name: its column is the stem and "." alone.
    return title + "." + QString::fromUtf8(fieldComponentName(type, static_cast<uint32_t>(component)));
}

// One vertex field of one vertex set from one value to another.
class SetVertexFieldAction final : public ActionBase<> {
public:
    // Must be made before the new value is written, because the bounding box is read here and undo
    // relies on it being the box from before the edit.
    SetVertexFieldAction(Entry* entry, uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                         const ZMath::Vec4f& before, const ZMath::Vec4f& after)
        : ActionBase("Set " + std::string(fieldSemanticName(semantic)) + " of vertex " + std::to_string(vertex)),
          mEntry(entry), mVertex(vertex), mSemantic(semantic), mSemanticIndex(semanticIndex), mBefore(before),
          mAfter(after)
    {
        // If the entry holds no indexed mesh data or the box cannot be read, mHasBox stays false
        // and undo leaves the box alone.
        ZUtils::Ptr<IndexedMeshData> mesh = entryObject<IndexedMeshData>(entry);
        mHasBox = mesh && ZUtils::succeeded(mesh->getBoundingBox(mBoxBefore));
    }
    ZUtils::Result redo() override { return write(mAfter, false); }
    ZUtils::Result undo() override { return write(mBefore, true); }

private:
    // Applying the vertex changes only grows the bounding box: undo puts back the box
    // the mesh data had before, so that it is not saved grown.
    ZUtils::Result write(const ZMath::Vec4f& value, bool restoreBox)
    {
        // The mesh is asked from the entry on each write; the action keeps a reference to the
        // entry and none to the mesh.
        ZUtils::Ptr<IndexedMeshData> mesh = entryObject<IndexedMeshData>(mEntry.get());
        if (!mesh)
            return ZUtils::kFailure;
        // The write stands between markVerticesChanged and applyVertexChanges, and a failed write
        // still passes through the apply, so the pair is never left half done.
        mesh->markVerticesChanged();
        const ZUtils::Result result = VertexFieldAccessor{mesh.get(), mVertex, mSemantic, mSemanticIndex}.write(value);
        mesh->applyVertexChanges();
        // The box goes back last, since the apply before it could grow it again. If typing 5
        // stretched a box that ended at x = 1, undo writes the old coordinate, but the box would
        // still end at 5 without this step.
        if (restoreBox && mHasBox && ZUtils::succeeded(result))
            mesh->setBoundingBox(mBoxBefore);
        return settleChange(result, {mEntry.get()});
    }

    ZUtils::Ptr<Entry> mEntry;
    uint32_t mVertex;
    uint8_t mSemantic;
    uint8_t mSemanticIndex;
    ZMath::Vec4f mBefore;
    ZMath::Vec4f mAfter;
    ZMath::Box3f mBoxBefore;
    bool mHasBox = false;
};

// The three vertex indices of one triangle set from one triple to another.
class SetTriangleAction final : public ActionBase<> {
public:
    // Vertex indices counted from 0, in the order getTriangle gives them and setTriangle takes
    // them.
    struct Corners {
        uint32_t a, b, c;
    };
    SetTriangleAction(Entry* entry, uint32_t triangle, Corners before, Corners after)
        : ActionBase("Set triangle " + std::to_string(triangle)), mEntry(entry), mTriangle(triangle), mBefore(before),
          mAfter(after)
    {}
    ZUtils::Result redo() override { return write(mAfter); }
    ZUtils::Result undo() override { return write(mBefore); }

private:
    // Undo comes through here too, so the old corners are also tested against the number of
    // vertices the mesh has at that moment.
    ZUtils::Result write(const Corners& corners)
    {
        ZUtils::Ptr<IndexedMeshData> mesh = entryObject<IndexedMeshData>(mEntry.get());
        if (!mesh)
            return ZUtils::kFailure;
        // A triangle may name only vertices the mesh data has.
        const uint32_t count = mesh->getVertexCount();
        // With 8 vertices the indices 0 to 7 pass; an 8 in any corner returns kInvalidData before
        // the mesh is touched.
        if (corners.a >= count || corners.b >= count || corners.c >= count)
            return ZUtils::kInvalidData;
        return settleChange(mesh->setTriangle(mTriangle, corners.a, corners.b, corners.c), {mEntry.get()});
    }

    ZUtils::Ptr<Entry> mEntry;
    uint32_t mTriangle;
    Corners mBefore;
    Corners mAfter;
};

// Refills the dialog when the host says its entry changed.
class RefillReceiver final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    // The dialog is held through a QPointer, which turns null when the dialog is destroyed, so a
    // late message finds nothing to refill.
    explicit RefillReceiver(MeshDataEditorDlgImpl* dialog) : mDialog(dialog) {}
    void setEntry(Entry* entry) { mEntry = entry; }
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        // Not at once: the change may come from a cell the table is still writing.
        if (mDialog && mEntry && isChangeOf(message, mEntry))
            QMetaObject::invokeMethod(mDialog.data(), &MeshDataEditorDlgImpl::rebuildTables, Qt::QueuedConnection);
        // The answer is the message's own type cast to a result, whether or not a refill was
        // queued; only a null message gives plain success.
        return message ? static_cast<ZUtils::Result>(message->getType()) : ZUtils::kSuccess;
    }

private:
    QPointer<MeshDataEditorDlgImpl> mDialog;
    // Not owned: the dialog's mEntry holds the reference, and setContext must pass on every new
    // entry or changes would be compared with the old one.
    Entry* mEntry = nullptr;
};

LargeTable* newTable(QWidget* parent, const char* name)
{
    // The parent widget owns the table, so nobody deletes it by hand.
    auto* table = new LargeTable(parent);
    table->setObjectName(name);
    table->verticalHeader()->setDefaultSectionSize(20);
    return table;
}

} // namespace

// The tables get no rows here. rebuildTables is pure virtual in this class and the derived part
// does not exist yet, so the first fill waits for setContext.
MeshDataEditorDlgImpl::MeshDataEditorDlgImpl(QWidget* parent, const char* name, bool modal)
    : DialogBase(parent, name, modal)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Vertices"), this));
    mVertices = newTable(this, kMeshDataVerticesName);
    layout->addWidget(mVertices);
    layout->addWidget(new QLabel(tr("Triangles"), this));
    mTriangles = newTable(this, kMeshDataTrianglesName);
    layout->addWidget(mTriangles);
    addCloseRow(this, layout, "Close");
    resize(520, 480);
    setHelpPath("zstudio/scene/meshdataeditor");
    buildMenus(kAllMenus);
    mVertices->setProvider(this);
    mTriangles->setProvider(this);
    // Without an entry manager the dialog still opens and shows its object, but no change message
    // makes it refill.
    mReceiver = ZUtils::make<RefillReceiver>(this);
    if (ZUtils::Ptr<EntryManager> entries(kEntryManagerClass); entries && mReceiver)
        getMessageService()->subscribe(entries.get(), mReceiver.get());
}

MeshDataEditorDlgImpl::~MeshDataEditorDlgImpl()
{
    // The tables are child widgets and are deleted by the QWidget destructor, after the provider
    // part of this object is gone. They have to let go of it first.
    mVertices->setProvider(nullptr);
    mTriangles->setProvider(nullptr);
    if (ZUtils::Ptr<EntryManager> entries(kEntryManagerClass); entries && mReceiver)
        getMessageService()->unsubscribe(entries.get(), mReceiver.get());
}

void MeshDataEditorDlgImpl::setContext(ShowEditorCtxt* context)
{
    if (context == mContext.get())
        return;
    mContext = context;
    // The old entry is dropped before the new context is asked, so a null context, or one that
    // yields no object, leaves the dialog with no entry, an "<unnamed>" caption and empty tables.
    mEntry.reset();
    if (context)
        context->getObject(mEntry.put());
    static_cast<RefillReceiver*>(mReceiver.get())->setEntry(mEntry.get());
    const char* name = mEntry ? mEntry->getName() : nullptr;
    // The name is appended after arg() has run, so a name that itself contains "%1" is shown as it
    // is.
    setWindowTitle(QStringLiteral("%1 Editor").arg(QString::fromUtf8(typeName())) + " - " +
                   (name && *name ? QString::fromUtf8(name) : QStringLiteral("<unnamed>")));
    rebuildTables();
}

void MeshDataEditorDlgImpl::titleVertexColumns(const QStringList& titles)
{
    // The columns must exist before they are titled; an empty list leaves the table without
    // columns.
    mVertices->setColumnCount(static_cast<int>(titles.size()));
    for (int column = 0; column < titles.size(); ++column)
        mVertices->setColumnTitle(column, titles[column]);
}

void MeshDataEditorDlgImpl::shapeTriangles(int count)
{
    // The headings count corners from 1, while the numbers in the cells are vertex indices counted
    // from 0.
    mTriangles->setColumnCount(3);
    mTriangles->setRowCount(count);
    int column = 0;
    for (const char* title : {"vertex[1]", "vertex[2]", "vertex[3]"})
        mTriangles->setColumnTitle(column++, title);
}

// One call writes the whole row, so the column asked for is not used.
void MeshDataEditorDlgImpl::fillRow(LargeTable* table, int row, int)
{
    // Rows are numbered from 0, as the triangles name the vertices.
    table->setRowTitle(row, QString::number(row));
    if (table == mVertices)
        fillVertex(row);
    else if (table == mTriangles)
        fillTriangle(row);
}

bool MeshDataEditorDlgImpl::cellTyped(LargeTable* table, int row, int column, const QString& text)
{
    if (!mEntry)
        return false;
    // A refused text leaves the cell showing what the object holds.
    return table == mVertices ? vertexTyped(mEntry.get(), row, column, text)
                              : triangleTyped(mEntry.get(), row, column, text);
}

void IndexedMeshDataEditorDlgImpl::rebuildTables()
{
    // mColumns and titles grow in step, so mColumns[n] describes table column n; fillVertex and
    // vertexTyped depend on that. A field of three components followed by one of two gives five
    // columns, and column 3 is component 0 of the second field.
    mColumns.clear();
    // Kept as a member because rows are read later, when they come into view, and must come from
    // the mesh the columns were built for.
    mMesh = entry() ? entryObject<IndexedMeshData>(entry()) : nullptr;
    QStringList titles;
    for (uint32_t i = 0; mMesh && i < mMesh->getFieldCount(); ++i) {
        uint8_t type = 0, semantic = 0, index = 0;
        uint32_t components = 0;
        // A field that cannot be read gets no columns, and the next field takes the place.
        if (ZUtils::failed(mMesh->getField(i, type, semantic, index)))
            continue;
        fieldTypeInfo(type, nullptr, &components);
        for (int component = 0; component < static_cast<int>(components); ++component) {
            mColumns.push_back({semantic, index, component});
            titles << columnTitle(type, semantic, index, component);
        }
    }
    titleVertexColumns(titles);
    vertices()->setRowCount(mMesh ? static_cast<int>(mMesh->getVertexCount()) : 0);
    vertices()->setEditable(true);
    shapeTriangles(mMesh ? static_cast<int>(mMesh->getTriangleCount()) : 0);
    triangles()->setEditable(true);
}

// The field is read once for each of its components, so a field of three components is read three
// times per row.
void IndexedMeshDataEditorDlgImpl::fillVertex(int row)
{
    if (!mMesh)
        return;
    for (size_t column = 0; column < mColumns.size(); ++column) {
        ZMath::Vec4f value;
        readFieldValue(
            {mMesh.get(), static_cast<uint32_t>(row), mColumns[column].semantic, mColumns[column].semanticIndex},
            value);
        // The component number picks x, y, z or w and therefore has to stay below 4.
        const float components[4] = {value.x, value.y, value.z, value.w};
        vertices()->setText(row, static_cast<int>(column), numberText(components[mColumns[column].component]));
    }
}

void IndexedMeshDataEditorDlgImpl::fillTriangle(int row)
{
    uint32_t a = 0, b = 0, c = 0;
    // A triangle that cannot be read leaves its row empty.
    if (!mMesh || ZUtils::failed(mMesh->getTriangle(static_cast<uint32_t>(row), a, b, c)))
        return;
    int column = 0;
    for (uint32_t index : {a, b, c})
        triangles()->setText(row, column++, QString::number(index));
}
bool IndexedMeshDataEditorDlgImpl::vertexTyped(Entry* entry, int row, int column, const QString& text)
{
    ZUtils::Ptr<IndexedMeshData> mesh = entryObject<IndexedMeshData>(entry);
    bool isNumber = false;
    // QString::toFloat reads the C locale whatever the system's: " 1.5 " gives 1.5, while "1,5"
    // and an empty text are no numbers.
    const float typed = text.trimmed().toFloat(&isNumber);
    if (!mesh || column < 0 || static_cast<size_t>(column) >= mColumns.size() || row < 0)
        return false;
    // Comes after the cell check, so refuseKind is called only for a cell that stands for a real
    // column.
    if (!isNumber) {
        refuseKind();
        return false;
    }
    const Column& field = mColumns[static_cast<size_t>(column)];
    const VertexFieldAccessor accessor{mesh.get(), static_cast<uint32_t>(row), field.semantic, field.semanticIndex};
    ZMath::Vec4f before;
    // The whole field is read because the action writes whole fields; the components beside the
    // typed one must keep their values.
    if (ZUtils::failed(readFieldValue(accessor, before)))
        return false;
    ZMath::Vec4f after = before;
    // Typing 5 for component 1 of a field that holds (1, 2, 3) gives (1, 5, 3).
    float* components[4] = {&after.x, &after.y, &after.z, &after.w};
    *components[field.component] = typed;
    ZUtils::Ptr<SetVertexFieldAction> action = ZUtils::make<SetVertexFieldAction>(
        entry, static_cast<uint32_t>(row), field.semantic, field.semanticIndex, before, after);
    // An action that could not be made counts as a failure too, and is logged like a refused one.
    const ZUtils::Result result = action ? recordAction(action.get()) : ZUtils::kFailure;
    if (ZUtils::failed(result))
        logSetValueFailure(result);
    return ZUtils::succeeded(result);
}

bool IndexedMeshDataEditorDlgImpl::triangleTyped(Entry* entry, int row, int column, const QString& text)
{
    ZUtils::Ptr<IndexedMeshData> mesh = entryObject<IndexedMeshData>(entry);
    bool isNumber = false;
    // Takes whole decimal numbers only: "-1" and "1.5" are refused here. Whether the vertex exists
    // is tested in SetTriangleAction::write, which holds undo and redo to the same rule.
    const uint32_t typed = text.trimmed().toUInt(&isNumber);
    if (!mesh || row < 0 || column < 0 || column > 2)
        return false;
    if (!isNumber) {
        refuseKind();
        return false;
    }
    SetTriangleAction::Corners before{};
    if (ZUtils::failed(mesh->getTriangle(static_cast<uint32_t>(row), before.a, before.b, before.c)))
        return false;
    // Only the typed corner changes: 9 typed in column 1 of the triangle (4, 5, 6) gives (4, 9,
    // 6).
    SetTriangleAction::Corners after = before;
    uint32_t* corners[3] = {&after.a, &after.b, &after.c};
    *corners[column] = typed;
    ZUtils::Ptr<SetTriangleAction> action =
        ZUtils::make<SetTriangleAction>(entry, static_cast<uint32_t>(row), before, after);
    const ZUtils::Result result = action ? recordAction(action.get()) : ZUtils::kFailure;
    if (ZUtils::failed(result))
        logSetValueFailure(result);
    return ZUtils::succeeded(result);
}

// Does not make the tables editable, and the typed-cell methods it inherits refuse every text.
void NonIndexedMeshDataEditorDlgImpl::rebuildTables()
{
    mMesh = entry() ? entryObject<ZScene::NonIndexedMeshData>(entry()) : nullptr;
    // Non-indexed mesh data address their one field, the position, per triangle corner.
    QStringList titles;
    for (int component = 0; mMesh && component < 3; ++component)
        titles << columnTitle(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0, component);
    titleVertexColumns(titles);
    const int triangleCount = mMesh ? static_cast<int>(mMesh->getTriangleCount()) : 0;
    // Corners are not shared between triangles: 2 triangles give 6 vertex rows.
    vertices()->setRowCount(triangleCount * 3);
    shapeTriangles(triangleCount);
}

void NonIndexedMeshDataEditorDlgImpl::fillVertex(int row)
{
    if (!mMesh)
        return;
    ZMath::Vec3<float> value(0.0f, 0.0f, 0.0f);
    // The inverse of that row count: row 7 is corner 1 of triangle 2, as 7 / 3 = 2 and 7 % 3 = 1.
    mMesh->getField(static_cast<uint32_t>(row / 3), static_cast<uint32_t>(row % 3), ZScene::kSemanticPosition, 0,
                    value);
    const float components[3] = {value.x, value.y, value.z};
    for (int component = 0; component < 3; ++component)
        vertices()->setText(row, component, numberText(components[component]));
}

void NonIndexedMeshDataEditorDlgImpl::fillTriangle(int row)
{
    // The numbers are computed, not read from the mesh: triangle 2 shows 6, 7 and 8, the rows of
    // its corners in the vertices table.
    for (int corner = 0; mMesh && corner < 3; ++corner)
        triangles()->setText(row, corner, QString::number(row * 3 + corner));
}

} // namespace ZStudio
