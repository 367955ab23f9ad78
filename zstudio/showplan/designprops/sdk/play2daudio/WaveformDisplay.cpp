// The waveform display: data arrival and the view, the kept picture (shading, grid,
// one waveform per lane) and the overlays drawn over it, then the mouse: selecting,
// dragging tags and handles, panning, zooming and the context menu.
#include "WaveformDisplay.h"

#include <math.h>

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include "editordlg/DialogColours.h"

namespace ZStudio::PlayAudioEditorDlgHelpers {

namespace {

// Handle squares span this many pixels, counting both corners; drawTag() also uses it as the
// margin beyond which a tag is off the plot.
constexpr int kHandleSize = 7;

// The factor is the share of light taken away, so 0.25 turns a component of 200 into 150. The
// result is opaque.
QColor shaded(const QColor& colour, float factor)
{
    return QColor::fromRgbF(colour.redF() * (1.0f - factor), colour.greenF() * (1.0f - factor),
                            colour.blueF() * (1.0f - factor));
}

// A cosmetic pen stays one pixel wide under any painter transform.
QPen cosmetic(const QColor& colour)
{
    QPen pen(colour, 0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    return pen;
}

// Colours repeat after six channels, so channel 7 gets the colour of channel 1; a negative channel
// is black.
QColor channelColour(int channel)
{
    return channel < 0 ? QColor(Qt::black) : EditorDlgHelpers::curveColour(channel % 6);
}

} // namespace

WaveformDisplay::WaveformDisplay(QWidget* parent, const char* name) : TagGraph(parent)
{
    setObjectName(name);
    // Qt does not clear the widget before painting, which holds because paintEvent() covers every
    // exposed pixel from the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves have to arrive with no button down, since hovering is worked out from the mouse
    // position at each paint.
    setMouseTracking(true);
    mBackground = EditorDlgHelpers::dialogColour(EditorDlgHelpers::kGraphBackgroundColour, QColor(40, 40, 40));
    mLanes.setGeometry(0, 0, 49, 49);
}

// Has to follow every change of the time range or the plot width. The caches hold one entry per
// pixel column of the old view, and drawChannel() indexes them by the current width.
void WaveformDisplay::viewMoved()
{
    for (Cache& cache : mCaches)
        cache.valid = false;
    markDirty();
}

void WaveformDisplay::layOut()
{
    mLanes.setGeometry(0, 0, width() - 1, height() - 1);
}

void WaveformDisplay::onDataReady(int channels, int rate, int count, int divisor, float duration)
{
    mChannels = channels;
    mRate = rate;
    mCount = count;
    // drawChannel() divides by this, so a zero or negative divisor is replaced by 1.
    mDivisor = divisor > 0 ? divisor : 1;
    mDuration = duration;
    emit canSuperimposeSet(channels > 1);
    // New caches start out invalid, so nothing of the previous sample is drawn. drawChannel()
    // indexes them by channel, so there is one for each.
    mCaches.assign(static_cast<size_t>(std::max(channels, 0)), Cache());
    // One lane stays even without channels, because drawChannel() and the time axis work from a
    // lane.
    mLanes.setLaneCount(std::max(channels, 1));
    layOut();
    resetView();
}

void WaveformDisplay::resetView()
{
    // Leaves a margin at both ends: a 10 s sample gets a range of 12 s centred on 5 s, from -1 to
    // 11. The values run from -1 to 1, the samples divided by the divisor.
    mLanes.setRange(0.0f, -1.0f, mDuration * 1.2f, 1.0f);
    mLanes.centreOn(mDuration * 0.5f);
    layOut();
    viewMoved();
}

void WaveformDisplay::setSuperimposed(bool on)
{
    if (on == mSuperimposed)
        return;
    mSuperimposed = on;
    markDirty();
}

// Marks the picture only, as the reductions depend on the view and not on the fades. A drag of the
// handle does not set mFadeIn itself; it emits changeFadeIn and the new length arrives here.
void WaveformDisplay::setFadeIn(float time)
{
    mFadeIn = time;
    markDirty();
}

void WaveformDisplay::setFadeOut(float time)
{
    mFadeOut = time;
    markDirty();
}

void WaveformDisplay::updateColours()
{
    mBackground = EditorDlgHelpers::dialogColour(EditorDlgHelpers::kGraphBackgroundColour, QColor(40, 40, 40));
    markDirty();
}

void WaveformDisplay::setSelectedTime(float time)
{
    const float old = mSelectedTime;
    mSelectedTime = time;
    if (time < 0.0f)
        return;
    // When following the time scrolls the view, the caches are stale too; otherwise the line is
    // only an overlay and a repaint is enough. While playing, an unchanged time asks for no
    // repaint.
    if (followSelectedTime(time, old, mDuration))
        viewMoved();
    else if (!mPlaying || time != old)
        update();
}

void WaveformDisplay::drawChannel(QPainter* painter, int channel)
{
    const EditorDlgHelpers::GraphLane& lane = mLanes.lane(std::min(channel, mLanes.laneCount() - 1));
    const QRect plot = lane.plotRect();
    painter->save();
    painter->setClipRect(plot);
    const QColor colour = channelColour(channel);
    // Samples per pixel: 44100 Hz at 100 pixels per second gives 441, so columns of minimum and
    // maximum are drawn. At 1 or less single samples are drawn instead.
    const float perPixel = static_cast<float>(mRate) / mLanes.pixelsPerSecond();
    const int startX = mLanes.timeToX(mStartOffset);
    const int endX = mLanes.timeToX(mEndOffset);
    if (perPixel > 1.0f) {
        Cache& cache = mCaches[static_cast<size_t>(channel)];
        const int columns = plot.width();
        if (!cache.valid) {
            cache.minimums.assign(static_cast<size_t>(columns), 0);
            cache.maximums.assign(static_cast<size_t>(columns), 0);
            const EditorDlgHelpers::GraphLane& first = mLanes.lane(0);
            // The receiver must fill the arrays before emit returns, so it has to be connected
            // directly. Lane 0 gives the times for every channel because the lanes share one time
            // axis.
            emit requestData(first.tStart(), first.tEnd(), columns, channel, cache.minimums.data(),
                             cache.maximums.data());
            cache.valid = true;
        }
        // Fade edges are recomputed at each drawing, so moving a fade recolours the columns
        // without asking for the data again.
        const int fadeInX = mLanes.timeToX(mStartOffset + mFadeIn);
        const int fadeOutX = mLanes.timeToX(mEndOffset - mFadeOut);
        for (int i = 0; i < columns; ++i) {
            const int x = plot.left() + i;
            const QColor pen = x < startX || x > endX        ? shaded(colour, 0.5f)
                               : x < fadeInX || x > fadeOutX ? shaded(colour, 0.25f)
                                                             : colour;
            // With 16 bits the divisor is 32768, so -32768 maps to -1 and 16384 to 0.5.
            const int y1 = lane.valueToY(static_cast<float>(cache.minimums[static_cast<size_t>(i)]) / mDivisor);
            const int y2 = lane.valueToY(static_cast<float>(cache.maximums[static_cast<size_t>(i)]) / mDivisor);
            if (y1 != y2) {
                painter->setPen(cosmetic(pen));
                painter->drawLine(x, y1, x, y2);
            }
        }
    } else {
        // A pixel holds a sample at most: the samples as steps.
        const int first = static_cast<int>(floor(lane.tStart() * mRate));
        // Rounding outwards takes in the samples just beyond both edges, so the steps run through
        // to the border; the clip cuts off the rest.
        const int last = static_cast<int>(ceil(lane.tEnd() * mRate));
        int previous = 0;
        emit requestData(first, channel, previous);
        for (int n = first + 1; n <= last; ++n) {
            int value = 0;
            emit requestData(n, channel, value);
            // Sample n - 1 is drawn from its own time to that of n, so n may equal mCount: with
            // 100 samples the last step runs from 99 to 100.
            if (n - 1 >= 0 && n <= mCount) {
                const int x1 = mLanes.timeToX(static_cast<float>(n - 1) / mRate);
                const int x2 = mLanes.timeToX(static_cast<float>(n) / mRate);
                const int y1 = lane.valueToY(static_cast<float>(previous) / mDivisor);
                const int y2 = lane.valueToY(static_cast<float>(value) / mDivisor);
                const bool outside = x1 < startX || x1 > endX || x2 < startX || x2 > endX;
                painter->setPen(cosmetic(outside ? shaded(colour, 0.5f) : colour));
                // The old value is held up to the next sample's time and then joined to the new
                // one by a vertical line.
                painter->drawLine(x1, y1, x2, y1);
                painter->drawLine(x2, y1, x2, y2);
            }
            previous = value;
        }
    }
    painter->restore();
}

void WaveformDisplay::drawPicture()
{
    // The picture always matches the widget's size; a new pixmap has undefined contents until the
    // fill below.
    if (mPicture.size() != size())
        mPicture = QPixmap(size());
    mPicture.fill(mBackground);
    QPainter painter(&mPicture);
    const QRect b = mLanes.boundingRect();
    const int startX = mLanes.timeToX(mStartOffset);
    const int endX = mLanes.timeToX(mEndOffset);
    painter.setPen(Qt::NoPen);
    // QRect corners are inclusive, so this shade ends one pixel before the start offset. The
    // shades are opaque and go down before the grid and waveforms, which they would otherwise
    // cover.
    if (startX - 1 >= b.left())
        painter.fillRect(QRect(QPoint(b.left(), b.top()), QPoint(startX - 1, b.bottom())), shaded(mBackground, 0.5f));
    if (endX + 1 <= b.right())
        painter.fillRect(QRect(QPoint(endX + 1, b.top()), QPoint(b.right(), b.bottom())), shaded(mBackground, 0.5f));
    // A fade of zero puts this one pixel left of startX, so the test below fails and nothing is
    // shaded.
    const int fadeInX = mLanes.timeToX(mStartOffset + mFadeIn) - 1;
    const int fadeOutX = mLanes.timeToX(mEndOffset - mFadeOut) + 1;
    if (fadeInX >= std::max(startX, b.left()))
        painter.fillRect(QRect(QPoint(std::max(startX, b.left()), b.top()), QPoint(fadeInX, b.bottom())),
                         shaded(mBackground, 0.25f));
    if (std::min(endX, b.right()) >= fadeOutX)
        painter.fillRect(QRect(QPoint(fadeOutX, b.top()), QPoint(std::min(endX, b.right()), b.bottom())),
                         shaded(mBackground, 0.25f));
    mLanes.draw(&painter);
    for (int channel = 0; channel < mChannels; ++channel)
        drawChannel(&painter, channel);
    mDirty = false;
}

void WaveformDisplay::drawTag(QPainter* painter, uint32_t id, const Tag& tag)
{
    const QRect b = mLanes.boundingRect();
    const int x = mLanes.timeToX(mStartOffset + tag.time);
    if (x + kHandleSize < b.left() || x - kHandleSize > b.right())
        return;
    // A negative value stands for no following tag, and the label then has all the room to the
    // right.
    const float next = mTags.nextTime(id).value_or(-1.0f);
    const QRect marker(QPoint(x - 3, b.top() - 1), QPoint(x + 3, b.top() + 5));
    const QFontMetrics metrics = painter->fontMetrics();
    const QPoint labelAt(x + 7, b.top() + metrics.height() + 5);
    // The label is left out when it would reach the next tag's line: at x = 100 a 40-pixel label
    // ends at 147, so it shows with the next tag at 150 but not at 147.
    const bool labelShown =
        next < 0.0f || metrics.horizontalAdvance(tag.label) + x + 7 < mLanes.timeToX(mStartOffset + next);
    const QRect labelBox = metrics.boundingRect(tag.label).translated(labelAt);
    // A hidden label does not count as a place to hover; then only the marker does.
    const bool underMouse = marker.contains(mMouse) || (labelShown && labelBox.contains(mMouse));
    const EditorDlgHelpers::TagColours& colours = tagColours(id, tag, underMouse);
    const QColor pen = EditorDlgHelpers::dialogColour(colours.pen, Qt::white);
    painter->setPen(cosmetic(pen));
    painter->drawLine(x, b.top(), x, b.bottom());
    painter->fillRect(marker, EditorDlgHelpers::dialogColour(colours.fill, Qt::gray));
    painter->drawRect(marker);
    if (labelShown) {
        painter->setPen(EditorDlgHelpers::dialogColour(colours.text, Qt::white));
        painter->drawText(labelAt, tag.label);
    }
}

void WaveformDisplay::drawOverlays(QPainter* painter)
{
    // Hovering is decided while painting. The mouse press, the tooltip and the menu use what the
    // latest paint found, so a mouse move must lead to a repaint.
    mHovered = kNoHandle;
    mHoveredRect = QRect();
    const QRect b = mLanes.boundingRect();
    auto handle = [&](int id, const QRect& square) {
        const bool hovered = square.contains(mMouse);
        const EditorDlgHelpers::TagColours& colours =
            hovered ? EditorDlgHelpers::kHoveredTagColours : EditorDlgHelpers::kNormalTagColours;
        painter->fillRect(square, EditorDlgHelpers::dialogColour(colours.fill, Qt::gray));
        painter->setPen(cosmetic(EditorDlgHelpers::dialogColour(colours.pen, Qt::white)));
        painter->drawRect(square);
        if (hovered) {
            // Where squares overlap, the one drawn last wins, so the fade handles take precedence
            // over the offset handles.
            mHovered = id;
            mHoveredRect = square;
        }
    };
    const int startX = mLanes.timeToX(mStartOffset);
    const int endX = mLanes.timeToX(mEndOffset);
    // The start handle lies left of its offset and the fade-in handle right of its edge, so with
    // no fade they sit side by side and can both be grabbed. This one needs 7 free pixels in the
    // plot.
    if (startX - b.left() >= kHandleSize)
        for (int top : {b.top() - 1, b.bottom() - 5})
            handle(kStartHandle, QRect(QPoint(startX - 7, top), QPoint(startX - 1, top + 6)));
    if (b.right() - endX >= kHandleSize)
        for (int top : {b.top() - 1, b.bottom() - 5})
            handle(kEndHandle, QRect(QPoint(endX + 1, top), QPoint(endX + 7, top + 6)));
    const int fadeInX = mLanes.timeToX(mStartOffset + mFadeIn);
    if (fadeInX >= b.left())
        for (int top : {b.top() - 1, b.bottom() - 5})
            handle(kFadeInHandle, QRect(QPoint(fadeInX, top), QPoint(fadeInX + 6, top + 6)));
    const int fadeOutX = mLanes.timeToX(mEndOffset - mFadeOut);
    if (b.right() >= fadeOutX)
        for (int top : {b.top() - 1, b.bottom() - 5})
            handle(kFadeOutHandle, QRect(QPoint(fadeOutX - 6, top), QPoint(fadeOutX, top + 6)));
    // During a tag drag the hovered tag is kept, even when the mouse runs off its marker.
    if (mTagPressTime < 0.0f)
        mHoveredTag = 0;
    for (uint32_t id : mTags.paintOrder(mSelectedTag))
        drawTag(painter, id, *mTags.find(id));
    if (b.contains(mMouse) && mTagPressTime < 0.0f) {
        painter->setPen(cosmetic(EditorDlgHelpers::dialogColour(EditorDlgHelpers::kHoveredPenColour, Qt::yellow)));
        painter->drawLine(mMouse.x(), b.top(), mMouse.x(), b.bottom());
    }
    // The selected time is already on the sample's axis, so unlike a tag's time it gets no start
    // offset added.
    const int selectedX = mLanes.timeToX(mSelectedTime);
    if (mSelectedTime >= 0.0f && selectedX >= b.left() && selectedX <= b.right()) {
        painter->setPen(cosmetic(EditorDlgHelpers::dialogColour(EditorDlgHelpers::kSelectedPenColour, Qt::red)));
        painter->drawLine(selectedX, b.top(), selectedX, b.bottom());
    }
}

void WaveformDisplay::paintEvent(QPaintEvent* event)
{
    if (mDirty || mPicture.size() != size())
        drawPicture();
    // The copy shares its pixels until the overlay painter writes to it, so mPicture stays free of
    // overlays and can serve the next hover repaint.
    QPixmap shown = mPicture;
    {
        QPainter overlay(&shown);
        drawOverlays(&overlay);
    }
    QPainter painter(this);
    for (const QRect& part : event->region())
        painter.drawPixmap(part, shown, part);
}

void WaveformDisplay::resizeEvent(QResizeEvent*)
{
    // The lanes need their new size first, as the reductions are asked for by plot width.
    layOut();
    viewMoved();
}

bool WaveformDisplay::event(QEvent* event)
{
    // The handle's name as its tip.
    if (event->type() == QEvent::ToolTip) {
        // Indexed by Handle, so the order must match the enum; kNoHandle lies past the end and is
        // excluded below.
        static const char* const kNames[] = {"Offset Start", "Offset End", "Fade In", "Fade Out"};
        if (mHovered != kNoHandle && !mHoveredRect.isEmpty())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), kNames[mHovered], this, mHoveredRect);
        else
            QToolTip::hideText();
        return true;
    }
    return TagGraph::event(event);
}

