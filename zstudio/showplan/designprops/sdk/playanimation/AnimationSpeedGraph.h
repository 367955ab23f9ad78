// The lower graph of the "Play Animation Editor": the speed links as a step function
// over animation time, one horizontal segment per pair of neighbouring links at the
// height of its slope (playback over animation time). Dragging a segment up or down
// changes its slope and moves every later link in playback time by the same amount; a
// click elsewhere selects a time. Alt with the right button zooms, with the middle
// one pans. Like the graph editor it only asks the control for changes.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "SpeedLinks.h"
#include "editordlg/GraphLanes.h"

namespace ZStudio::PlayAnimationEditorDlgHelpers {

class AnimationSpeedGraph : public QWidget {
    Q_OBJECT

public:
    AnimationSpeedGraph(QWidget* parent, const char* name);
    const EditorDlgHelpers::GraphLane& lane() const { return mLane; }
    const SpeedLinks& links() const { return mLinks; }
    float selectedAnimTime() const { return mSelectedAnimTime; }

public slots:
    // Stored as animation time (a negative time as it is).
    void setSelectedTime(float time);
    void addLink(float animTime, float playbackTime);
    void moveLink(float oldAnimTime, float newAnimTime);
    void changeLink(float animTime, float newPlaybackTime);
    // All links at once (an undone or redone edit).
    void setLinks(const SpeedLinks& links);

protected slots:
    void onRestoreFocus() { setFocus(); }

signals:
    void reqChangeSelectedTime(float time);
    void reqChangeLink(float animTime, float newPlaybackTime);
    // A drag of links begins and ends: its changes are one step.
    void linkEditStarted();
    void linkEditFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void dirty();
    EditorDlgHelpers::GraphLane mLane;
    SpeedLinks mLinks;
    float mSelectedAnimTime = -1.0f;
    // The animation time of the link that starts the hovered segment; -1 for none.
    float mHoveredSegment = -1.0f;
    float mDraggedSegment = -1.0f;
    bool mZooming = false;
    bool mPanning = false;
    bool mFiltering = false;
    int mLastX = 0;
    int mLastY = 0;
    int mMouseX = -1;
    int mMouseY = -1;
    QColor mBackgroundColour;
    QPixmap mBackground;
    bool mDirty = true;
};

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
