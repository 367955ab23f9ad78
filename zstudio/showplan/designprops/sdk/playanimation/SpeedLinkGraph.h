// What the two graphs of the "Play Animation Editor" share: one lane without ruler or
// frame (the time axis of the tags), the speed links (changed only through the slots,
// as the control tells them), a kept background picture, and the view's zoom (Alt
// with the right button) and pan (Alt with the middle one), which end with the button
// or when Alt is let go.
#pragma once

#include <QPixmap>

#include "SpeedLinks.h"
#include "editordlg/GraphLanes.h"
#include "editordlg/TagGraph.h"

class QMouseEvent;

namespace ZStudio::PlayAnimationEditorDlgHelpers {

class SpeedLinkGraph : public EditorDlgHelpers::TagGraph {
    Q_OBJECT

public:
    SpeedLinkGraph(QWidget* parent, const char* name);

    const EditorDlgHelpers::GraphLane& lane() const { return mLane; }
    const SpeedLinks& links() const { return mLinks; }

public slots:
    void addLink(float animTime, float playbackTime);
    void moveLink(float oldAnimTime, float newAnimTime);
    void changeLink(float animTime, float newPlaybackTime);
    // All links at once (an undone or redone edit).
    void setLinks(const SpeedLinks& links);

protected slots:
    void onRestoreFocus() { setFocus(); }

signals:
    void reqChangeLink(float animTime, float newPlaybackTime);
    // A drag of links begins and ends: its changes are one step.
    void linkEditStarted();
    void linkEditFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QRect tagArea() const override { return mLane.plotRect(); }
    int timeToX(float t) const override { return mLane.timeToX(t); }
    float xToTime(int x) const override { return mLane.xToTime(x); }
    void centreOn(float t) override { mLane.centreOn(t); }
    void moveStartTo(float t) override { mLane.moveStartTo(t); }
    void shiftTime(float dt) override { mLane.shift(dt, 0.0f); }

    // From a press of Alt with the middle or the right button: starts a pan or a zoom
    // (unless the other runs) and takes the press; whether the press was one of those.
    bool beginViewDrag(QMouseEvent* event);
    // Keeps the mouse's global position as the one drags are measured from, and the
    // application's key events until the drag ends (to see Alt let go).
    void holdDrag(const QPoint& global);
    // The mouse's move since the last one; it becomes the last one.
    QPoint dragStep(const QPoint& global);
    // Zooms or pans the view by the move; whether a zoom or a pan runs.
    bool moveView(const QPoint& step);
    bool viewDragging() const { return mZooming || mPanning; }
    // Whether the release ends the zoom or the pan.
    bool endsViewDrag(QMouseEvent* event) const;
    void endDrags();

    EditorDlgHelpers::GraphLane mLane;
    SpeedLinks mLinks;
    int mMouseX = -1;
    int mMouseY = -1;
    QColor mBackgroundColour;
    QPixmap mBackground;

private:
    bool mZooming = false;
    bool mPanning = false;
    bool mFiltering = false;
    QPoint mLast;
};

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
