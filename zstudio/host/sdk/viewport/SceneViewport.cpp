/*
 * Shows a scene in a Qt widget by drawing it into an image and painting that image. Content enters
 * through setRenderNode, setCamera or setViewContent, each built on the one before, and the first
 * resets what the others add, so they set their own members after calling it. redraw renders the
 * scene into mPicture, on request or on the periodic message, while paintEvent only shows the last
 * result. Input events go through handOn to the capturing handler, the current tool and then the
 * view or navigator, and Qt's default handling gets those left unhandled.
 */
#include "zstudiohost/SceneViewport.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QWheelEvent>

#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "MenuFilling.h"
#include "MessageServiceImpl.h"
#include "RegisteredClasses.h"
#include "ScreenManagerImpl.h"
#include "ViewportDrawing.h"
#include "ViewportEventImpl.h"
#include "ViewportGizmos.h"
#include "ViewportImpl.h"
#include "zmath/Ray.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Node.h"
#include "zscene/SceneContext.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/CameraLayer.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViewContent.h"
#include "zsdescriptions/StudioServices.h"
#include "zstore/Database.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zutils/EnumWalk.h"
#include "zutils/Implement.h"
#include "zutils/UUID.h"
#include "zutils/WorkQueue.h"

namespace ZStudioHost {

namespace {

// The container the camera shows, read now (null when it cannot be). A camera read from
// a database names it by a weak reference, which does not keep it in memory: the
// container of a database read object by object (a ".z2") that nothing else holds (its
// row not selected) was let go again before the camera layer's own load of it was done,
// and the camera showed nothing.
ZUtils::Ptr<ZScene::Container> containerShownBy(ZScene::Camera* camera)
{
    ZUtils::Ptr<ZScene::Container> container;
    ZUtils::Ptr<ZUtils::WorkItem> pending;
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::UUID wanted{}, held{};
    uint32_t oid = 0;
    if (ZUtils::succeeded(camera->getContainer(container.put(), pending.put())) && container)
        return container;
    // A container still pending is read from the camera's own database, and only if the reference
    // names that same database: an object id means nothing in another one.
    if (!pending || ZUtils::failed(stored.query(camera)) || ZUtils::failed(stored->getDatabase(database.put())) ||
        !database || ZUtils::failed(camera->getContainerRef(oid, wanted)) ||
        ZUtils::failed(database->getDatabaseId(&held)) || held != wanted ||
        ZUtils::failed(database->getObject(oid, ZScene::Container::kIID, container.putVoid())))
        return nullptr;
    return container;
}

} // namespace

// Hears the central object's periodic message and draws the viewport again while it
// is shown; it outlives the widget only as long as the message service holds it.
class SceneViewport::Refresh final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    explicit Refresh(SceneViewport* viewport) : mViewport(viewport) {}

    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        if (message && message->getType() == ZStudio::kPeriodicMessage && mViewport && mViewport->isVisible())
            mViewport->redraw();
        return ZUtils::kSuccess;
    }

private:
    // Becomes null when the widget is destroyed, so a message that arrives later does nothing.
    QPointer<SceneViewport> mViewport;
};

SceneViewport::SceneViewport(QWidget* parent)
    : QWidget(parent), mRefresh(ZUtils::make<Refresh>(this)), mObject(ZUtils::make<ViewportImpl>(this)),
      mGizmos(ZUtils::make<ViewportGizmos>())
{
    setObjectName("viewport");
    setMinimumSize(64, 48);
    // Tools follow the pointer without a button held.
    setMouseTracking(true);
    // A click gives it the keys for the tools; Tab passes it by.
    setFocusPolicy(Qt::ClickFocus);
    if (ScreenManagerImpl* screens = hostScreens())
        screens->screen()->add(this);
    // Paired with the call in the destructor that stops following.
    followCentral(mRefresh.get(), true);
}

SceneViewport::~SceneViewport()
{
    mGizmos->clear();
    if (ScreenManagerImpl* screens = hostScreens())
        screens->screen()->remove(this);
    // The drawing is shared between viewports, so it must let go of this scene while mScene still
    // holds it; members are destroyed only after this body.
    ViewportDrawing::shared().release(mScene.get());
    followCentral(mRefresh.get(), false);
}

