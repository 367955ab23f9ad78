// The graph editor: its view and the slots that follow the control (resetView,
// setSelectedTime, updateColours; the tags' slots are TagGraph's), the static picture
// (drawBackground, drawCurves), what is drawn over it at every paint (drawHandles,
// drawLinks, drawTags, paintEvent), and the mouse (press, move, release; the zoom and
// the pan are SpeedLinkGraph's).
#include "GraphEditor.h"

#include <math.h>

#include <map>
#include <optional>

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "editordlg/DialogColours.h"
#include "zanimation/KeyTrack.h"
#include "zsframework/EditorHelpers.h"
#include "zshell/Attribute.h"

namespace ZStudio::PlayAnimationEditorDlgHelpers {

namespace {

using namespace EditorDlgHelpers;

constexpr int kHandleSize = 7;
constexpr int kMarkerSize = 7;
constexpr int kTextGap = 5;

// Width 0 is Qt's cosmetic pen: one pixel wide under any transform.
QPen thinPen(const QColor& colour)
{
    return QPen(colour, 0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

} // namespace

GraphEditor::GraphEditor(ZAnimation::Animation* animation, Entry* entry, bool keyMode, QWidget* parent,
                         const char* name)
    : SpeedLinkGraph(parent, name), mAnimation(animation), mEntry(entry), mKeyMode(keyMode)
{
    updateColours();
}

float GraphEditor::duration() const
{
    return mAnimation ? mAnimation->getDuration() : 0.0f;
}

void GraphEditor::setShownTracks(const std::vector<TrackId>& tracks)
{
    mShownTracks = tracks;
    markDirty();
}

void GraphEditor::resetView()
{
    // An empty or missing animation is treated as one second long, so the time range never
    // collapses to nothing.
    const float length = duration() > 0.0f ? duration() : 1.0f;
    // Leaves a fifth of the length spare: a 5 second animation gets a range of 6 seconds, centred
    // on 2.5.
    mLane.setRange(0.0f, -1.0f, 1.2f * length, 1.0f);
    mLane.centreOn(length / 2.0f);
    mLane.setRect(0, 0, width() - 1, height() - 1);
    markDirty();
}

void GraphEditor::setSelectedTime(float time)
{
    const float old = mSelectedTime;
    mSelectedTime = time;
    if (time < 0.0f)
        return;
    // The grid, shading and curves depend on the visible range, so they are redrawn when the view
    // has followed the time; otherwise only the selection line moves.
    if (followSelectedTime(time, old, duration()))
        mDirty = true;
    update();
}

void GraphEditor::updateColours()
{
    mBackgroundColour = dialogColour(kGraphBackgroundColour, QColor(240, 240, 232));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, mBackgroundColour);
    setPalette(colours);
    markDirty();
}

// Paints what changes seldom into the cached picture, from back to front: the shading outside the
// offsets, then the grid, then the curves. Whatever alters the view, offsets, links or tracks has
// to mark the picture dirty, or the old one stays on screen.
void GraphEditor::drawBackground()
{
    mBackground = QPixmap(size());
    mBackground.fill(mBackgroundColour);
    QPainter painter(&mBackground);
    const QRect plot = mLane.plotRect();
    // Half of each channel: the default (240, 240, 232) gives (120, 120, 116).
    const QColor shade(mBackgroundColour.red() / 2, mBackgroundColour.green() / 2, mBackgroundColour.blue() / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    // Stops one pixel short of the offset, so the offset's own column stays unshaded; the end side
    // mirrors this.
    const int start = mLane.timeToX(mStartOffset) - 1;
    if (start >= plot.left())
        painter.drawRect(QRect(QPoint(plot.left(), plot.top()), QPoint(start, plot.bottom())));
    const int end = mLane.timeToX(mEndOffset) + 1;
    if (end <= plot.right())
        painter.drawRect(QRect(QPoint(end, plot.top()), QPoint(plot.right(), plot.bottom())));
    painter.setBrush(Qt::NoBrush);
    mLane.drawGrid(&painter);
    drawCurves(painter);
    mDirty = false;
}

// Samples each shown track once per pixel column and draws a polyline per component, then the key
// markers on top. The cost grows with width times tracks, which is why the result is cached with
// the background.
void GraphEditor::drawCurves(QPainter& painter)
{
    const float x0 = mLane.tStart();
    const float x1 = mLane.tEnd();
    const int columns = width();
    // The test for columns also guards the division below.
    if (!mAnimation || columns <= 0 || duration() < x0 || x1 < 0.0f)
        return;
    const float step = (x1 - x0) / static_cast<float>(columns);
    // One clock serves all tracks: each playout takes it as its time source, so setting the clock
    // to t makes the next read give the value at t.
    ZShell::CAttribute clock;
    if (!clock)
        return;
    clock->setId(0x30035);
    clock->setFloat(0.0f);
    for (const TrackId& track : mShownTracks) {
        ZUtils::Ptr<ZAnimation::KeyTrack> keys = mKeyMode ? keyTrackOf(mAnimation.get(), track) : nullptr;
        // A curve covers the whole animation unless key mode narrows it to the time between the
        // track's first and last key.
        float first = 0.0f;
        float last = duration();
        if (keys && keys->getKeyCount() > 0) {
            keys->getKey(0, nullptr, &first, nullptr);
            keys->getKey(keys->getKeyCount() - 1, nullptr, &last, nullptr);
            if (first > x1 || x0 > last)
                continue;
        } else if (!mKeyMode) {
            first = std::max(first, 0.0f);
        }
        const uint32_t type = trackValueType(mEntry.get(), mAnimation.get(), track);
        // Capped at 4, the size of the arrays that readComponents fills.
        const int components = std::min(static_cast<int>(componentCount(type)), 4);
        ZUtils::Ptr<ZAnimation::Playout> playout;
        // A track that can't be played is left out, and the others are still drawn.
        if (ZUtils::failed(mAnimation->createPlayout(track.id, static_cast<uint32_t>(track.slot), playout.put())) ||
            !playout)
            continue;
        playout->setTimeSource(clock.get());
        std::vector<QPolygon> lines(static_cast<size_t>(components));
        for (int k = 0; k < columns; ++k) {
            // With 800 columns over a view from 0 to 4 the step is 0.005, so column 200 samples t
            // = 1.
            const float t = x0 + static_cast<float>(k) * step;
            if (t < first || t > last)
                continue;
            clock->setFloat(t);
            float value[4];
            readComponents(playout.get(), value);
            // The value is read at animation time but drawn at playback time, so the links stretch
            // or squeeze the curve sideways.
            const int x = mLane.timeToX(mLinks.animToPlayback(t));
            for (int i = 0; i < components; ++i)
                lines[static_cast<size_t>(i)] << QPoint(x, mLane.valueToY(value[i]));
        }
        for (int i = 0; i < components; ++i) {
            painter.setPen(thinPen(curveColour(i)));
            painter.drawPolyline(lines[static_cast<size_t>(i)]);
        }
        // Outside key mode keys is null and the loop doesn't run.
        for (uint32_t key = 0; keys && key < keys->getKeyCount(); ++key) {
            float time = 0.0f;
            ZUtils::Ptr<ZShell::Attribute> value;
            if (ZUtils::failed(keys->getKey(key, nullptr, &time, value.put())))
                continue;
            // A marker gets the same mapping as the curve, or it would drift off its line once the
            // links change.
            const float p = mLinks.animToPlayback(time);
            if (p < x0 || p > x1)
                continue;
            float parts[4];
            readComponents(value.get(), parts);
            for (int i = 0; i < components; ++i) {
                painter.setPen(thinPen(keyMarkerColour(i)));
                painter.setBrush(keyMarkerColour(i));
                painter.drawRect(mLane.timeToX(p) - 1, mLane.valueToY(parts[i]) - 1, 2, 2);
            }
        }
        painter.setBrush(Qt::NoBrush);
    }
}

// Besides drawing, sets mHoveredHandle, from which the next press picks its handle. Index 0 is the
// start handle, left of its offset, and 1 the end handle, right of its own.
void GraphEditor::drawHandles(QPainter& painter)
{
    const QRect plot = mLane.plotRect();
    const int bottom = plot.bottom();
    const int start = mLane.timeToX(mStartOffset);
    const int end = mLane.timeToX(mEndOffset);
    const QRect handles[] = {QRect(QPoint(start - kHandleSize, bottom - 5), QPoint(start - 1, bottom + 1)),
                             QRect(QPoint(end + 1, bottom - 5), QPoint(end + kHandleSize, bottom + 1))};
    // A handle needs its full 7 pixels between the offset and the plot's edge. With the plot's
    // left edge at 10 and the start at 16 only 6 are left, so it is neither drawn nor open to a
    // drag.
    const bool shown[] = {start - plot.left() >= kHandleSize, plot.right() - end >= kHandleSize};
    for (int handle = 0; handle < 2; ++handle) {
        if (!shown[handle])
            continue;
        const bool hovered = handles[handle].contains(mMouseX, mMouseY);
        if (hovered)
            mHoveredHandle = handle;
        painter.setPen(thinPen(dialogColour(hovered ? kHoveredPenColour : kFrameColour, Qt::black)));
        painter.setBrush(dialogColour(hovered ? kHoveredFillColour : kListBackgroundColour, Qt::white));
        // drawRect with a one pixel pen covers one pixel more than the rectangle's size each way;
        // shrinking it makes the drawn box match the area tested for the mouse.
        painter.drawRect(handles[handle].adjusted(0, 0, -1, -1));
    }
}

// Uses the pen and brush that paintEvent has set, and records the link under the mouse by its
// animation time.
void GraphEditor::drawLinks(QPainter& painter)
{
    const QRect plot = mLane.plotRect();
    bool first = true;
    // The first link is passed over: it gets no line or square, so it can't be hovered or dragged
    // here.
    for (const auto& [anim, playback] : mLinks.links()) {
        if (first) {
            first = false;
            continue;
        }
        const int x = mLane.timeToX(playback);
        const QRect square(QPoint(x - 5, plot.top()), QPoint(x + 4, plot.top() + 9));
        painter.drawLine(x, plot.top(), x, plot.bottom());
        painter.drawRect(square.adjusted(0, 0, -1, -1));
        if (square.contains(mMouseX, mMouseY))
            mHoveredLink = anim;
    }
}

void GraphEditor::drawTags(QPainter& painter)
{
    const QRect plot = mLane.plotRect();
    const QFontMetrics metrics = painter.fontMetrics();
    for (uint32_t id : mTags.paintOrder(mSelectedTag)) {
        const TagMarks::Tag& tag = *mTags.find(id);
        // Tag times count from the start offset: with the offset at 1.5, a tag at 0.5 is drawn at
        // 2.0.
        const int x = mLane.timeToX(mStartOffset + tag.time);
        if (x + kMarkerSize < plot.left() || x - kMarkerSize > plot.right())
            continue;
        const std::optional<float> next = mTags.nextTime(id);
        const QRect marker(QPoint(x - 3, plot.top() - 1), QPoint(x + 3, plot.top() + 5));
        const int textX = x + kMarkerSize;
        const int baseline = plot.top() + metrics.height() + kTextGap;
        const QRect label(textX, baseline - metrics.ascent(), metrics.horizontalAdvance(tag.label), metrics.height());
        // A label that would reach the next tag's line is hidden, and then its area doesn't react
        // to the mouse either. The last tag has no next one and keeps its label.
        const bool showsLabel = !next || label.right() < mLane.timeToX(mStartOffset + *next);
        const bool underMouse = marker.contains(mMouseX, mMouseY) || (showsLabel && label.contains(mMouseX, mMouseY));
        const TagColours& colours = tagColours(id, tag, underMouse);
        painter.setPen(thinPen(dialogColour(colours.pen, Qt::darkBlue)));
        painter.drawLine(x, plot.top(), x, plot.bottom());
        painter.setBrush(dialogColour(colours.fill, Qt::yellow));
        painter.drawRect(marker.adjusted(0, 0, -1, -1));
        if (showsLabel) {
            painter.setPen(thinPen(dialogColour(colours.text, Qt::black)));
            painter.drawText(textX, baseline, tag.label);
        }
    }
}

void GraphEditor::paintEvent(QPaintEvent* event)
{
    if (mDirty || mBackground.size() != size())
        drawBackground();
    QPixmap copy = mBackground;
    {
        QPainter painter(&copy);
        // Cleared before the draw calls, which set a hover value only on a hit; otherwise the last
        // hit would stick after the pointer has left.
        mHoveredTag = 0;
        mHoveredHandle = kNoHandle;
        mHoveredLink = -1.0f;
        drawHandles(painter);
        painter.setPen(thinPen(dialogColour(kFrameColour, Qt::darkGray)));
        painter.setBrush(Qt::NoBrush);
        drawLinks(painter);
        drawTags(painter);
        const QRect plot = mLane.plotRect();
        // The line under the pointer is left out while a tag is dragged.
        if (plot.contains(mMouseX, mMouseY) && mDraggedTagTime < 0.0f) {
            painter.setPen(thinPen(dialogColour(kHoveredPenColour, Qt::gray)));
            painter.drawLine(mMouseX, plot.top(), mMouseX, plot.bottom());
        }
        const int selected = mLane.timeToX(mSelectedTime);
        if (mSelectedTime >= 0.0f && selected >= plot.left() && selected <= plot.right()) {
            painter.setPen(thinPen(dialogColour(kSelectedPenColour, Qt::red)));
            painter.drawLine(selected, plot.top(), selected, plot.bottom());
        }
    }
    QPainter screen(this);
    // Copies only the exposed parts to the screen.
    for (const QRect& part : event->region())
        screen.drawPixmap(part, copy, part);
}

void GraphEditor::mousePressEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    const QPoint local = event->position().toPoint();
    // Zoom and pan get the first say, ahead of the picks and the menu.
    if (beginViewDrag(event))
        return;
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::AltModifier)) {
        // Kept in global pixels, since mouseMoveEvent subtracts it from the global position during
        // a tag drag.
        mPressX = global.x();
        // A handle goes before a tag, a tag before a link, and a link before a plain time
        // selection. During playback handles and tags are passed over, leaving links and times.
        if (mHoveredHandle == kNoHandle || mPlaying) {
            if (mHoveredTag == 0 || mPlaying) {
                // No hovered link is -1, so this also sorts out that case.
                if (mHoveredLink > 0.0f) {
                    mDraggedLink = mHoveredLink;
                    emit linkEditStarted();
                } else if (!pressTime(local.x())) {
                    event->ignore();
                    return;
                }
            } else {
                mDraggedTagTime = pressHoveredTag();
            }
        } else {
            mDraggedHandle = mHoveredHandle;
            emit offsetEditStarted();
        }
        update();
        event->accept();
        holdDrag(global);
        return;
    }
    if (event->button() == Qt::RightButton) {
        QMenu menu(this);
        menu.addAction("Reset view", this, &GraphEditor::resetView);
        addTagEntries(&menu, local.x());
        menu.exec(global);
        event->accept();
        return;
    }
    event->ignore();
}

