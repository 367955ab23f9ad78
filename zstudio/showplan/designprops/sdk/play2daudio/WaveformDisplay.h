// The waveform of a play-2D-audio element's sample in its editor: one lane per channel
// on the sample's time axis (the last lane with the time ruler), the parts outside the
// element's offsets and inside its fades shaded, the element's tags as markers with
// labels, the selected time and the time under the mouse. It holds no element: it asks
// for sample data by signals (a minimum and maximum per pixel column, or single
// samples when a pixel holds at most one) and reports what the person does (select a
// time or tag, drag a tag or the offset and fade handles, split, tag commands) by
// signals; the dialog's control answers and tells the changes back through the slots.
// Tag times are relative to the start offset. The shading, grid and waveforms are drawn
// into a kept picture only when they change; hover and selection are drawn over it.
// Alt with the middle button pans, Alt with the right button or the wheel zooms.
#pragma once

#include <stdint.h>

#include <vector>

#include <QPixmap>
#include <QPoint>
#include <QRect>

#include "editordlg/GraphLanes.h"
#include "editordlg/TagGraph.h"

namespace ZStudio::PlayAudioEditorDlgHelpers {

class WaveformDisplay : public EditorDlgHelpers::TagGraph {
    Q_OBJECT

public:
    // Handles: the start and end offsets, the ends of the fades; none.
    enum Handle { kStartHandle, kEndHandle, kFadeInHandle, kFadeOutHandle, kNoHandle };

    WaveformDisplay(QWidget* parent, const char* name);

    const EditorDlgHelpers::GraphLanes& lanes() const { return mLanes; }
    bool superimposed() const { return mSuperimposed; }

signals:
    void requestData(int index, int channel, int& value);
    void requestData(float tStart, float tEnd, int columns, int channel, int* minimums, int* maximums);
    void changeFadeIn(float time);
    void changeFadeOut(float time);
    void reqSplit(bool before);
    void canSuperimposeSet(bool can);
    // Around a drag of a handle, with the tags it moves along: one edit of the element.
    void handleDragStarted();
    void handleDragFinished();

public slots:
    void onDataReady(int channels, int rate, int count, int divisor, float duration);
    void resetView();
    void setSuperimposed(bool on);
    void setSelectedTime(float time);
    void setFadeIn(float time);
    void setFadeOut(float time);
    void updateColours();

protected slots:
    void onRestoreFocus() { setFocus(); }
    void onReqSplitBefore() { emit reqSplit(true); }
    void onReqSplitAfter() { emit reqSplit(false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QRect tagArea() const override { return mLanes.boundingRect(); }
    int timeToX(float t) const override { return mLanes.timeToX(t); }
    float xToTime(int x) const override { return mLanes.xToTime(x); }
    void centreOn(float t) override { mLanes.centreOn(t); }
    void moveStartTo(float t) override { mLanes.moveStartTo(t); }
    void shiftTime(float dt) override { mLanes.shift(dt, 0.0f); }
    // The kept reductions no longer fit either.
    void viewMoved() override;

private:
    using Tag = EditorDlgHelpers::TagMarks::Tag;
    struct Cache {
        bool valid = false;
        std::vector<int> minimums, maximums;
    };

    void layOut();
    void drawPicture();
    void drawChannel(QPainter* painter, int channel);
    void drawOverlays(QPainter* painter);
    void drawTag(QPainter* painter, uint32_t id, const Tag& tag);
    void openMenu(const QPoint& at, const QPoint& global);
    void endDrags();

    EditorDlgHelpers::GraphLanes mLanes;
    int mChannels = 0;
    int mRate = 0;
    int mCount = 0;
    int mDivisor = 1;
    float mDuration = 0.0f;
    std::vector<Cache> mCaches;
    float mFadeIn = 0.0f;
    float mFadeOut = 0.0f;
    bool mSuperimposed = false;
    QColor mBackground;
    QPixmap mPicture;
    QPoint mMouse{-1, -1};
    QPoint mLastDrag;
    QPoint mPress;
    int mHovered = kNoHandle;
    QRect mHoveredRect;
    int mDragged = kNoHandle;
    float mTagPressTime = -1.0f;
    bool mPanning = false;
    bool mZooming = false;
};

} // namespace ZStudio::PlayAudioEditorDlgHelpers