// Drops everything that belonged to the earlier content before the new node is taken; null leaves
// the viewport empty. Nothing is rendered here: the picture stays blank until the next redraw.
void SceneViewport::setRenderNode(ZScene::Node* node)
{
    // Cleared before followContentHelp, which reads it and so puts the widget's own help path
    // back.
    mContent = nullptr;
    followContentHelp();
    mGizmos->clear();
    mCameraLayer = nullptr;
    mShownContainer = nullptr;
    mNode = node;
    ViewportDrawing::shared().release(mScene.get());
    mScene = nullptr;
    mPicture = QImage();
    if (node) {
        // If the scene context cannot be created mScene stays null, and redraw treats the viewport
        // as empty.
        mScene.create(ZScene::CSceneContext::kCLSID);
        if (mScene) {
            mScene->setProfile(mProfile.get());
            mScene->setRenderNode(node);
            mScene->addUpdateNode(node);
        }
    }
    update();
}

// Kept as well as passed on, so that scenes made later by setRenderNode get the same profile.
void SceneViewport::setProfile(ZRender::ShaderProfile* profile)
{
    mProfile = profile;
    if (mScene)
        mScene->setProfile(profile);
}

ZUtils::Ptr<ZRender::ShaderProfile> SceneViewport::programProfile()
{
    return ViewportDrawing::shared().programProfile();
}

ZUtils::Ptr<ZRender::ShaderProfile> SceneViewport::profileFor(ZStore::Database* database)
{
    ZUtils::Ptr<ZStore::Index> names;
    ZUtils::Ptr<ZRender::ShaderProfile> own;
    // An id of 0 means the name is not in the index; then, or when the object cannot be read, the
    // program's profile is used.
    if (database && ZUtils::succeeded(database->getNameIndex(names.put())) && names)
        if (const uint32_t oid = names->lookup(ViewportDrawing::kProfileName))
            database->getObject(oid, ZRender::ShaderProfile::kIID, own.putVoid());
    return own ? own : programProfile();
}

// Wraps the camera in a layer inside a new zone and shows the zone. Null, or a failure while
// building these, clears the viewport rather than leaving the earlier camera shown.
void SceneViewport::setCamera(ZScene::Camera* camera)
{
    if (!camera) {
        clear();
        return;
    }
    ZUtils::Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    ZUtils::Ptr<ZScene::CameraLayer> layer(ZScene::CCameraLayer::kCLSID);
    if (!zone || !layer || ZUtils::failed(layer->setCamera(camera)) || ZUtils::failed(zone->addNode(layer.get()))) {
        clear();
        return;
    }
    // Must come before the assignments below, since it resets the container, the layer and the
    // gizmos.
    setRenderNode(zone.get());
    // Holding the container here keeps it in memory for as long as the camera is shown.
    mShownContainer = containerShownBy(camera);
    mCameraLayer = layer;
    placeCameraLayer();
    mGizmos->show(camera);
}

// Returns false without touching the current content when the object is no view or its first layer
// gives no camera. Past setCamera the earlier content is gone, even if false is returned.
bool SceneViewport::setViewContent(ZUtils::Unknown* content)
{
    ZUtils::Ptr<ZStudio::UIContent> view;
    ZUtils::Ptr<ZUtils::UnknownCollector> layers;
    ZUtils::Ptr<ZScene::CameraLayer> layer;
    if (!content || ZUtils::failed(view.query(content)) || ZUtils::failed(view->getLayers(layers.put())) || !layers)
        return false;
    layers->reset();
    // The view's first layer.
    ZUtils::forEachItem(layers.get(), [&](ZUtils::Unknown* first) {
        layer.query(first);
        return false;
    });
    ZUtils::Ptr<ZScene::Camera> shown;
    // attach takes over the reference that getCamera hands out instead of adding another.
    if (layer)
        shown.attach(layer->getCamera());
    if (!shown)
        return false;
    setCamera(shown.get());
    // setCamera returns nothing; a null layer is the sign that it failed and cleared the viewport.
    if (!mCameraLayer)
        return false;
    // The view's camera is drawn as the view's layer would draw it: a view that maps
    // its pixels one to one onto its camera's rectangle does not scale it uniformly.
    mCameraLayer->setUniformScaling(layer->getUniformScaling());
    // Set only now because setCamera, through setRenderNode, has just emptied it.
    mContent = content;
    followContentHelp();
    view->setViewportRect(0, 0, static_cast<uint32_t>(width()), static_cast<uint32_t>(height()));
    if (ZUtils::Ptr<ZStudio::View> placed; ZUtils::succeeded(placed.query(content)))
        placed->setViewport(mObject.get());
    return true;
}

