/*
 * Keeps the links and the visible part of the time axis for the graphs derived from it. The slots
 * change the links and mark the picture as outdated. A derived class drives a drag from its mouse
 * events: beginViewDrag at the press, dragStep and moveView for the moves, endsViewDrag and
 * endDrags at the release. Letting go of Alt ends a drag too, through an event filter on the
 * application.
 */
#include "SpeedLinkGraph.h"

#include <math.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include "editordlg/DialogColours.h"

namespace ZStudio::PlayAnimationEditorDlgHelpers {

SpeedLinkGraph::SpeedLinkGraph(QWidget* parent, const char* name) : TagGraph(parent)
{
    setObjectName(name);
    // Qt no longer clears the widget before painting, so a derived paintEvent has to cover the
    // whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events also come with no button held, as hovering needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mBackgroundColour = EditorDlgHelpers::dialogColour(EditorDlgHelpers::kGraphBackgroundColour, QColor(240, 240, 232));
    mLane.setShowsRuler(false);
    mLane.setHasFrame(false);
    mLane.setShowsMinorLines(true);
    mLane.setRect(0, 0, width() - 1, height() - 1);
}

void SpeedLinkGraph::addLink(float animTime, float playbackTime)
{
    mLinks.add(animTime, playbackTime);
    markDirty();
}

void SpeedLinkGraph::moveLink(float oldAnimTime, float newAnimTime)
{
    mLinks.move(oldAnimTime, newAnimTime);
    markDirty();
}

void SpeedLinkGraph::changeLink(float animTime, float newPlaybackTime)
{
    mLinks.change(animTime, newPlaybackTime);
    markDirty();
}

void SpeedLinkGraph::setLinks(const SpeedLinks& links)
{
    mLinks = links;
    markDirty();
}

void SpeedLinkGraph::resizeEvent(QResizeEvent*)
{
    mLane.setRect(0, 0, width() - 1, height() - 1);
    mDirty = true;
}

bool SpeedLinkGraph::beginViewDrag(QMouseEvent* event)
{
    const bool middle = event->button() == Qt::MiddleButton;
    if (!(event->modifiers() & Qt::AltModifier) || (!middle && event->button() != Qt::RightButton))
        return false;
    // While one kind of drag runs, a press for the other starts nothing but is still taken, so
    // zoom and pan are never both on.
    if (middle && !mZooming)
        mPanning = true;
    else if (!middle && !mPanning)
        mZooming = true;
    holdDrag(event->globalPosition().toPoint());
    event->accept();
    return true;
}

void SpeedLinkGraph::holdDrag(const QPoint& global)
{
    mLast = global;
    if (!mFiltering)
        qApp->installEventFilter(this);
    mFiltering = true;
}

QPoint SpeedLinkGraph::dragStep(const QPoint& global)
{
    const QPoint step = global - mLast;
    mLast = global;
    return step;
}

// The factors are powers of 1.1 per pixel, so ten moves of one pixel zoom as much as one move of
// ten. Ten pixels to the right give a time factor of 1.1^-10, about 0.39.
bool SpeedLinkGraph::moveView(const QPoint& step)
{
    if (mZooming) {
        mLane.zoomTime(powf(1.1f, static_cast<float>(-step.x())));
        mLane.zoomValue(powf(1.1f, static_cast<float>(step.y())));
    } else if (mPanning) {
        mLane.scrollPixels(-step.x(), -step.y());
    } else {
        return false;
    }
    mDirty = true;
    return true;
}

bool SpeedLinkGraph::endsViewDrag(QMouseEvent* event) const
{
    return (event->button() == Qt::MiddleButton && mPanning) || (event->button() == Qt::RightButton && mZooming);
}

void SpeedLinkGraph::endDrags()
{
    mZooming = mPanning = false;
    if (mFiltering)
        qApp->removeEventFilter(this);
    mFiltering = false;
}

bool SpeedLinkGraph::eventFilter(QObject* watched, QEvent* event)
{
    // The release may go to another widget, hence the filter on the application. Focus is taken
    // back from the event loop, after this event has been handled in full, and returning false
    // lets it go on.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
        endDrags();
        QTimer::singleShot(0, this, &SpeedLinkGraph::onRestoreFocus);
        return false;
    }
    return TagGraph::eventFilter(watched, event);
}

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
