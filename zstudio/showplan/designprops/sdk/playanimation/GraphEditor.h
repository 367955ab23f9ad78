// The main graph of the "Play Animation Editor": over playback time it draws the value
// curves of the chosen tracks (sampled once per pixel column, mapped through the speed
// links), the element's start and end offsets with their drag handles and the shaded
// parts outside them, the tags with their names, the speed links, the mouse line and
// the selected time. A left click selects a time or a tag; tags, handles and links are
// dragged; Alt with the right button zooms, with the middle one pans; the right button
// opens a menu. The graph changes nothing itself: each change leaves as a request
// signal and comes back through the control's signals into its slots.
#pragma once

#include <stdint.h>

#include <vector>

#include "AnimationTracks.h"
#include "SpeedLinkGraph.h"
#include "zanimation/Animation.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

namespace ZStudio::PlayAnimationEditorDlgHelpers {

class GraphEditor : public SpeedLinkGraph {
    Q_OBJECT

public:
    GraphEditor(ZAnimation::Animation* animation, Entry* entry, bool keyMode, QWidget* parent, const char* name);

    void setShownTracks(const std::vector<TrackId>& tracks);
    const std::vector<TrackId>& shownTracks() const { return mShownTracks; }

public slots:
    void resetView();
    void setSelectedTime(float time);
    void updateColours();

signals:
    // A drag of an offset handle begins and ends: its changes are one step.
    void offsetEditStarted();
    void offsetEditFinished();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kNoHandle = 2;
    float duration() const;
    void drawBackground();
    void drawCurves(QPainter& painter);
    void drawHandles(QPainter& painter);
    void drawLinks(QPainter& painter);
    void drawTags(QPainter& painter);

    ZUtils::Ptr<ZAnimation::Animation> mAnimation;
    ZUtils::Ptr<Entry> mEntry;
    bool mKeyMode;
    std::vector<TrackId> mShownTracks;
    int mHoveredHandle = kNoHandle;
    float mHoveredLink = -1.0f;
    float mDraggedTagTime = -1.0f;
    int mDraggedHandle = kNoHandle;
    float mDraggedLink = -1.0f;
    int mPressX = 0;
};

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