void GraphEditor::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    mMouseX = event->position().toPoint().x();
    mMouseY = event->position().toPoint().y();
    // With no drag under way a move only refreshes the hover marks, and the event is passed on.
    const bool dragging = mDraggedTagTime >= 0.0f || mDraggedHandle != kNoHandle || mDraggedLink >= 0.0f;
    if (!viewDragging() && !dragging) {
        update();
        event->ignore();
        return;
    }
    const QPoint step = dragStep(global);
    event->accept();
    if (moveView(step)) {
        markDirty();
        return;
    }
    if (mDraggedTagTime >= 0.0f) {
        // Measured from the press and not from the last move, so rounding doesn't add up. A tag
        // grabbed at 1.0 and pulled 50 pixels right at 100 pixels per second asks for 1.5; a
        // result below zero isn't sent.
        const float t = mDraggedTagTime + static_cast<float>(global.x() - mPressX) / mLane.pixelsPerSecond();
        if (t >= 0.0f)
            emit reqMoveTag(mSelectedTag, t);
    } else if (mDraggedHandle == 0) {
        const float t = mLane.xToTime(mMouseX);
        // A directly connected receiver answers before emit returns, so comparing with the old
        // value shows whether and how far the offset really moved. When the start goes from 1.0 to
        // 1.5, a tag time of 2.0 becomes 1.5, which is 3.0 on the axis both times. The loop walks
        // a copy of the tags, as moveTag may change them.
        const float old = mStartOffset;
        if (t >= 0.0f)
            emit changeStartOffset(t);
        // The tags keep their place on the time axis.
        if (mStartOffset != old)
            for (const auto& [id, tag] : std::map<uint32_t, TagMarks::Tag>(mTags.all()))
                moveTag(id, tag.time + (old - mStartOffset));
    } else if (mDraggedHandle == 1) {
        const float t = mLane.xToTime(mMouseX);
        // An end beyond the animation isn't asked for, so the handle stays at its last accepted
        // place.
        if (t <= duration())
            emit changeEndOffset(t);
    } else if (mDraggedLink >= 0.0f) {
        // The link is named by its animation time, which stays fixed through the drag; only its
        // playback time follows the pointer.
        emit reqChangeLink(mDraggedLink, mLane.xToTime(mMouseX));
    }
    // Shading and curves are part of the cached picture and depend on the offsets and links just
    // changed.
    markDirty();
}

void GraphEditor::mouseReleaseEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    // Read before the drag state is reset below, as the rest of the method depends on it.
    const bool dragging = mDraggedTagTime >= 0.0f || mDraggedHandle != kNoHandle || mDraggedLink >= 0.0f;
    if (!endsViewDrag(event) && !(left && dragging)) {
        event->ignore();
        return;
    }
    event->accept();
    if (left && mDraggedHandle != kNoHandle) {
        // Comes before the finishing signal, so what it does still falls within the offset edit
        // that the press began.
        settleTags();
        emit offsetEditFinished();
    }
    if (left && mDraggedLink >= 0.0f)
        emit linkEditFinished();
    // All three go back to none after the signals, whichever drag has ended, so the next move is a
    // plain hover.
    mDraggedTagTime = -1.0f;
    mDraggedHandle = kNoHandle;
    mDraggedLink = -1.0f;
    endDrags();
}

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