void WaveformDisplay::openMenu(const QPoint& at, const QPoint& global)
{
    QMenu menu(this);
    menu.addAction("Reset view", this, &WaveformDisplay::resetView);
    const Tag* hovered = mHoveredTag != 0 ? mTags.find(mHoveredTag) : nullptr;
    const QString label = hovered ? hovered->label : QString();
    switch (addTagEntries(&menu, at.x())) {
    case MenuPlace::kTag: {
        QMenu* split = menu.addMenu("Split");
        split->addAction("Split before connector '" + label + "'", this, &WaveformDisplay::onReqSplitBefore);
        split->addAction("Split after connector '" + label + "'", this, &WaveformDisplay::onReqSplitAfter);
        break;
    }
    case MenuPlace::kTime:
        // A split at a time has no before or after, and is reported as reqSplit(true).
        menu.addAction(QString("Split at %1").arg(mSelectedTime, 0, 'g'), this, &WaveformDisplay::onReqSplitBefore);
        break;
    case MenuPlace::kNone:
        break;
    }
    menu.exec(global);
}

void WaveformDisplay::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QPoint global = event->globalPosition().toPoint();
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (event->button() == Qt::LeftButton) {
        mPress = global;
        // A handle comes before a tag and a tag before the bare time axis. While playing, neither
        // can be grabbed and the press goes to the time.
        if (mHovered == kNoHandle || mPlaying) {
            if (mHoveredTag == 0 || mPlaying) {
                if (!pressTime(at.x())) {
                    event->ignore();
                    return;
                }
            } else {
                // A value of 0 or more marks a tag drag in progress; it is the time from which the
                // moves are measured.
                mTagPressTime = pressHoveredTag();
                mLastDrag = global;
            }
        } else {
            mDragged = mHovered;
            mLastDrag = global;
            emit handleDragStarted();
        }
        update();
    } else if (!alt || mPlaying) {
        if (event->button() != Qt::RightButton || mPlaying) {
            event->ignore();
            return;
        }
        openMenu(at, global);
    } else if (event->button() == Qt::MiddleButton && !mPanning) {
        mPanning = true;
        mLastDrag = global;
    } else if (event->button() == Qt::RightButton && !mZooming) {
        mZooming = true;
        mLastDrag = global;
    } else {
        event->ignore();
        return;
    }
    event->accept();
    // Watching the whole application catches the release of Alt even when another widget has the
    // keyboard focus. Installing the filter again does not make it run twice.
    qApp->installEventFilter(this);
}

