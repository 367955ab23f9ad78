// The installer's windows on screen: the main window of the window model and its page,
// drawn from the dialog templates' control places (dialog units turned into pixels)
// over their background pictures, each static control painted as the window
// procedures answer its control-colour message (transparent over the background, or
// opaque). A person's click on a control is the model's click; dragging where the main
// window's hit test answers "caption" moves the window.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "zsetupwindows/Picture.h"
#include "zsetupwindows/WindowModel.h"

namespace ZSetupApp {

using ZSetupWindows::Window;

// Dialog units to pixels (the 8-point dialog font's units).
constexpr double kUnitX = 1.5;
constexpr double kUnitY = 1.625;

class InstallerView : public QWidget {
public:
    explicit InstallerView(Window& mainWindow);

    // Called for a click on an edit control or a combo box (which the model cannot
    // answer by itself); after every other click, `clicked` is told the control.
    std::function<void(Window&)> editRequested;
    std::function<void(Window&)> clicked;
    // A close request the main window's procedures let through.
    std::function<void()> closeAccepted;

    // The control of the page or the main window under a point of the widget, or none.
    Window* controlAt(QPoint point) const;
    // The widget's rectangle of a control.
    QRect placeOf(const Window& control) const;
    // The picture converted for the screen at the size it is shown, made once and kept
    // for the next paints.
    const QImage& shownImage(const std::shared_ptr<const ZSetupWindows::Picture>& picture, QSize size) const;
    // How many pictures were converted for the screen so far.
    int pictureConversions() const { return conversions_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct ShownPicture {
        std::shared_ptr<const ZSetupWindows::Picture> picture;
        QImage image;
    };
    static constexpr size_t kShownPictures = 8;

    Window& main_;
    mutable std::vector<ShownPicture> shown_;
    mutable int conversions_ = 0;
    bool dragging_ = false;
    QPoint dragStart_;
};

} // namespace ZSetupApp
