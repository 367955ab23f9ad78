// A scene viewport: a widget showing a scene that the engine draws (the OpenGL
// device into an offscreen target, read back as a picture), drawn again at every
// periodic refresh of the host while the widget is shown. It shows one render node
// (drawn in layer space, one unit a pixel) or what a camera sees (a camera layer over
// the whole viewport). It holds its scene with references: the scene's database may
// close while it shows it only after clear(). It hands its pointer's events (see
// zsdescriptions/HostViews.h) to a handler that captured the pointer, to the host's
// current viewport tool (the standard pointer tool while there is none) and then to its
// navigator, each while none before took the event; the keys pressed while it has the
// keyboard's focus (a click gives it) go the same way, and those none takes go on to
// the window; a press of the second button that none takes while no tool is current
// opens the viewport's context menu; it is on the host's screen (HostScreens.h) while it lives, as the
// Viewport object viewportObject() gives.
#pragma once

#include <stdint.h>

#include <optional>
#include <string>

#include <QImage>
#include <QPoint>
#include <QVariant>
#include <QWidget>

#include "zutils/Ptr.h"

namespace ZRender {
class ShaderProfile;
}

namespace ZMath {
class Rayf;
}

namespace ZStudio {
class EventHandler;
class Viewport;
} // namespace ZStudio

namespace ZStore {
class Database;
} // namespace ZStore

namespace ZScene {
class Camera;
class CameraLayer;
class Container;
class Node;
class SceneContext;
} // namespace ZScene

namespace ZStudioHost {

class ViewportGizmos;

class SceneViewport final : public QWidget {
    Q_OBJECT

public:
    explicit SceneViewport(QWidget* parent = nullptr);
    ~SceneViewport() override;

    // Shows the node (drawn and updated), or nothing for null.
    void setRenderNode(ZScene::Node* node);
    // Shows what the camera sees, or nothing for null.
    void setCamera(ZScene::Camera* camera);
    ZUtils::Ptr<ZScene::Camera> camera() const;
    // The shader profile the scene is drawn with (null: the nodes' own shading).
    void setProfile(ZRender::ShaderProfile* profile);
    // The main program's shader profile ("halvoran-profile-glsl"): from the open
    // databases, else from "profile-glsl.z2" in the data folder beside the programs'
    // folder (kept open while the program runs); null without one.
    static ZUtils::Ptr<ZRender::ShaderProfile> programProfile();
    // The profile a database is drawn with: its own "halvoran-profile-glsl" when it
    // holds one (a scene that brings its shaders, as the demo scene does), else the
    // main program's.
    static ZUtils::Ptr<ZRender::ShaderProfile> profileFor(ZStore::Database* database);
    // Shows nothing and lets the scene go.
    void clear() { setRenderNode(nullptr); }
    // Draws the scene now; false with the reason (also shown in the widget).
    bool redraw(std::string* problem = nullptr);
    // The last picture drawn, as large as the widget was then.
    const QImage& picture() const { return mPicture; }
    // How many pictures were drawn.
    uint64_t drawnCount() const { return mDrawn; }
    // Whether it shows a node or a camera.
    bool isShowing() const { return static_cast<bool>(mNode); }
    // The ray into the shown camera's scene through the pixel (the widget's, from the
    // top left); false without a camera or before it has been drawn.
    bool pickRay(QPoint pixel, ZMath::Rayf* out) const;
    // The viewport as the plug-ins see it (not counted for the caller).
    ZStudio::Viewport* viewportObject() const;
    // Takes the events that the tool leaves (held with a reference); null: none.
    void setNavigator(ZStudio::EventHandler* navigator);
    // Gives the handler the events first (held with a reference), or lets go of its
    // capture; false to let go of a capture another holds.
    bool capturePointer(ZStudio::EventHandler* handler, bool capture);
    // Shows a plug-in's view (answering ZStudio::UIContent): what its camera layer's
    // camera sees; the view is told the viewport's rectangle and the viewport, takes
    // the events the tool leaves in place of the navigator, and fills the context menu
    // of a press of the second button. False (nothing changed) for a view without a
    // camera. Anything else shown takes its place.
    bool setViewContent(ZUtils::Unknown* content);
    ZUtils::Ptr<ZUtils::Unknown> viewContent() const { return mContent; }

    QSize sizeHint() const override { return {480, 320}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Refresh;
    void placeCameraLayer();
    // Hands the event on at the pixel; whether a tool or the navigator took it.
    bool handOn(QEvent* event, QPoint pixel);
    // The context menu at the pixel: the view's entries, then the plug-ins' context-menu
    // handlers' for the viewport; nothing when it would be empty.
    void showContextMenu(QPoint pixel);
    // F1 on the viewport opens the help page of the view shown when it has one
    // (HelpPathSource), else the viewport's own again.
    void followContentHelp();

    ZUtils::Ptr<ZScene::SceneContext> mScene;
    ZUtils::Ptr<ZScene::Node> mNode;
    ZUtils::Ptr<ZRender::ShaderProfile> mProfile;
    ZUtils::Ptr<ZScene::CameraLayer> mCameraLayer;
    // While it looks through a camera, the container the camera shows, kept in memory.
    ZUtils::Ptr<ZScene::Container> mShownContainer;
    ZUtils::Ptr<Refresh> mRefresh;
    ZUtils::Ptr<ZStudio::Viewport> mObject;
    ZUtils::Ptr<ZStudio::EventHandler> mNavigator;
    ZUtils::Ptr<ZStudio::EventHandler> mCapture;
    // The plug-in's view shown, when one is.
    ZUtils::Ptr<ZUtils::Unknown> mContent;
    // The viewport's own help path while a view's stands in for it.
    std::optional<QVariant> mOwnHelp;
    // While it looks through a camera, the gizmos of the open database's entries that
    // have visualisers, drawn over the scene.
    ZUtils::Ptr<ViewportGizmos> mGizmos;
    QImage mPicture;
    QString mProblem;
    uint64_t mDrawn = 0;
};

} // namespace ZStudioHost