void WaveformDisplay::mouseMoveEvent(QMouseEvent* event)
{
    mMouse = event->position().toPoint();
    // With no drag under way the move only refreshes the hover state and the line under the mouse.
    if (!mPanning && !mZooming && mTagPressTime < 0.0f && mDragged == kNoHandle) {
        update();
        event->ignore();
        return;
    }
    const QPoint global = event->globalPosition().toPoint();
    const int dx = global.x() - mLastDrag.x();
    const int dy = global.y() - mLastDrag.y();
    mLastDrag = global;
    if (mZooming) {
        // The exponent makes the zoom reversible: 10 pixels right give a factor of about 0.39 and
        // 10 back give 2.59, which multiply to 1.
        mLanes.zoomTime(powf(1.1f, static_cast<float>(-dx)));
        for (int i = 0; i < mLanes.laneCount(); ++i)
            mLanes.lane(i).scaleValues(powf(1.1f, static_cast<float>(dy)));
        viewMoved();
    }
    if (mPanning) {
        mLanes.scrollPixels(-dx, -dy);
        viewMoved();
    }
    if (mTagPressTime >= 0.0f && dx != 0) {
        // Measured from the press and not added up from move to move, so rejected moves leave no
        // drift: a tag pressed at 2 s and pulled 50 pixels at 100 pixels per second goes to 2.5 s.
        const float time = mTagPressTime + static_cast<float>(global.x() - mPress.x()) / mLanes.pixelsPerSecond();
        if (time >= 0.0f)
            emit reqMoveTag(mSelectedTag, time);
    }
    if (mDragged != kNoHandle && dx != 0) {
        const float t = mLanes.xToTime(mMouse.x());
        // The fades must still fit between the offsets: with the end at 10 s, a fade-out of 1 s
        // and a fade-in of 2 s, the start can go up to 7 s.
        if (mDragged == kStartHandle && t >= 0.0f && mEndOffset - mFadeOut >= mFadeIn + t) {
            // Kept to see whether the answer to the signal moved the start. A tag at 3 s with the
            // start going from 1 to 2 s becomes 2 s, which is 4 s in the sample both times.
            const float old = mStartOffset;
            emit changeStartOffset(t);
            // The tags keep their place in the sample.
            if (mStartOffset != old)
                for (const auto& [id, tag] : mTags.all())
                    moveTag(id, tag.time + old - mStartOffset);
        } else if (mDragged == kEndHandle && t <= mDuration && mFadeIn + mStartOffset <= t - mFadeOut) {
            emit changeEndOffset(t);
        } else if (mDragged == kFadeInHandle && t - mStartOffset >= 0.0f && mEndOffset - mFadeOut >= t) {
            // A fade is a length and not a position: with the start at 1 s and the mouse at 3 s it
            // is 2 s.
            emit changeFadeIn(t - mStartOffset);
        } else if (mDragged == kFadeOutHandle && mEndOffset - t >= 0.0f && t >= mFadeIn + mStartOffset) {
            emit changeFadeOut(mEndOffset - t);
        }
    }
    markDirty();
}

