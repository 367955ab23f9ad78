// The right side of the track set editor: the key graph drawn into a pixmap, the
// spreadsheet of key values and the background task that fills it.
#include <cmath>

#include <algorithm>
#include <string>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QTimer>

#include "NumberText.h"
#include "TrackSetEditorDlg.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/EditorHelpers.h"
#include "zsscene/AnimationEditors.h"

namespace ZStudio {

using namespace TrackSetEditorDlgHelpers;

namespace {

// Scales are pixels per unit of time or value. The zoom clamps to these limits, so a scale can't
// reach zero, by which updateView and the panning divide.
constexpr float kMinimumScale = 0.0001f;
constexpr float kMaximumScale = 100000.0f;
constexpr int kColumnWidth = 80;

// A colour preference of the host and the colour used while the host has none.
struct CurveColour {
    // Looked up in the host's preference registry by colourOf.
    ZUtils::UUID id;
    // Fractions from 0 to 1, which channel turns into 0 to 255.
    float red, green, blue;
};

constexpr CurveColour kBackground{ZUtils::UUID::literal("{A6457547-FA95-11D9-8002-000EA6B57523}"), 1.0f, 1.0f, 1.0f};
constexpr CurveColour kGridLines{ZUtils::UUID::literal("{9C2F89E8-2B8E-11DA-8002-000EA6B57523}"), 0.85f, 0.85f, 0.85f};
constexpr CurveColour kGridLabels{ZUtils::UUID::literal("{9A60B5B9-9101-11DA-8CCC-00FFC29517CE}"), 0.4f, 0.4f, 0.4f};
constexpr CurveColour kAxes{ZUtils::UUID::literal("{9C2F89E6-2B8E-11DA-8002-000EA6B57523}"), 0.0f, 0.0f, 0.0f};
// Indexed by component, as kKeys is: entry 0 colours the first component's curve here and its key
// squares there, so both tables must keep the same order.
constexpr CurveColour kCurves[6] = {
    {ZUtils::UUID::literal("{9A60B5BA-9101-11DA-8CCC-00FFC29517CE}"), 0.9f, 0.0f, 0.0f},
    {ZUtils::UUID::literal("{9A60B5BB-9101-11DA-8CCC-00FFC29517CE}"), 0.0f, 0.7f, 0.0f},
    {ZUtils::UUID::literal("{9A60B5BC-9101-11DA-8CCC-00FFC29517CE}"), 0.0f, 0.0f, 0.9f},
    {ZUtils::UUID::literal("{9A60B5BD-9101-11DA-8CCC-00FFC29517CE}"), 0.8f, 0.0f, 0.8f},
    {ZUtils::UUID::literal("{9A60B5BE-9101-11DA-8CCC-00FFC29517CE}"), 0.0f, 0.7f, 0.7f},
    {ZUtils::UUID::literal("{9A60B5BF-9101-11DA-8CCC-00FFC29517CE}"), 0.9f, 0.5f, 0.0f}};
// Darker shades of the curve colours, which keep a key visible on top of its own curve.
constexpr CurveColour kKeys[6] = {{ZUtils::UUID::literal("{9A60B5C0-9101-11DA-8CCC-00FFC29517CE}"), 0.5f, 0.0f, 0.0f},
                                  {ZUtils::UUID::literal("{9A60B5C1-9101-11DA-8CCC-00FFC29517CE}"), 0.0f, 0.4f, 0.0f},
                                  {ZUtils::UUID::literal("{9A60B5C2-9101-11DA-8CCC-00FFC29517CE}"), 0.0f, 0.0f, 0.5f},
                                  {ZUtils::UUID::literal("{9A60B5C3-9101-11DA-8CCC-00FFC29517CE}"), 0.5f, 0.0f, 0.5f},
                                  {ZUtils::UUID::literal("{7228EEF7-9D72-11DA-8CCC-00FFC29517CE}"), 0.0f, 0.4f, 0.4f},
                                  {ZUtils::UUID::literal("{7228EEF8-9D72-11DA-8CCC-00FFC29517CE}"), 0.5f, 0.3f, 0.0f}};

// Truncates and doesn't round: 0.85 gives 216.75 and so 216. The clamp catches preferences outside
// 0 to 1, so 1.2 gives 306 and then 255.
int channel(float value)
{
    return std::clamp(static_cast<int>(value * 255.0f), 0, 255);
}

// The preference's three floats, each times 255 and truncated.
QColor colourOf(const CurveColour& colour)
{
    // The built-in colour stands unless each step succeeds: the registry exists, the preference is
    // found and it yields a value.
    ZUtils::Ptr<PreferenceRegistry> preferences(kPreferenceManagerClass);
    ZUtils::Ptr<Value> preference;
    ZUtils::Ptr<Variant> value;
    ZMath::Vec3<float> rgb(colour.red, colour.green, colour.blue);
    if (preferences && ZUtils::succeeded(preferences->findPreference(colour.id, preference.put())) && preference &&
        ZUtils::succeeded(preference->getValue(value.put())) && value) {
        // A four-part colour is tried first and its last part dropped; a preference that can't be
        // read that way is read as three parts.
        ZMath::Vec4f four;
        if (ZUtils::succeeded(value->getVec4(&four)))
            rgb = ZMath::Vec3<float>(four.x, four.y, four.z);
        else
            value->getVec3(&rgb);
    }
    return QColor(channel(rgb.x), channel(rgb.y), channel(rgb.z));
}

// The colours of components 0 to 5, read once per drawing; components 6 and above
// are black.
class ComponentColours {
public:
    // Each colourOf call asks the host's registry, so the colours are fetched here and not per
    // curve or per key.
    explicit ComponentColours(const CurveColour (&table)[6])
    {
        for (int c = 0; c < 6; ++c)
            mColours[c] = colourOf(table[c]);
    }
    QColor operator[](uint32_t component) const { return component < 6 ? mColours[component] : QColor(Qt::black); }

private:
    QColor mColours[6];
};

// A type without a known component count is treated as a single number, so it still gets one curve
// and one row.
uint32_t componentsOf(uint32_t valueType)
{
    const uint32_t count = componentCount(valueType);
    return count ? count : 1;
}

// The cell data of a key's value: its key index (the cell is editable only with one).
constexpr int kKeyRole = Qt::UserRole;

} // namespace

// Splits a value into floats by the type of the track, not by that of the source, and returns how
// many were written. The caller's buffer must hold them all; the callers here pass 16, and a
// matrix needs 12.
uint32_t TrackSetEditorDlgHelpers::readComponents(ZShell::ValueGenerator* source, uint32_t valueType, float* out)
{
    const uint32_t count = componentsOf(valueType);
    // A getter that fails below leaves these zeros, so the caller never reads stale numbers from
    // an earlier key or sample.
    std::fill(out, out + count, 0.0f);
    // A single number fills every component, whatever the generator converts it to.
    if (source->getType() <= ZShell::kAttributeFloat) {
        std::fill(out, out + count, source->getFloat());
        return count;
    }
    switch (valueType) {
    case kVec2Value: {
        ZMath::Vec2<float> v;
        if (ZUtils::succeeded(source->getVec2f(v)))
            out[0] = v.x, out[1] = v.y;
        break;
    }
    case kVec3Value: {
        ZMath::Vec3<float> v;
        if (ZUtils::succeeded(source->getVec3f(v)))
            out[0] = v.x, out[1] = v.y, out[2] = v.z;
        break;
    }
    case kQuatValue: {
        ZMath::Quat4f q;
        if (ZUtils::succeeded(source->getQuat4f(q)))
            out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
        break;
    }
    case kMatrixValue:
        // Four rows of three: the rotation and scale rows, then the position.
        if (const ZMath::Matrix4f* matrix = source->getMatrix4f())
            for (uint32_t i = 0; i < 12; ++i) {
                // Counts through the rows three at a time: i = 7 is row 2, part 1, which is the y
                // of the third row. The fourth part of each row is left out.
                const ZMath::Vec4f& row = (*matrix)[i / 3];
                const float parts[3] = {row.x, row.y, row.z};
                out[i] = parts[i % 3];
            }
        break;
    case kBox3Value: {
        ZMath::Box3f box;
        if (ZUtils::succeeded(source->getBox3f(box)))
            out[0] = box.min.x, out[1] = box.min.y, out[2] = box.min.z, out[3] = box.max.x, out[4] = box.max.y,
            out[5] = box.max.z;
        break;
    }
    // Takes single numbers and types of four plain components; the latter are read as one
    // four-part vector.
    default:
        if (count == 1)
            out[0] = source->getFloat();
        else {
            ZMath::Vec4f v;
            if (ZUtils::succeeded(source->getVec4f(v)))
                out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w;
        }
        break;
    }
    return count;
}

// Gives the playout a time attribute of its own, which sample then moves. Without a playout or an
// attribute it returns before mTime is set.
Evaluator::Evaluator(ZUtils::Ptr<ZAnimation::Playout> playout, float offset)
    : mPlayout(std::move(playout)), mOffset(offset)
{
    ZShell::CAttribute time;
    if (!mPlayout || !time)
        return;
    time->setFloat(0.0f);
    time->setId(ZAnimation::kAttrTime);
    mTime = time;
    mPlayout->setTimeSource(mTime.get());
}

// Reading the playout after setting its time source is what evaluates the track. The offset turns
// graph time into the playout's own time: with an offset of 2, a sample at 5 reads the playout at
// 3. An invalid evaluator returns 0 and leaves out untouched.
uint32_t Evaluator::sample(float time, uint32_t valueType, float* out)
{
    if (!isValid())
        return 0;
    mTime->setFloat(time - mOffset);
    return readComponents(mPlayout.get(), valueType, out);
}

GraphEditor::GraphEditor(TrackSetEditorDlgImpl* dialog) : QWidget(nullptr), mDialog(dialog)
{
    setObjectName(kTrackSetGraphName);
    // paintEvent covers every exposed rectangle from the pixmap, so Qt needn't erase the
    // background first, which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // An empty width or height would make the visible range empty, and xOf and yOf divide by that
    // range.
    setMinimumSize(40, 40);
}

// During a drag the widget is installed as a filter on the whole application, so it has to be
// withdrawn here if the drag hasn't ended.
GraphEditor::~GraphEditor()
{
    if (mZoomDrag || mPanDrag)
        qApp->removeEventFilter(this);
}

// Needed after any change to the view or the data: update alone would only copy the old pixmap
// again. The drawing itself waits for the next paint event.
void GraphEditor::redraw()
{
    mDirty = true;
    update();
}

// Inserts the entries one by one through addSorted, so the drawing order doesn't depend on the
// order given.
void GraphEditor::setEntries(const std::vector<TrackEntry>& entries)
{
    mEntries.clear();
    for (const TrackEntry& entry : entries)
        addSorted(mEntries, entry);
    redraw();
}

// Finds the smallest step of the form 1, 2 or 5 times a power of ten that leaves at least 40
// pixels between lines. At 100 pixels per unit 0.4 is wanted, so 0.5 is chosen and the lines are
// 50 pixels apart. The factor 1.5 in the loop's limit keeps the last power in reach despite
// rounding in the repeated multiplication.
float GraphEditor::gridStep(float scale)
{
    const float wanted = 40.0f / scale;
    for (float power = 0.0001f; power <= 100000.0f * 1.5f; power *= 10.0f)
        for (float factor : {1.0f, 2.0f, 5.0f})
            if (power * factor >= wanted)
                return power * factor;
    return 500000.0f;
}

// Maps mLeft to 0 and mRight to the widget's width, using the bounds that updateView set last.
float GraphEditor::xOf(float time) const
{
    return (time - mLeft) / (mRight - mLeft) * static_cast<float>(width());
}

// Turned over because y grows downwards: with values from -3 to 3 on 600 pixels, 3 lands at 0, 1
// at 200 and -3 at 600.
float GraphEditor::yOf(float value) const
{
    return (1.0f - (value - mBottom) / (mTop - mBottom)) * static_cast<float>(height());
}

// Derives the visible bounds from offsets and scales; it must run before anything is drawn through
// xOf or yOf.
void GraphEditor::updateView()
{
    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    // A pending fit is applied here, where the widget's size is known, and then cleared so that
    // later panning and zooming aren't overridden. It puts the start at the left edge, stretches
    // the time range over the width and resets the value scale to 100. An empty time range shows
    // 100 units instead of dividing by zero.
    if (mFit.start != mFit.end || mFit.a != mFit.b) {
        mOffsetX = mFit.start;
        mScaleY = 100.0f;
        mScaleX = mFit.end != mFit.start ? w / (mFit.end - mFit.start) : w / 100.0f;
        mFit = {};
    }
    // mOffsetX is the left edge but mOffsetY the vertical centre. With a height of 600, a scale of
    // 100 and an offset of 0, the values run from -3 to 3.
    mLeft = mOffsetX;
    mRight = mLeft + w / mScaleX;
    mBottom = mOffsetY - (h / mScaleY) / 2.0f;
    mTop = mOffsetY + (h / mScaleY) / 2.0f;
}

void GraphEditor::paintEvent(QPaintEvent* event)
{
    // Curves are evaluated only when something changed or the size no longer matches; uncovering
    // the widget just copies pixels.
    if (mDirty || mPixmap.size() != size()) {
        updateView();
        mPixmap = QPixmap(size());
        mPixmap.fill(colourOf(kBackground));
        QPainter painter(&mPixmap);
        drawGrid(painter);
        drawCurves(painter);
        mDirty = false;
    }
    QPainter shown(this);
    for (const QRect& rectangle : event->region())
        shown.drawPixmap(rectangle, mPixmap, rectangle);
}

void GraphEditor::resizeEvent(QResizeEvent*)
{
    redraw();
}

void GraphEditor::drawGrid(QPainter& painter)
{
    const int w = width();
    const int h = height();
    const QColor lines = colourOf(kGridLines);
    const QColor labels = colourOf(kGridLabels);
    const QFontMetrics metrics = painter.fontMetrics();
    const float timeStep = gridStep(mScaleX);
    // The cast truncates towards zero, so one extra line on each side covers a partly visible step
    // and labels that reach in from outside. Multiplying the index by the step avoids the drift of
    // repeated addition.
    for (int i = static_cast<int>(mLeft / timeStep) - 1; i <= static_cast<int>(mRight / timeStep) + 1; ++i) {
        const float time = static_cast<float>(i) * timeStep;
        const int x = static_cast<int>(xOf(time));
        painter.setPen(lines);
        painter.drawLine(x, 0, x, h);
        const QString label = numberText(time);
        painter.setPen(labels);
        painter.drawText(x - metrics.horizontalAdvance(label) / 2, h - 5, label);
    }
    const float valueStep = gridStep(mScaleY);
    for (int i = static_cast<int>(mBottom / valueStep) - 1; i <= static_cast<int>(mTop / valueStep) + 1; ++i) {
        const float value = static_cast<float>(i) * valueStep;
        const int y = static_cast<int>(yOf(value));
        painter.setPen(lines);
        painter.drawLine(0, y, w, y);
        painter.setPen(labels);
        // The threshold lies below the smallest grid step, 0.0001, so only the zero line takes the
        // fixed text.
        painter.drawText(5, y + metrics.ascent() / 2,
                         std::fabs(value) < 0.00001f ? QStringLiteral("0") : numberText(value));
    }
    // Drawn after the grid so that the axes lie on top, and only if zero is within view.
    painter.setPen(colourOf(kAxes));
    if (mBottom <= 0.0f && 0.0f <= mTop)
        painter.drawLine(QPointF(xOf(mLeft), yOf(0.0f)), QPointF(xOf(mRight), yOf(0.0f)));
    if (mLeft <= 0.0f && 0.0f <= mRight)
        painter.drawLine(QPointF(xOf(0.0f), yOf(mBottom)), QPointF(xOf(0.0f), yOf(mTop)));
}

// For each entry the curves come first and the keys after, so that the squares stay visible.
void GraphEditor::drawCurves(QPainter& painter)
{
    const int w = width();
    const ComponentColours curveColours(kCurves);
    const ComponentColours keyColours(kKeys);
    for (const TrackEntry& entry : mEntries) {
        float start = 0.0f, end = 0.0f;
        mDialog->entryTimeRange(entry, start, end);
        const uint32_t type = mDialog->valueType(entry);
        const uint32_t count = componentsOf(type);
        Evaluator evaluator = mDialog->createEvaluator(entry, start, end);
        std::vector<QPolygonF> curves(count);
        float values[16] = {};
        // Takes one sample per pixel column, whatever the zoom. An invalid evaluator gives empty
        // curves, but the entry's keys are still drawn.
        for (int x = 0; x < w && evaluator.isValid(); ++x) {
            // The inverse of xOf: with 0 to 8 shown on 800 pixels, column 250 is time 2.5.
            const float time = mLeft + static_cast<float>(x) * (mRight - mLeft) / static_cast<float>(w);
            // Columns outside the entry's own range add no point, so a curve starts and ends with
            // its track.
            if (time < start || time > end)
                continue;
            evaluator.sample(time, type, values);
            for (uint32_t c = 0; c < count; ++c)
                curves[c] << QPointF(xOf(time), yOf(values[c]));
        }
        // Drawn in a loop of their own because one sample supplies a point to every component's
        // curve.
        for (uint32_t c = 0; c < count; ++c) {
            painter.setPen(curveColours[c]);
            painter.drawPolyline(curves[c]);
        }
        for (const Key& key : mDialog->getKeys(entry)) {
            if (key.time < mLeft || key.time > mRight)
                continue;
            readComponents(key.value.get(), type, values);
            for (uint32_t c = 0; c < count; ++c) {
                const QColor colour = keyColours[c];
                painter.setPen(colour);
                painter.setBrush(colour);
                // Starts one pixel up and left of the point, which centres the small square on the
                // key.
                painter.drawRect(QRectF(xOf(key.time) - 1.0f, yOf(values[c]) - 1.0f, 3.0f, 3.0f));
            }
        }
        painter.setBrush(Qt::NoBrush);
    }
}

// Alt with the middle button pans and Alt with the right button zooms; while one is under way the
// other can't start. Other presses are ignored, which lets Qt offer them to the parent.
void GraphEditor::mousePressEvent(QMouseEvent* event)
{
    const bool pan = event->button() == Qt::MiddleButton && !mZoomDrag;
    const bool zoom = event->button() == Qt::RightButton && !mPanDrag;
    if (!(event->modifiers() & Qt::AltModifier) || !(pan || zoom)) {
        event->ignore();
        return;
    }
    mPanDrag = mPanDrag || pan;
    mZoomDrag = mZoomDrag || zoom;
    mLastPosition = event->globalPosition().toPoint();
    event->accept();
    // The filter sits on the application because the release of Alt goes to the widget with the
    // focus, which may not be this one.
    qApp->installEventFilter(this);
}

void GraphEditor::mouseMoveEvent(QMouseEvent* event)
{
    if (!mPanDrag && !mZoomDrag) {
        event->ignore();
        return;
    }
    const QPoint position = event->globalPosition().toPoint();
    const QPoint d = position - mLastPosition;
    mLastPosition = position;
    event->accept();
    if (mPanDrag) {
        // Pixels divided by the scale give units: 50 pixels to the right at a scale of 100 lower
        // the offset by 0.5, so the graph follows the pointer. The vertical sign is opposite
        // because y grows downwards.
        mOffsetX -= static_cast<float>(d.x()) / mScaleX;
        mOffsetY += static_cast<float>(d.y()) / mScaleY;
    } else {
        // Changes the scale by one per cent per pixel, compounded: 10 pixels forward give about
        // 1.105 times the scale, 10 back about 0.904.
        auto zoomed = [](float scale, int delta) {
            if (delta != 0)
                scale *= std::pow(delta > 0 ? 1.01f : 0.99f, static_cast<float>(std::abs(delta)));
            return std::clamp(scale, kMinimumScale, kMaximumScale);
        };
        const float w = static_cast<float>(width());
        // The old scale is needed for the shift below. With a width of 800 and a zoom from 100 to
        // 200, the left edge moves by (8 - 4) / 2 = 2, so a view of 0 to 8 becomes 2 to 6, still
        // centred on 4. The vertical offset is a centre already and needs no shift.
        const float before = mScaleX;
        mScaleX = zoomed(mScaleX, d.x());
        mScaleY = zoomed(mScaleY, d.y());
        // The time at the centre stays where it is.
        mOffsetX += (w / before - w / mScaleX) / 2.0f;
    }
    redraw();
}

void GraphEditor::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the button that started the drag ends it.
    if ((mPanDrag && event->button() == Qt::MiddleButton) || (mZoomDrag && event->button() == Qt::RightButton)) {
        endDrag();
        event->accept();
        return;
    }
    event->ignore();
}