void SceneViewport::followContentHelp()
{
    ZUtils::Ptr<ZStudio::HelpPathSource> source;
    const char* path = mContent && ZUtils::succeeded(source.query(mContent.get())) ? source->getHelpPath() : nullptr;
    if (path && *path) {
        // The widget's own path is saved only while none is saved, so a view's path is never
        // mistaken for it. If the property was not set, the saved value is an invalid QVariant,
        // and setting that later removes the property again.
        if (!mOwnHelp)
            mOwnHelp = property(WindowHelpImpl::kHelpPathProperty);
        WindowHelpImpl().bindHelp(this, path);
    } else if (mOwnHelp) {
        setProperty(WindowHelpImpl::kHelpPathProperty, *mOwnHelp);
        mOwnHelp.reset();
    }
}

void SceneViewport::showContextMenu(QPoint pixel)
{
    ZUtils::Ptr<ContextMenuImpl> items = ZUtils::make<ContextMenuImpl>();
    if (!items)
        return;
    // The view adds its items first, then each registered handler adds to the same list.
    if (ZUtils::Ptr<ZStudio::UIContent> view; mContent && ZUtils::succeeded(view.query(mContent.get())))
        view->buildContextMenu(ZMath::Vec2<int32_t>(pixel.x(), pixel.y()), items.get());
    for (auto& [handlerClass, handler] : instancesOf<ZStudio::ContextMenuHandler>())
        handler->addContextMenuItems(items.get(), mObject.get());
    QMenu menu(this);
    menu.setObjectName("viewportMenu");
    auto* window = qobject_cast<QMainWindow*>(this->window());
    fillQtMenu(&menu, items.get(), [window](const QString& problem) {
        if (window)
            window->statusBar()->showMessage(problem);
    });
    // exec runs its own event loop and returns once the menu closes, so the local menu and items
    // live long enough.
    if (!menu.isEmpty())
        menu.exec(mapToGlobal(pixel));
}

ZUtils::Ptr<ZScene::Camera> SceneViewport::camera() const
{
    ZUtils::Ptr<ZScene::Camera> camera;
    if (mCameraLayer)
        camera.attach(mCameraLayer->getCamera());
    return camera;
}

void SceneViewport::placeCameraLayer()
{
    if (!mCameraLayer)
        return;
    // Layer space is the viewport's pixels: the layer covers them all.
    const auto width = static_cast<float>(this->width());
    const auto height = static_cast<float>(this->height());
    // The origin is the layer's middle: a viewport of 800 by 600 puts it at (400, 300) with extent
    // (800, 600), which spans 0 to 800 and 0 to 600. This has to be repeated at each change of
    // size.
    mCameraLayer->setOrigin(ZMath::Vec2<float>(0.5f, 0.5f));
    mCameraLayer->setPosition(ZMath::Vec2<float>(width * 0.5f, height * 0.5f));
    mCameraLayer->setExtent(ZMath::Vec2<float>(width, height));
}