void WaveformDisplay::endDrags()
{
    // Pairs with the handleDragStarted() of the press, so it has to be tested before mDragged is
    // reset.
    if (mDragged != kNoHandle)
        emit handleDragFinished();
    mPanning = mZooming = false;
    mTagPressTime = -1.0f;
    mDragged = kNoHandle;
    qApp->removeEventFilter(this);
}

void WaveformDisplay::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the button that began a drag can end it; releasing another one meanwhile is ignored.
    const bool counts = (event->button() == Qt::MiddleButton && mPanning) ||
                        (event->button() == Qt::RightButton && mZooming) ||
                        (event->button() == Qt::LeftButton && (mTagPressTime >= 0.0f || mDragged != kNoHandle));
    if (!counts) {
        event->ignore();
        return;
    }
    // Comes before endDrags(), whose handleDragFinished() closes the edit that the tag changes
    // belong to.
    if (event->button() == Qt::LeftButton && (mDragged == kStartHandle || mDragged == kEndHandle))
        settleTags();
    endDrags();
}

bool WaveformDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
        // Letting go of Alt ends panning or zooming even with the mouse button still down; a tag
        // or handle drag carries on until its button is released.
        mPanning = mZooming = false;
        qApp->removeEventFilter(this);
        // The zero timer restores the focus only after the current event has been dealt with.
        QTimer::singleShot(0, this, &WaveformDisplay::onRestoreFocus);
    }
    return TagGraph::eventFilter(watched, event);
}

void WaveformDisplay::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 units for a usual wheel notch, so one notch forward gives a factor of 1 /
    // 1.1, about 0.91.
    const int steps = event->angleDelta().y() / 120;
    mLanes.zoomTime(powf(1.1f, static_cast<float>(-steps)));
    viewMoved();
    event->accept();
}

} // namespace ZStudio::PlayAudioEditorDlgHelpers