// Releasing Alt ends the drag even with the button still down. The event is passed on, not
// consumed; if it comes through again, the cleared flags make this do nothing.
bool GraphEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt &&
        (mPanDrag || mZoomDrag)) {
        endDrag();
        // The focus is taken back only after the current event is done, since handling Alt may
        // itself move it, for example to a menu bar. With this as the context, the call is dropped
        // if the widget is destroyed first.
        QTimer::singleShot(0, this, [this] { onRestoreFocus(); });
    }
    return QWidget::eventFilter(watched, event);
}

void GraphEditor::endDrag()
{
    mPanDrag = false;
    mZoomDrag = false;
    qApp->removeEventFilter(this);
}

void GraphEditor::onRestoreFocus()
{
    setFocus();
}

SpreadsheetEditor::SpreadsheetEditor(TrackSetEditorDlgImpl* dialog) : QTableWidget(nullptr), mDialog(dialog)
{
    setObjectName(kTrackSetSpreadsheetName);
    setDragEnabled(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Rows and columns are matched to mRows and mTimes by index, which sorting would break.
    setSortingEnabled(false);
    verticalHeader()->setDefaultSectionSize(20);
    // This signal also comes for changes made by code, which is why the methods that fill the
    // table block signals first.
    connect(this, &QTableWidget::cellChanged, this, [this](int row, int column) { cellTyped(row, column); });
}

void SpreadsheetEditor::clear()
{
    const QSignalBlocker quiet(this);
    // Qt's clear removes the cells and headers but keeps the table's dimensions, so the counts are
    // set to zero separately.
    QTableWidget::clear();
    setRowCount(0);
    setColumnCount(0);
    mTimes.clear();
    mRows.clear();
}

// Expects a cleared table and times in ascending order without duplicates; addEntryRows relies on
// that order to find a key's column.
void SpreadsheetEditor::setColumns(const std::vector<float>& times)
{
    const QSignalBlocker quiet(this);
    for (size_t i = 0; i < times.size(); ++i) {
        const int column = static_cast<int>(i);
        insertColumn(column);
        setHorizontalHeaderItem(column, new QTableWidgetItem(numberText(times[i])));
        setColumnWidth(column, kColumnWidth);
    }
    mTimes.insert(mTimes.begin(), times.begin(), times.end());
}

// Appends one row per component. setColumns must have run before, or no key finds a column.
void SpreadsheetEditor::addEntryRows(const TrackEntry& entry)
{
    const QSignalBlocker quiet(this);
    const uint32_t type = mDialog->valueType(entry);
    const uint32_t count = componentsOf(type);
    const int first = rowCount();
    setRowCount(first + static_cast<int>(count));
    ZUtils::String reference;
    formatAttributeRef({entry.id, static_cast<int32_t>(entry.slot)}, reference);
    for (uint32_t c = 0; c < count; ++c) {
        // Pushed in step with the table's rows, so that mRows[row] tells cellTyped which entry and
        // component a cell shows.
        mRows.push_back({entry, c});
        const std::string label = componentLabel(type, c);
        setVerticalHeaderItem(first + static_cast<int>(c),
                              new QTableWidgetItem(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(reference.utf8()),
                                                                                 QString::fromStdString(label))));
    }
    // Keys and columns are both walked in time order, so the column only moves forward. With
    // columns at 0, 1 and 2 and keys at 0 and 2, the values go to columns 0 and 2, and column 1
    // stays without cells for this entry.
    size_t column = 0;
    float values[16] = {};
    for (const Key& key : mDialog->getKeys(entry)) {
        while (column < mTimes.size() && mTimes[column] < key.time)
            ++column;
        if (column >= mTimes.size())
            break;
        readComponents(key.value.get(), type, values);
        for (uint32_t c = 0; c < count; ++c) {
            auto* cell = new QTableWidgetItem(numberText(values[c]));
            // The index leads an edit back to its key; the table owns the cell once setItem has
            // taken it.
            cell->setData(kKeyRole, key.index);
            setItem(first + static_cast<int>(c), static_cast<int>(column), cell);
        }
    }
}

