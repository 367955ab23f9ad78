#include "AnimationSpeedGraph.h"

#include <math.h>
#include <stdlib.h>

#include <iterator>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "editordlg/DialogColours.h"

namespace ZStudio::PlayAnimationEditorDlgHelpers {

namespace {

using namespace EditorDlgHelpers;

constexpr const char* kSegmentEndColour = "{7228EEFA-9D72-11DA-8CCC-00FFC29517CE}";

} // namespace

AnimationSpeedGraph::AnimationSpeedGraph(QWidget* parent, const char* name) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mBackgroundColour = dialogColour(kGraphBackgroundColour, QColor(240, 240, 232));
    mLane.setShowsRuler(false);
    mLane.setHasFrame(false);
    mLane.setShowsMinorLines(true);
    mLane.setRect(0, 0, width() - 1, height() - 1);
}

void AnimationSpeedGraph::dirty()
{
    mDirty = true;
    update();
}

void AnimationSpeedGraph::setSelectedTime(float time)
{
    mSelectedAnimTime = time < 0.0f ? time : mLinks.playbackToAnim(time);
    update();
}

void AnimationSpeedGraph::addLink(float animTime, float playbackTime)
{
    mLinks.add(animTime, playbackTime);
    dirty();
}

void AnimationSpeedGraph::moveLink(float oldAnimTime, float newAnimTime)
{
    mLinks.move(oldAnimTime, newAnimTime);
    dirty();
}

void AnimationSpeedGraph::changeLink(float animTime, float newPlaybackTime)
{
    mLinks.change(animTime, newPlaybackTime);
    dirty();
}

void AnimationSpeedGraph::setLinks(const SpeedLinks& links)
{
    mLinks = links;
    dirty();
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
    QPixmap copy = mBackground;
    {
        QPainter painter(&copy);
        const QRect plot = mLane.plotRect();
        mHoveredSegment = -1.0f;
        const SpeedLinks::Map& links = mLinks.links();
        for (auto link = links.begin(); link != links.end() && std::next(link) != links.end(); ++link) {
            const auto next = std::next(link);
            const float slope = (next->second - link->second) / (next->first - link->first);
            const int x1 = mLane.timeToX(link->first);
            const int x2 = mLane.timeToX(next->first);
            const int y = mLane.valueToY(slope);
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

void AnimationSpeedGraph::resizeEvent(QResizeEvent*)
{
    mLane.setRect(0, 0, width() - 1, height() - 1);
    mDirty = true;
}

void AnimationSpeedGraph::mousePressEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (event->button() == Qt::LeftButton && !alt) {
        if (mHoveredSegment >= 0.0f) {
            mDraggedSegment = mHoveredSegment;
            emit linkEditStarted();
        } else
            emit reqChangeSelectedTime(mLinks.animToPlayback(mLane.xToTime(event->position().toPoint().x())));
        update();
    } else if (alt && event->button() == Qt::MiddleButton && !mZooming) {
        mPanning = true;
    } else if (alt && event->button() == Qt::RightButton && !mPanning) {
        mZooming = true;
    } else {
        event->ignore();
        return;
    }
    mLastX = global.x();
    mLastY = global.y();
    event->accept();
    if (!mFiltering)
        qApp->installEventFilter(this);
    mFiltering = true;
}

void AnimationSpeedGraph::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    mMouseX = event->position().toPoint().x();
    mMouseY = event->position().toPoint().y();
    if (!mZooming && !mPanning && mDraggedSegment < 0.0f) {
        update();
        event->ignore();
        return;
    }
    const int dx = global.x() - mLastX;
    const int dy = global.y() - mLastY;
    mLastX = global.x();
    mLastY = global.y();
    event->accept();
    if (mZooming) {
        mLane.zoomTime(powf(1.1f, static_cast<float>(-dx)));
        mLane.zoomValue(powf(1.1f, static_cast<float>(dy)));
        mDirty = true;
    } else if (mPanning) {
        mLane.scrollPixels(-dx, -dy);
        mDirty = true;
    } else {
        const SpeedLinks::Map& links = mLinks.links();
        auto start = links.find(mDraggedSegment);
        if (start != links.end() && std::next(start) != links.end()) {
            const float slope = mLane.yToValue(mMouseY);
            const auto next = std::next(start);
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
    if (!(event->button() == Qt::MiddleButton && mPanning) && !(event->button() == Qt::RightButton && mZooming) &&
        !(event->button() == Qt::LeftButton && mDraggedSegment >= 0.0f)) {
        event->ignore();
        return;
    }
    event->accept();
    if (event->button() == Qt::LeftButton && mDraggedSegment >= 0.0f)
        emit linkEditFinished();
    mZooming = mPanning = false;
    mDraggedSegment = -1.0f;
    if (mFiltering)
        qApp->removeEventFilter(this);
    mFiltering = false;
}

bool AnimationSpeedGraph::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
        mZooming = mPanning = false;
        if (mFiltering)
            qApp->removeEventFilter(this);
        mFiltering = false;
        QTimer::singleShot(0, this, &AnimationSpeedGraph::onRestoreFocus);
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
