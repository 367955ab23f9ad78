// The lower graph of the "Play Animation Editor": the speed links as a step function
// over animation time, one horizontal segment per pair of neighbouring links at the
// height of its slope (playback over animation time). Dragging a segment up or down
// changes its slope and moves every later link in playback time by the same amount; a
// click elsewhere selects a time. Alt with the right button zooms, with the middle
// one pans. Like the graph editor it only asks the control for changes.
#pragma once

#include "SpeedLinkGraph.h"

namespace ZStudio::PlayAnimationEditorDlgHelpers {

class AnimationSpeedGraph : public SpeedLinkGraph {
    Q_OBJECT

public:
    AnimationSpeedGraph(QWidget* parent, const char* name) : SpeedLinkGraph(parent, name) {}
    float selectedAnimTime() const { return mSelectedAnimTime; }

public slots:
    // Stored as animation time (a negative time as it is).
    void setSelectedTime(float time);

signals:
    void reqChangeSelectedTime(float time);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    float mSelectedAnimTime = -1.0f;
    // The animation time of the link that starts the hovered segment; -1 for none.
    float mHoveredSegment = -1.0f;
    float mDraggedSegment = -1.0f;
};

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