void SpreadsheetEditor::cellTyped(int row, int column)
{
    QTableWidgetItem* cell = item(row, column);
    if (!cell || row < 0 || static_cast<size_t>(row) >= mRows.size())
        return;
    // Removing the cell or restoring its text would otherwise raise cellChanged and enter this
    // method again.
    const QSignalBlocker quiet(this);
    // A cell without a key takes nothing.
    if (!cell->data(kKeyRole).isValid()) {
        // takeItem gives up the table's ownership, so the cell must be deleted here.
        delete takeItem(row, column);
        return;
    }
    const Row& shown = mRows[static_cast<size_t>(row)];
    const uint32_t key = cell->data(kKeyRole).toUInt();
    bool isNumber = false;
    const float typed = cell->text().trimmed().toFloat(&isNumber);
    bool taken = false;
    // The finite check is separate because the conversion also accepts texts such as "inf" and
    // "nan".
    if (!isNumber || !std::isfinite(typed))
        refuseKind();
    else
        taken = mDialog->setKeyComponent(shown.entry, key, shown.component, typed);
    // A refused number shows the key's value again.
    if (!taken)
        for (const Key& held : mDialog->getKeys(shown.entry))
            if (held.index == key) {
                float values[16] = {};
                readComponents(held.value.get(), mDialog->valueType(shown.entry), values);
                cell->setText(numberText(values[shown.component]));
            }
}