// Having no scene counts as success and blanks the picture. The reason for a failed draw is shown
// in the widget and also copied to problem when the caller gives one.
bool SceneViewport::redraw(std::string* problem)
{
    std::string reason;
    if (!mScene) {
        mPicture = QImage();
        mProblem.clear();
        update();
        return true;
    }
    // The gizmos are brought up to date before the draw, so that this picture already shows them.
    if (mCameraLayer)
        mGizmos->follow();
    QImage picture;
    bool drawn = false;
    // Captures locals by reference, so it has to run before this function returns; both branches
    // below call it in place.
    const auto draw = [&] {
        drawn = ViewportDrawing::shared().draw(mScene.get(), static_cast<uint32_t>(width()),
                                               static_cast<uint32_t>(height()), &picture, &reason);
    };
    // What the scene computes into the database's objects while it is drawn is not
    // saved.
    if (EntryManagerImpl* entries = hostEntries())
        entries->computeUnsaved(draw);
    else
        draw();
    if (drawn) {
        mPicture = picture;
        mProblem.clear();
        ++mDrawn;
    } else {
        // mPicture is left alone on failure, so the last good picture stays visible beneath the
        // problem text.
        mProblem = QString::fromStdString(reason);
        if (problem)
            *problem = reason;
    }
    update();
    return drawn;
}

void SceneViewport::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor background = QColor::fromRgbF(ViewportDrawing::kBackground[0], ViewportDrawing::kBackground[1],
                                               ViewportDrawing::kBackground[2]);
    // The picture is drawn unscaled from the top left corner, so after the widget grows the
    // background fills the rest until the next redraw.
    painter.fillRect(rect(), background);
    if (!mPicture.isNull())
        painter.drawImage(QPoint(0, 0), mPicture);
    if (!mProblem.isEmpty()) {
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, mProblem);
    }
}

void SceneViewport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Layer and view take the new size at once, but the picture keeps the old one until redraw is
    // called.
    placeCameraLayer();
    if (ZUtils::Ptr<ZStudio::UIContent> view; mContent && ZUtils::succeeded(view.query(mContent.get())))
        view->setViewportRect(0, 0, static_cast<uint32_t>(width()), static_cast<uint32_t>(height()));
}

ZStudio::Viewport* SceneViewport::viewportObject() const
{
    return mObject.get();
}

void SceneViewport::setNavigator(ZStudio::EventHandler* navigator)
{
    mNavigator = navigator;
}

// A new capture replaces the earlier holder without telling it. Only the current holder can
// release, so a handler that has lost the capture gets false and cannot end someone else's.
bool SceneViewport::capturePointer(ZStudio::EventHandler* handler, bool capture)
{
    if (capture) {
        mCapture = handler;
        return true;
    }
    if (mCapture.get() != handler)
        return false;
    mCapture = nullptr;
    return true;
}

// Example: in a viewport 100 pixels high, pixel (10, 20) becomes layer point (10.5, 79.5); the top
// row gives y 99.5 and the bottom row 0.5. Without a camera layer there is no ray and the result
// is false.
bool SceneViewport::pickRay(QPoint pixel, ZMath::Rayf* out) const
{
    // Layer space counts up from the bottom; the pixel's centre is taken.
    const ZMath::Vec2<float> layer(static_cast<float>(pixel.x()) + 0.5f,
                                   static_cast<float>(height() - pixel.y()) - 0.5f);
    ZMath::Vec2<float> local;
    return mCameraLayer && ZUtils::succeeded(mCameraLayer->layerToLocal(layer, local)) &&
           mCameraLayer->getPickRay(ZMath::Vec3<float>(local.x, local.y, 0.0f), *out, true) == ZUtils::kSuccess;
}

