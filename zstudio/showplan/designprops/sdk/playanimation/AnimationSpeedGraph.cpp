/*
 * Draws the links as horizontal segments and turns drags on them into requests for new playback
 * times. Painting also does the hit test: paintEvent sets mHoveredSegment from the last mouse
 * position, and a press takes its segment from there. Only the grid is cached in mBackground;
 * segments and cursor lines go onto a copy at every paint. A drag doesn't write mLinks itself but
 * emits reqChangeLink and reads the outcome from mLinks at the next move.
 */
#include "AnimationSpeedGraph.h"

#include <math.h>
#include <stdlib.h>

#include <iterator>

#include <QMouseEvent>
#include <QPainter>

#include "editordlg/DialogColours.h"

namespace ZStudio::PlayAnimationEditorDlgHelpers {

namespace {

using namespace EditorDlgHelpers;

constexpr const char* kSegmentEndColour = "{7228EEFA-9D72-11DA-8CCC-00FFC29517CE}";

} // namespace

void AnimationSpeedGraph::setSelectedTime(float time)
{
    // Converted once, with the links of this moment: a later change of the links leaves the stored
    // animation time where it is.
    mSelectedAnimTime = time < 0.0f ? time : mLinks.playbackToAnim(time);
    update();
}

void AnimationSpeedGraph::paintEvent(QPaintEvent* event)
{
    if (mDirty || mBackground.size() != size()) {
        mBackground = QPixmap(size());
        mBackground.fill(mBackgroundColour);
        QPainter grid(&mBackground);
        mLane.drawGrid(&grid);
        mDirty = false;
    }
    // Drawing on a copy keeps the cached grid free of segments and cursor lines. The block below
    // ends the copy's painter before the copy goes to the screen.
    QPixmap copy = mBackground;
    {
        QPainter painter(&copy);
        const QRect plot = mLane.plotRect();
        mHoveredSegment = -1.0f;
        const SpeedLinks::Map& links = mLinks.links();
        // Stops at the last link, which starts no segment; with fewer than two links nothing is
        // drawn or hovered.
        for (auto link = links.begin(); link != links.end() && std::next(link) != links.end(); ++link) {
            const auto next = std::next(link);
            // Links at (1, 1) and (3, 2) give (2 - 1) / (3 - 1) = 0.5.
            const float slope = (next->second - link->second) / (next->first - link->first);
            const int x1 = mLane.timeToX(link->first);
            const int x2 = mLane.timeToX(next->first);
            const int y = mLane.valueToY(slope);
            // The pointer may be up to 9 pixels above or below the line. Where two segments
            // qualify, as at a shared end, the later one wins.
            const bool hovered = mMouseX >= x1 && mMouseX <= x2 && abs(mMouseY - y) < 10;
            if (hovered)
                mHoveredSegment = link->first;
            painter.setPen(QPen(dialogColour(hovered ? kHoveredPenColour : kFrameColour, hovered ? Qt::red : Qt::blue),
                                2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.drawLine(x1, y, x2, y);
            painter.setPen(QPen(dialogColour(kSegmentEndColour, Qt::black), 0));
            painter.drawRect(x1 - 1, y - 1, 2, 2);
            painter.drawRect(x2 - 1, y - 1, 2, 2);
        }
        if (plot.contains(mMouseX, mMouseY)) {
            painter.setPen(QPen(dialogColour(kHoveredPenColour, Qt::gray), 0));
            painter.drawLine(mMouseX, plot.top(), mMouseX, plot.bottom());
        }
        const int selected = mLane.timeToX(mSelectedAnimTime);
        if (mSelectedAnimTime >= 0.0f && selected >= plot.left() && selected <= plot.right()) {
            painter.setPen(QPen(dialogColour(kSelectedPenColour, Qt::red), 0));
            painter.drawLine(selected, plot.top(), selected, plot.bottom());
        }
    }
    QPainter screen(this);
    for (const QRect& part : event->region())
        screen.drawPixmap(part, copy, part);
}

void AnimationSpeedGraph::mousePressEvent(QMouseEvent* event)
{
    if (beginViewDrag(event))
        return;
    if (event->button() != Qt::LeftButton || (event->modifiers() & Qt::AltModifier)) {
        event->ignore();
        return;
    }
    if (mHoveredSegment >= 0.0f) {
        // Kept apart from the hovered segment, which every paint works out anew, so the drag holds
        // on to its segment when the pointer leaves it.
        mDraggedSegment = mHoveredSegment;
        emit linkEditStarted();
    } else
        emit reqChangeSelectedTime(mLinks.animToPlayback(mLane.xToTime(event->position().toPoint().x())));
    update();
    holdDrag(event->globalPosition().toPoint());
    event->accept();
}

void AnimationSpeedGraph::mouseMoveEvent(QMouseEvent* event)
{
    mMouseX = event->position().toPoint().x();
    mMouseY = event->position().toPoint().y();
    if (!viewDragging() && mDraggedSegment < 0.0f) {
        update();
        event->ignore();
        return;
    }
    const QPoint step = dragStep(event->globalPosition().toPoint());
    event->accept();
    if (!moveView(step)) {
        const SpeedLinks::Map& links = mLinks.links();
        // An exact search by float works because the value was copied from a key, and the requests
        // below change playback times only.
        auto start = links.find(mDraggedSegment);
        if (start != links.end() && std::next(start) != links.end()) {
            const float slope = mLane.yToValue(mMouseY);
            const auto next = std::next(start);
            // How far the segment's end has to move to get the slope under the pointer. With links
            // (0, 0), (2, 2), (4, 4) and the first segment dragged to 0.5, the shift is 2 * 0.5 +
            // 0 - 2 = -1, so the later links go to (2, 1) and (4, 3) and the second segment keeps
            // its slope of 1.
            const float shift = (next->first - start->first) * slope + start->second - next->second;
            // The control answers each at once, changing the copy walked here: walk a copy.
            const SpeedLinks::Map later(next, links.end());
            for (const auto& [anim, playback] : later)
                emit reqChangeLink(anim, playback + shift);
        }
    }
    update();
}

void AnimationSpeedGraph::mouseReleaseEvent(QMouseEvent* event)
{
    const bool segment = event->button() == Qt::LeftButton && mDraggedSegment >= 0.0f;
    if (!endsViewDrag(event) && !segment) {
        event->ignore();
        return;
    }
    event->accept();
    // Closes the edit that the press opened, so all requests of one drag lie between the two
    // signals.
    if (segment)
        emit linkEditFinished();
    mDraggedSegment = -1.0f;
    endDrags();
}

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
