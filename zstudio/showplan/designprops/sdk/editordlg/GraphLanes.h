// The coordinate system, layout and background (grid, time ruler, axes, frame) of the
// time graphs of the element editor dialogs. A lane maps a visible range of time (x)
// and value (y) onto its plot rectangle (inclusive pixel corners, Qt's convention),
// above an optional time ruler; lanes stacked in one widget share the time range.
//
//     GraphLane lane;
//     lane.setRect(0, 0, 399, 99);
//     lane.setRange(0.0f, -1.0f, 4.0f, 1.0f);     // t 0 ... 4 s, values -1 ... 1
//     int x = lane.timeToX(2.0f);                  // the middle of the plot
#pragma once

#include <stdint.h>

#include <vector>

#include <QPainter>
#include <QRect>

namespace ZStudio::EditorDlgHelpers {

// The major step of a grid whose lines lie at least `span` apart (..., 0.1, 0.2, 0.5,
// 1, 2, 5, ...), and the subdivisions of a step: 5 for 5 x 10^k, else 4 (1 without
// minor lines).
float tickStep(float span);
int tickSubdivisions(float step, bool minorLines);

class GraphLane {
public:
    void setRect(int left, int top, int right, int bottom) { mRect = QRect(QPoint(left, top), QPoint(right, bottom)); }
    const QRect& rect() const { return mRect; }
    void setRange(float tStart, float vStart, float tEnd, float vEnd);
    float tStart() const { return mTStart; }
    float vStart() const { return mVStart; }
    float tEnd() const { return mTEnd; }
    float vEnd() const { return mVEnd; }

    void setShowsRuler(bool on) { mRuler = on; }
    bool showsRuler() const { return mRuler; }
    void setShowsTimeLabels(bool on) { mTimeLabels = on; }
    bool showsTimeLabels() const { return mTimeLabels; }
    void setHasFrame(bool on) { mFrame = on; }
    bool hasFrame() const { return mFrame; }
    void setShowsMinorLines(bool on) { mMinorLines = on; }
    bool showsMinorLines() const { return mMinorLines; }
    void setShowsValueGrid(bool on) { mValueGrid = on; }
    bool showsValueGrid() const { return mValueGrid; }

    // The height of the time ruler: a font line and half a line above and below.
    static int rulerHeight();
    QRect rulerRect() const;
    QRect plotRect() const;

    float pixelsPerSecond() const;
    float pixelsPerValue() const;
    // -2147483648 for a position outside the int range.
    int timeToX(float t) const;
    int valueToY(float v) const;
    float xToTime(int x) const;
    float yToValue(int y) const;
    QPoint toPixel(float t, float v) const { return {timeToX(t), valueToY(v)}; }
    void fromPixel(int x, int y, float* t, float* v) const
    {
        *t = xToTime(x);
        *v = yToValue(y);
    }

    void centreOn(float t);
    void moveStartTo(float t);
    void zoomTime(float factor);
    void zoomValue(float factor);
    void zoomTimeAbout(float anchor, float factor);
    void zoomValueAbout(float anchor, float factor);
    void scaleValues(float factor);
    void scrollPixels(int dx, int dy);
    void shift(float dt, float dv);

    // Grid lines and labels, the axes and the frame.
    void drawGrid(QPainter* painter) const;

private:
    bool mRuler = false;
    bool mTimeLabels = false;
    bool mFrame = true;
    bool mMinorLines = true;
    bool mValueGrid = false;
    QRect mRect{QPoint(0, 0), QPoint(9, 9)};
    float mTStart = 0.0f;
    float mVStart = 0.0f;
    float mTEnd = 10.0f;
    float mVEnd = 10.0f;
};

// Lanes stacked over one widget: the last shows the ruler and the time labels.
class GraphLanes {
public:
    GraphLanes();
    void setLaneCount(int count);
    int laneCount() const { return static_cast<int>(mLanes.size()); }
    GraphLane& lane(int index) { return mLanes[static_cast<size_t>(index)]; }
    const GraphLane& lane(int index) const { return mLanes[static_cast<size_t>(index)]; }
    void setGeometry(int left, int top, int right, int bottom);
    QRect boundingRect() const;
    QRect plotRect(int lane) const { return this->lane(lane).plotRect(); }
    QRect rulerRect() const { return mLanes.back().rulerRect(); }
    int valueToY(float v, int lane) const { return this->lane(lane).valueToY(v); }
    QPoint toPixel(float t, float v, int lane) const { return this->lane(lane).toPixel(t, v); }
    int timeToX(float t) const { return mLanes.front().timeToX(t); }
    float xToTime(int x) const { return mLanes.front().xToTime(x); }
    float pixelsPerSecond() const { return mLanes.front().pixelsPerSecond(); }

    // Range changes apply to every lane.
    void setRange(float tStart, float vStart, float tEnd, float vEnd);
    void centreOn(float t);
    void moveStartTo(float t);
    void zoomTime(float factor);
    void scrollPixels(int dx, int dy);
    void shift(float dt, float dv);
    void setShowsMinorLines(bool on);
    void draw(QPainter* painter) const;

private:
    template <class F>
    void forEach(F change)
    {
        for (GraphLane& each : mLanes)
            change(each);
    }
    QRect mRect{QPoint(0, 0), QPoint(-1, -1)};
    std::vector<GraphLane> mLanes;
};

} // namespace ZStudio::EditorDlgHelpers