// Offers one event to the handlers in turn and tells whether one of them marked it handled. Their
// return values are ignored: the pointer tool returns 0 for a click yet leaves it unhandled, so
// the view or navigator still sees it.
bool SceneViewport::handOn(QEvent* event, QPoint pixel)
{
    // A press makes this the active viewport before any handler runs, so handlers that ask for the
    // active one find this one.
    if (ViewportEventImpl::kindOf(*event) == ZStudio::kViewportEventKind)
        if (ScreenManagerImpl* screens = hostScreens())
            screens->screen()->setActive(this);
    ZUtils::Ptr<ViewportEventImpl> handed = ZUtils::make<ViewportEventImpl>(*event, pixel, this);
    if (!handed)
        return false;
    const int32_t kind = ViewportEventImpl::kindOf(*event);
    ZStudio::ViewportEvent* given = handed.get();
    // Each handler is held while it runs: it may let go of its place meanwhile.
    if (ZUtils::Ptr<ZStudio::EventHandler> captured = mCapture)
        captured->handleEvent(kind, given);
    // A capturing handler that handles the event keeps it from the tool and the navigator;
    // otherwise it goes on as usual.
    if (handed->isHandled())
        return true;
    ZUtils::Ptr<ZStudio::ToolService> tools(ZStudio::kToolServiceClass);
    ZUtils::Ptr<ZStudio::Tool> tool;
    ZUtils::Ptr<ZStudio::EventHandler> toolEvents;
    // Without a current tool the events go to the standard pointer tool (it selects).
    if (tools)
        tools->getCurrentTool(ZStudio::kViewportToolSlot, tool.put());
    if (!tool)
        tool.create(ZStudio::kPointerToolClass);
    if (tool && ZUtils::succeeded(toolEvents.query(tool.get())))
        toolEvents->handleEvent(kind, given);
    // A view shown takes what the tool leaves in place of the navigator.
    ZUtils::Ptr<ZStudio::EventHandler> navigator = mNavigator;
    // Only a view that answers the event interface replaces the navigator; any other leaves it in
    // place.
    if (ZUtils::Ptr<ZStudio::EventHandler> view; mContent && ZUtils::succeeded(view.query(mContent.get())))
        navigator = view;
    if (!handed->isHandled() && navigator)
        navigator->handleEvent(kind, given);
    return handed->isHandled();
}

void SceneViewport::mousePressEvent(QMouseEvent* event)
{
    if (handOn(event, event->position().toPoint()))
        return;
    // The second button opens the context menu while no tool is current (a tool has
    // the button to itself).
    ZUtils::Ptr<ZStudio::ToolService> tools(ZStudio::kToolServiceClass);
    ZUtils::Ptr<ZStudio::Tool> current;
    if (tools)
        tools->getCurrentTool(ZStudio::kViewportToolSlot, current.put());
    // A tool that puts itself away on this press, as the move tool does, has marked the event
    // handled and returned above, so no menu opens although the slot is now empty.
    if (event->button() == Qt::RightButton && !current)
        showContextMenu(event->position().toPoint());
    else
        QWidget::mousePressEvent(event);
}

void SceneViewport::mouseDoubleClickEvent(QMouseEvent* event)
{
    // An event no handler takes goes to QWidget, whose default lets it pass on to the parent
    // widget.
    if (!handOn(event, event->position().toPoint()))
        QWidget::mouseDoubleClickEvent(event);
}

void SceneViewport::mouseReleaseEvent(QMouseEvent* event)
{
    if (!handOn(event, event->position().toPoint()))
        QWidget::mouseReleaseEvent(event);
}

void SceneViewport::mouseMoveEvent(QMouseEvent* event)
{
    if (!handOn(event, event->position().toPoint()))
        QWidget::mouseMoveEvent(event);
}

void SceneViewport::wheelEvent(QWheelEvent* event)
{
    if (!handOn(event, event->position().toPoint()))
        QWidget::wheelEvent(event);
}

void SceneViewport::enterEvent(QEnterEvent* event)
{
    // The result is not used: entering and leaving reach QWidget even when a handler has taken
    // them.
    handOn(event, event->position().toPoint());
    QWidget::enterEvent(event);
}

void SceneViewport::keyPressEvent(QKeyEvent* event)
{
    // Key events carry no position, so the cursor's present one is used; it may lie outside the
    // widget.
    if (!handOn(event, mapFromGlobal(QCursor::pos())))
        QWidget::keyPressEvent(event);
}

void SceneViewport::leaveEvent(QEvent* event)
{
    // A plain QEvent has no position either, and here the cursor is usually already outside the
    // widget.
    handOn(event, mapFromGlobal(QCursor::pos()));
    QWidget::leaveEvent(event);
}

} // namespace ZStudioHost