// Copies the selection when the task is made, so a later change of selection doesn't alter which
// entries this task shows.
BuildSpreadsheetImpl::BuildSpreadsheetImpl(TrackSetEditorDlgImpl* dialog)
    : mDialog(dialog), mEntries(dialog->selector()->selectedEntries())
{}

// Does one small piece of work per call and returns true while more remains, so the interface
// isn't held up by a large track set. The stages clear the table, collect the key times, make the
// columns and then add the rows.
bool BuildSpreadsheetImpl::step()
{
    if (!mDialog)
        return false;
    switch (mStage) {
    case 0:
        mDialog->spreadsheet()->clear();
        mStage = 1;
        return true;
    case 1:
        // The counter is reset because the last stage walks the same entries again.
        if (mCounter == mEntries.size()) {
            mCounter = 0;
            mStage = 2;
            return true;
        }
        for (const Key& key : mDialog->getKeys(mEntries[mCounter])) {
            // Keeps the times sorted and unique by exact comparison: keys of two tracks at 1.0
            // share a column, while 1.0 and 1.001 get one each.
            auto at = std::lower_bound(mTimes.begin(), mTimes.end(), key.time);
            if (at == mTimes.end() || *at != key.time)
                mTimes.insert(at, key.time);
        }
        ++mCounter;
        return true;
    // Columns can be made only now, when the times of all entries are known, and must exist before
    // the first row is filled.
    case 2:
        if (!mTimes.empty())
            mDialog->spreadsheet()->setColumns(mTimes);
        mStage = 3;
        return true;
    // Adds the rows of one entry per call and reports the end once none is left.
    default:
        if (mCounter < mEntries.size()) {
            mDialog->spreadsheet()->addEntryRows(mEntries[mCounter++]);
            return true;
        }
        return false;
    }
}

} // namespace ZStudio
