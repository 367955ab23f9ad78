/*
 * Draws stacked graph lanes, time running across and values upwards, and converts between pixels
 * and those units. A lane works out its plot and ruler areas from its rectangle and flags, and its
 * scales from the plot area and the visible range; these are computed on demand, so a changed
 * range or rectangle takes effect at the next call. The lane set divides its rectangle into lanes,
 * gives the ruler to the last one and passes range changes on to them all. Setting the lane count
 * discards the lanes, so geometry and range have to be set after it.
 */
#include "GraphLanes.h"

#include <math.h>

#include <QFont>
#include <QFontMetrics>

#include "DialogColours.h"

namespace ZStudio::EditorDlgHelpers {

namespace {

// Rounds halves upwards: 2.5 gives 3 and -2.5 gives -2. INT32_MIN marks a value with no int
// equivalent, which the coordinate conversions test for.
int roundToInt(double value)
{
    const double rounded = floor(value + 0.5);
    // Written as a negated range test so that NaN, which fails both comparisons, is caught too;
    // casting such a value to int would be undefined.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        return INT32_MIN;
    return static_cast<int>(rounded);
}

// Uses the application's default font, the one drawGrid sets, so measured and drawn text agree.
// Font metrics need a running QGuiApplication.
int fontHeight()
{
    return QFontMetrics(QFont()).height();
}

QPen widePen(const QColor& colour)
{
    return QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

} // namespace

float tickStep(float span)
{
    // An empty range or a plot without width ends up here as a zero, infinite or NaN span. A step
    // of 1 keeps the grid loops from dividing by zero.
    if (!(span > 0.0f) || !isfinite(span))
        return 1.0f;
    // The first of 1, 2, 5 times the power of ten below the span that reaches it.
    const double power = pow(10.0, floor(log10(static_cast<double>(span))));
    // For a span of 0.3 the power is 0.1: steps 0.1 and 0.2 fall short and 0.5 is returned.
    for (double mantissa : {1.0, 2.0, 5.0, 10.0}) {
        const auto step = static_cast<float>(mantissa * power);
        if (step >= span)
            return step;
    }
    // Reached only when rounding in the logarithm or the power leaves even ten times the power
    // just below the span.
    return static_cast<float>(20.0 * power);
}

int tickSubdivisions(float step, bool minorLines)
{
    if (!minorLines)
        return 1;
    // The small addition absorbs float error: 0.01 as a float lies slightly under 0.01, and
    // without it the floor would drop to the next lower power, giving a mantissa of 10 and five
    // parts instead of four.
    const double mantissa = static_cast<double>(step) / pow(10.0, floor(log10(static_cast<double>(step)) + 1e-6));
    // Keeps minor steps round: a step of 2 splits into four parts of 0.5, a step of 5 into five
    // parts of 1.
    return mantissa > 3.5 ? 5 : 4;
}

void GraphLane::setRange(float tStart, float vStart, float tEnd, float vEnd)
{
    mTStart = tStart;
    mVStart = vStart;
    mTEnd = tEnd;
    mVEnd = vEnd;
}

int GraphLane::rulerHeight()
{
    const int h = fontHeight();
    // One text line with half its height above and below, halves rounded down: a height of 15
    // gives 15 + 14 = 29.
    return h + (h / 2) * 2;
}

// QRect corners are inclusive, hence the + 1. Without a ruler the top lies one row below the
// bottom, which makes the rectangle empty.
QRect GraphLane::rulerRect() const
{
    const int e = mFrame ? 1 : 0;
    const int ruler = mRuler ? rulerHeight() : 0;
    return QRect(QPoint(mRect.left() + e, mRect.bottom() - e - ruler + 1),
                 QPoint(mRect.right() - e, mRect.bottom() - e));
}

QRect GraphLane::plotRect() const
{
    const int e = mFrame ? 1 : 0;
    // Leaves one row between plot and ruler for the frame line they share. With a bottom of 100, a
    // frame and a ruler height of 29, the ruler covers rows 71 to 99, the plot ends at 69 and the
    // line takes row 70.
    const int bottom = mRuler ? mRect.bottom() - 2 * e - rulerHeight() : mRect.bottom() - e;
    return QRect(QPoint(mRect.left() + e, mRect.top() + e), QPoint(mRect.right() - e, bottom));
}

// Divides by right minus left, one less than the width, so that the range's start falls on the
// first pixel column and its end on the last. An empty range gives no finite scale, which timeToX
// reports as INT32_MIN.
float GraphLane::pixelsPerSecond() const
{
    const QRect plot = plotRect();
    return static_cast<float>(plot.right() - plot.left()) / (mTEnd - mTStart);
}

float GraphLane::pixelsPerValue() const
{
    const QRect plot = plotRect();
    return static_cast<float>(plot.bottom() - plot.top()) / (mVEnd - mVStart);
}

int GraphLane::timeToX(float t) const
{
    const int offset = roundToInt((static_cast<double>(t) - mTStart) * pixelsPerSecond());
    // The marker is passed on untouched; adding the plot's left edge would disguise it or
    // overflow.
    return offset == INT32_MIN ? INT32_MIN : plotRect().left() + offset;
}

int GraphLane::valueToY(float v) const
{
    const int offset = roundToInt((static_cast<double>(v) - mVStart) * pixelsPerValue());
    // Subtracted because y grows downwards while values grow upwards.
    return offset == INT32_MIN ? INT32_MIN : plotRect().bottom() - offset;
}

float GraphLane::xToTime(int x) const
{
    return mTStart + static_cast<float>(x - plotRect().left()) / pixelsPerSecond();
}

float GraphLane::yToValue(int y) const
{
    return mVStart + static_cast<float>(plotRect().bottom() - y) / pixelsPerValue();
}

void GraphLane::centreOn(float t)
{
    const float half = (mTEnd - mTStart) * 0.5f;
    mTStart = t - half;
    mTEnd = t + half;
}

void GraphLane::moveStartTo(float t)
{
    // Taken before the start is overwritten, as the end is rebuilt from it.
    const float length = mTEnd - mTStart;
    mTStart = t;
    mTEnd = t + length;
}

// The factor multiplies the visible length, so values below 1 zoom in: 0 to 10 with 0.5 becomes
// 2.5 to 7.5.
void GraphLane::zoomTime(float factor)
{
    zoomTimeAbout(mTStart + (mTEnd - mTStart) * 0.5f, factor);
}

void GraphLane::zoomValue(float factor)
{
    zoomValueAbout(mVStart + (mVEnd - mVStart) * 0.5f, factor);
}

// The anchor keeps its place on screen. Range 0 to 10, anchor 2 and factor 0.5 give 1 to 6, and 2
// is still a fifth of the way along.
void GraphLane::zoomTimeAbout(float anchor, float factor)
{
    mTStart = anchor + (mTStart - anchor) * factor;
    mTEnd = anchor + (mTEnd - anchor) * factor;
}

void GraphLane::zoomValueAbout(float anchor, float factor)
{
    mVStart = anchor + (mVStart - anchor) * factor;
    mVEnd = anchor + (mVEnd - anchor) * factor;
}

// Scales about value 0, so the zero line stays at the same height.
void GraphLane::scaleValues(float factor)
{
    mVStart *= factor;
    mVEnd *= factor;
}

// A positive dx shows later times and a positive dy lower values, as y grows downwards. At 10
// pixels per unit, a dy of 20 turns values 0 to 10 into -2 to 8.
void GraphLane::scrollPixels(int dx, int dy)
{
    const float dt = static_cast<float>(dx) / pixelsPerSecond();
    const float dv = static_cast<float>(dy) / pixelsPerValue();
    mTStart += dt;
    mTEnd += dt;
    mVStart -= dv;
    mVEnd -= dv;
}

// Keeps the sign convention of scrollPixels in units: a positive dv lowers the visible values.
void GraphLane::shift(float dt, float dv)
{
    mTStart += dt;
    mTEnd += dt;
    mVStart -= dv;
    mVEnd -= dv;
}

void GraphLane::drawGrid(QPainter* painter) const
{
    const QRect plot = plotRect();
    const QRect ruler = rulerRect();
    const int h = fontHeight();
    painter->save();
    painter->setClipRect(plot);
    painter->setFont(QFont());
    const QColor major = dialogColour(kGridMajorColour, QColor(160, 160, 160));
    const QColor minor = dialogColour(kGridMinorColour, QColor(208, 208, 208));
    const QColor label = dialogColour(kGridLabelColour, QColor(64, 64, 64));
    const QColor axis = dialogColour(kAxisColour, QColor(0, 0, 0));

    // Major lines are at least about 40 pixels apart: at 20 pixels per second the span is 2 s, so
    // the step is 2.
    const float timeStep = tickStep(40.0f / pixelsPerSecond());
    const int timeParts = tickSubdivisions(timeStep, mMinorLines);
    // The casts truncate towards zero, so one extra step is taken at both ends. With a start of -3
    // and a step of 2, the cast gives -1 (time -2); beginning at -2 (time -4) covers the minor
    // lines in between. The clip removes the surplus.
    for (int i = static_cast<int>(mTStart / timeStep) - 1; i <= static_cast<int>(mTEnd / timeStep) + 1; ++i) {
        for (int j = 0; j < timeParts; ++j) {
            // Computed from the indices rather than by repeated addition, so rounding errors do
            // not build up across the grid.
            const float t = static_cast<float>(i) * timeStep + static_cast<float>(j) * timeStep / timeParts;
            const int x = timeToX(t);
            painter->setPen(j == 0 ? major : minor);
            painter->drawLine(x, plot.top(), x, plot.bottom());
            if (j != 0 || !mTimeLabels)
                continue;
            const QString text = QString::number(static_cast<double>(t), 'g', 6);
            const int width = painter->fontMetrics().horizontalAdvance(text);
            painter->setPen(label);
            if (mRuler) {
                // The ruler lies outside the plot's clip, so the clip is switched for the label
                // and must be switched back before the next grid line.
                painter->setClipRect(ruler);
                painter->drawText(x - width / 2, ruler.bottom() - h / 2, text);
                painter->setClipRect(plot);
            } else {
                painter->drawText(x - width / 2, plot.bottom() - h / 2, text);
            }
        }
    }
    if (mValueGrid) {
        const float valueStep = tickStep(40.0f / pixelsPerValue());
        const int valueParts = tickSubdivisions(valueStep, mMinorLines);
        const int ascent = painter->fontMetrics().ascent();
        for (int i = static_cast<int>(mVStart / valueStep) - 1; i <= static_cast<int>(mVEnd / valueStep) + 1; ++i) {
            for (int j = 0; j < valueParts; ++j) {
                const float v = static_cast<float>(i) * valueStep + static_cast<float>(j) * valueStep / valueParts;
                const int y = valueToY(v);
                painter->setPen(j == 0 ? major : minor);
                painter->drawLine(plot.left(), y, plot.right(), y);
                if (j == 0) {
                    painter->setPen(label);
                    painter->drawText(plot.left() + h / 2, y + ascent / 2,
                                      QString::number(static_cast<double>(v), 'g', 6));
                }
            }
        }
    }
    // The zero axes come after the grid so that they lie over its lines, and are drawn only when 0
    // is in the visible range.
    painter->setPen(widePen(axis));
    if (mVStart <= 0.0f && 0.0f <= mVEnd)
        painter->drawLine(timeToX(mTStart), valueToY(0.0f), timeToX(mTEnd), valueToY(0.0f));
    if (mTStart <= 0.0f && 0.0f <= mTEnd)
        painter->drawLine(timeToX(0.0f), valueToY(mVStart), timeToX(0.0f), valueToY(mVEnd));
    // The frame runs one pixel outside the plot and would be cut off by the clip.
    painter->setClipping(false);
    if (mFrame) {
        painter->setPen(QPen(dialogColour(kFrameColour, QColor(96, 96, 96)), 0));
        painter->setBrush(Qt::NoBrush);
        // drawRect's outline reaches one pixel past the rectangle's right and bottom, so moving
        // just the left and top puts the line directly outside the plot on all four sides.
        painter->drawRect(plot.adjusted(-1, -1, 0, 0));
        if (mRuler)
            painter->drawRect(ruler.adjusted(-1, -1, 0, 0));
    }
    painter->restore();
}

GraphLanes::GraphLanes() : mLanes(1)
{
    setGeometry(0, 0, 49, 49);
    // The lane keeps its starting size, but the set's own rectangle is empty until setGeometry is
    // called.
    mRect = QRect(QPoint(0, 0), QPoint(-1, -1));
}

void GraphLanes::setLaneCount(int count)
{
    // At least one lane always exists, which setGeometry's division and boundingRect's front and
    // back depend on.
    mLanes.assign(static_cast<size_t>(count < 1 ? 1 : count), GraphLane());
}

void GraphLanes::setGeometry(int left, int top, int right, int bottom)
{
    mRect = QRect(QPoint(left, top), QPoint(right, bottom));
    const int n = laneCount();
    const int ruler = GraphLane::rulerHeight();
    // Plot rows per lane, after taking off the frame lines and the ruler. For top 0, bottom 99,
    // two lanes and a ruler of 29 this is 67 / 2 = 33; the remainder stays unused at the bottom.
    const int height = static_cast<int>(static_cast<double>(bottom - (top + n + ruler + 1)) / n);
    int y = top;
    for (int i = 0; i < n; ++i) {
        GraphLane& each = lane(i);
        const bool last = i == n - 1;
        each.setRect(left, y, right, last ? y + height + ruler + 2 : y + height + 1);
        each.setHasFrame(true);
        each.setShowsRuler(last);
        each.setShowsTimeLabels(last);
        // The next lane begins on this one's last row, so neighbours share a frame line. In the
        // example the lanes span rows 0 to 34 and 34 to 98, and both plots are 33 rows high.
        y = each.rect().bottom();
    }
}

// Spans the plots from the first to the last, including the frame lines between them but not the
// ruler.
QRect GraphLanes::boundingRect() const
{
    const QRect first = mLanes.front().plotRect();
    return QRect(first.topLeft(), QPoint(first.right(), mLanes.back().plotRect().bottom()));
}

void GraphLanes::setRange(float tStart, float vStart, float tEnd, float vEnd)
{
    forEach([&](GraphLane& each) { each.setRange(tStart, vStart, tEnd, vEnd); });
}

void GraphLanes::centreOn(float t)
{
    forEach([&](GraphLane& each) { each.centreOn(t); });
}

void GraphLanes::moveStartTo(float t)
{
    forEach([&](GraphLane& each) { each.moveStartTo(t); });
}

// Lanes zoom about their own centres; they stay aligned in time as long as they hold the same time
// range, as setRange gives them.
void GraphLanes::zoomTime(float factor)
{
    forEach([&](GraphLane& each) { each.zoomTime(factor); });
}

void GraphLanes::scrollPixels(int dx, int dy)
{
    forEach([&](GraphLane& each) { each.scrollPixels(dx, dy); });
}

void GraphLanes::shift(float dt, float dv)
{
    forEach([&](GraphLane& each) { each.shift(dt, dv); });
}

void GraphLanes::setShowsMinorLines(bool on)
{
    forEach([&](GraphLane& each) { each.setShowsMinorLines(on); });
}

void GraphLanes::draw(QPainter* painter) const
{
    for (const GraphLane& each : mLanes)
        each.drawGrid(painter);
}

} // namespace ZStudio::EditorDlgHelpers
