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
#include <QString>
#include <QWidget>

#include "editordlg/GraphLanes.h"
#include "editordlg/TagMarks.h"

namespace ZStudio::PlayAudioEditorDlgHelpers {

class WaveformDisplay : public QWidget {
    Q_OBJECT

public:
    // Handles: the start and end offsets, the ends of the fades; none.
    enum Handle { kStartHandle, kEndHandle, kFadeInHandle, kFadeOutHandle, kNoHandle };

    WaveformDisplay(QWidget* parent, const char* name);

    const EditorDlgHelpers::GraphLanes& lanes() const { return mLanes; }
    float selectedTime() const { return mSelectedTime; }
    float endOffset() const { return mEndOffset; }
    bool superimposed() const { return mSuperimposed; }

signals:
    void requestData(int index, int channel, int& value);
    void requestData(float tStart, float tEnd, int columns, int channel, int* minimums, int* maximums);
    void changeSelectedTime(float time);
    void changeSelectedTag(uint32_t id);
    void changeStartOffset(float time);
    void changeEndOffset(float time);
    void changeFadeIn(float time);
    void changeFadeOut(float time);
    void reqRemoveTag(uint32_t id);
    void reqSplit(bool before);
    void reqMoveTag(uint32_t id, float time);
    void reqCreateTag();
    void reqRenameTag();
    void reqRemoveTag();
    void canSuperimposeSet(bool can);
    // Around a drag of a handle, with the tags it moves along: one edit of the element.
    void handleDragStarted();
    void handleDragFinished();

public slots:
    void onDataReady(int channels, int rate, int count, int divisor, float duration);
    void resetView();
    void setSuperimposed(bool on);
    void setSelectedTime(float time);
    void setSelectedTag(uint32_t id);
    void addTag(uint32_t id, float time, QString label);
    void editTag(uint32_t id, QString label);
    void moveTag(uint32_t id, float time);
    void deleteTag(uint32_t id);
    void setStartOffset(float time);
    void setEndOffset(float time);
    void setFadeIn(float time);
    void setFadeOut(float time);
    void updateColours();
    void setPlaying();
    void setNotPlaying();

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

private:
    using Tag = EditorDlgHelpers::TagMarks::Tag;
    struct Cache {
        bool valid = false;
        std::vector<int> minimums, maximums;
    };

    void markDirty();
    // A change of the view: the kept reductions no longer fit.
    void viewChanged();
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
    float mStartOffset = 0.0f;
    float mEndOffset = 0.0f;
    float mFadeIn = 0.0f;
    float mFadeOut = 0.0f;
    float mSelectedTime = 0.0f;
    uint32_t mSelectedTag = 0;
    EditorDlgHelpers::TagMarks mTags;
    bool mSuperimposed = false;
    bool mPlaying = false;
    QColor mBackground;
    QPixmap mPicture;
    bool mDirty = true;
    QPoint mMouse{-1, -1};
    QPoint mLastDrag;
    QPoint mPress;
    int mHovered = kNoHandle;
    QRect mHoveredRect;
    int mDragged = kNoHandle;
    uint32_t mHoveredTag = 0;
    float mTagPressTime = -1.0f;
    bool mPanning = false;
    bool mZooming = false;
};

} // namespace ZStudio::PlayAudioEditorDlgHelpers
