/*
 * Shows a tree of dialog windows in one Qt widget and turns the person's input into clicks and
 * messages for it. The windows hold the state of the controls and painting reads it afresh, so the
 * handlers call update() after a click. Controls are found through their dialog's template, whose
 * order is used both for painting and for hit testing, and placeOf gives both the same pixels. The
 * main window is painted first and its page over it, so the page is asked first for a press.
 * Scaled pictures are kept between paints by shownImage.
 */
#include "InstallerView.h"

#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <cctype>

#include "DialogTemplates.h"
#include "zsetupwindows/Picture.h"

namespace ZSetupApp {
namespace {

using ZSetupWindows::ControlKind;
using ZSetupWindows::MessageKind;

const QColor kFace(240, 240, 240);

// The picture's pixel under the centre of pixel `at` of `shown` pixels.
int nearest(int at, int shown, int size)
{
    // Twice the position plus one is the pixel's centre in half pixels. Showing 2 picture pixels
    // on 4 gives 0, 0, 1, 1. For `at` below `shown` the result stays below `size`, and the 64-bit
    // product cannot overflow for int sizes.
    return static_cast<int>((int64_t{2} * at + 1) * size / (int64_t{2} * shown));
}

// The picture at the size shown, each pixel the picture's nearest one.
QImage imageOf(const ZSetupWindows::Picture& picture, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        int from = nearest(y, size.height(), picture.height());
        for (int x = 0; x < size.width(); ++x)
            row[x] = 0xFF000000u | picture.pixel(nearest(x, size.width(), picture.width()), from);
    }
    return image;
}

QString label(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    // Drops an '&' not followed by another: "&Next" becomes "Next", and in "A && B" the first is
    // kept and the second goes, leaving "A & B".
    shown.remove(QRegularExpression("&(?!&)"));
    return shown;
}

// The page: the main window's first child of the dialog class.
Window* pageOf(Window& main)
{
    return main.firstChildOfClass(HvInstUi::kDialogClass);
}

std::vector<Window*> controlsOf(const Window& dialog)
{
    std::vector<Window*> controls;
    // The template gives the order, the windows the current state; a template control without a
    // window is skipped, and a dialog without a template has no controls here.
    if (const HvInstUi::DialogTemplate* form = HvInstUi::dialogTemplate(dialog.id()))
        for (const HvInstUi::ControlTemplate& control : form->controls)
            if (Window* made = dialog.child(control.id))
                controls.push_back(made);
    return controls;
}

bool isStatic(ControlKind kind)
{
    return kind == ControlKind::Text || kind == ControlKind::CheckBox || kind == ControlKind::RadioButton ||
           kind == ControlKind::GroupBox;
}

// Paints one dialog's controls at a time; it lives for one paint event and borrows the painter and
// the view, whose shownImage and placeOf it uses.
class Painter {
public:
    Painter(QPainter& painter, const InstallerView& view) : painter_(painter), view_(view) {}

    void dialog(Window& dialog)
    {
        std::vector<Window*> controls = controlsOf(dialog);
        // Background pictures first, then the frames of group boxes, then the
        // controls over them.
        for (Window* control : controls)
            if (control->visible() && control->kind() == ControlKind::Picture)
                picture(*control);
        for (Window* control : controls)
            if (control->visible() && control->kind() == ControlKind::GroupBox)
                this->control(dialog, *control);
        for (Window* control : controls)
            if (control->visible() && control->kind() != ControlKind::Picture &&
                control->kind() != ControlKind::GroupBox)
                this->control(dialog, *control);
    }

private:
    void picture(Window& control)
    {
        if (std::shared_ptr<const ZSetupWindows::Picture> shown = control.picture()) {
            QRect place = view_.placeOf(control);
            if (!place.isEmpty())
                painter_.drawImage(place.topLeft(), view_.shownImage(shown, place.size()));
        }
    }

    // How the dialog's procedure has the control painted: transparent with its text
    // colour, or opaque (no answer) in the system's colours.
    bool transparent(Window& dialog, Window& control, QColor& text)
    {
        // The dialog's procedure fills in the context during send. A zero result or a background
        // left opaque selects black text on the face colour.
        ZSetupWindows::DeviceContext context;
        ZSetupWindows::Message message{MessageKind::CtlColorStatic, 0, &control, &context};
        intptr_t brush = dialog.send(message);
        if (brush == 0 || !context.transparentBackground) {
            text = Qt::black;
            return false;
        }
        text = QColor(context.textColour.red, context.textColour.green, context.textColour.blue);
        return true;
    }

    void control(Window& dialog, Window& control)
    {
        QRect place = view_.placeOf(control);
        QColor text = Qt::black;
        bool clear = isStatic(control.kind()) && transparent(dialog, control, text);
        if (control.kind() == ControlKind::Edit || control.kind() == ControlKind::RichEdit) {
            clear = (control.extendedStyle() & ZSetupWindows::kExStyleTransparent) != 0;
            text = clear ? Qt::white : Qt::black;
        }
        // A group box is not filled, as that would hide the background pictures already painted
        // under it.
        if (!clear && isStatic(control.kind()) && control.kind() != ControlKind::GroupBox)
            painter_.fillRect(place, kFace);
        painter_.setPen(control.enabled() ? text : QColor(128, 128, 128));
        switch (control.kind()) {
        case ControlKind::Button:
            button(place, control);
            break;
        case ControlKind::CheckBox:
        case ControlKind::RadioButton: {
            // A 12 pixel box centred in the height, so a place 20 high puts it 4 pixels down.
            // Radio buttons get the same box and tick.
            QRect box(place.x(), place.y() + (place.height() - 12) / 2, 12, 12);
            painter_.fillRect(box, Qt::white);
            painter_.setPen(QColor(60, 60, 60));
            // drawRect covers one pixel more than the rectangle's width and height, hence the -1
            // here and in the other frames.
            painter_.drawRect(box.adjusted(0, 0, -1, -1));
            if (control.checked()) {
                painter_.setPen(QPen(QColor(20, 20, 20), 2));
                painter_.drawLine(box.x() + 2, box.y() + 6, box.x() + 5, box.y() + 9);
                painter_.drawLine(box.x() + 5, box.y() + 9, box.x() + 10, box.y() + 3);
            }
            painter_.setPen(text);
            painter_.drawText(place.adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label(control.text()));
            break;
        }
        case ControlKind::ComboBox:
        case ControlKind::DropDownList: {
            // In a Windows dialog template a combo box's height includes its dropped-down list, so
            // no more than the top 20 pixels are painted as the closed box.
            QRect box(place.x(), place.y(), place.width(), std::min(place.height(), 20));
            painter_.fillRect(box, Qt::white);
            painter_.setPen(QColor(60, 60, 60));
            painter_.drawRect(box.adjusted(0, 0, -1, -1));
            std::vector<std::string> entries = control.entries();
            int chosen = control.selection();
            if (chosen >= 0 && chosen < static_cast<int>(entries.size()))
                painter_.drawText(box.adjusted(4, 0, -16, 0), Qt::AlignVCenter, label(entries[chosen]));
            painter_.drawText(box.adjusted(box.width() - 14, 0, 0, 0), Qt::AlignVCenter, QStringLiteral("\u25BE"));
            break;
        }
        case ControlKind::ProgressBar: {
            painter_.fillRect(place, QColor(230, 230, 230));
            painter_.setPen(QColor(120, 120, 120));
            painter_.drawRect(place.adjusted(0, 0, -1, -1));
            auto [low, high] = control.range();
            int position = std::clamp(control.position(), low, high);
            // In a bar 202 wide with the range 0 to 100, position 25 fills 200 * 25 / 100 = 50
            // pixels inside the frame. An empty range fills nothing instead of dividing by zero.
            int filled = high > low ? (place.width() - 2) * (position - low) / (high - low) : 0;
            painter_.fillRect(QRect(place.x() + 1, place.y() + 1, filled, place.height() - 2), QColor(6, 176, 37));
            break;
        }
        case ControlKind::Edit:
        case ControlKind::RichEdit:
            if (!clear) {
                painter_.fillRect(place, Qt::white);
                painter_.setPen(QColor(120, 120, 120));
                painter_.drawRect(place.adjusted(0, 0, -1, -1));
                painter_.setPen(text);
            }
            painter_.drawText(place.adjusted(4, 2, -4, -2),
                              (control.kind() == ControlKind::Edit ? Qt::AlignVCenter : Qt::AlignTop) |
                                  Qt::TextWordWrap,
                              QString::fromStdString(control.text()));
            break;
        case ControlKind::Text:
            // A text of one line's height runs on past its place rather than wrapping
            // out of sight or being cut: this font is wider than the dialog font the
            // places were made for.
            painter_.drawText(place,
                              Qt::AlignLeft | Qt::AlignTop |
                                  (control.rect().height > 12 ? Qt::TextWordWrap : Qt::TextDontClip),
                              label(control.text()));
            break;
        case ControlKind::GroupBox:
        case ControlKind::ListView:
        case ControlKind::TreeView:
            // These kinds show just a frame, without a title or items.
            painter_.setPen(QColor(160, 160, 160));
            painter_.drawRect(place.adjusted(0, 0, -1, -1));
            break;
        case ControlKind::EtchedLine:
            painter_.fillRect(place, QColor(160, 160, 160));
            break;
        default:
            break;
        }
    }

    void button(const QRect& place, Window& control)
    {
        painter_.fillRect(place, QColor(225, 225, 225));
        painter_.setPen(QColor(110, 110, 110));
        painter_.drawRect(place.adjusted(0, 0, -1, -1));
        painter_.setPen(control.enabled() ? Qt::black : QColor(150, 150, 150));
        painter_.drawText(place, Qt::AlignCenter, label(control.text()));
    }

    QPainter& painter_;
    const InstallerView& view_;
};

} // namespace

const QImage& InstallerView::shownImage(const std::shared_ptr<const ZSetupWindows::Picture>& picture, QSize size) const
{
    // A match needs the same picture object and the same size. The cache shares ownership of the
    // picture, so its address cannot be reused by another while the entry exists.
    for (const ShownPicture& shown : shown_)
        if (shown.picture == picture && shown.image.size() == size)
            return shown.image;
    // A page change brings new pictures: the few of the pages shown last are kept.
    if (shown_.size() >= kShownPictures)
        shown_.erase(shown_.begin());
    // Reached on a miss only. The entry added first is the one dropped, whatever its last use; the
    // returned reference holds until a later miss changes the list.
    ++conversions_;
    shown_.push_back({picture, imageOf(*picture, size)});
    return shown_.back().image;
}

InstallerView::InstallerView(Window& mainWindow) : main_(mainWindow)
{
    ZSetupWindows::Rect rect = main_.rect();
    setFixedSize(qRound(rect.width * kUnitX), qRound(rect.height * kUnitY));
    // The dialog units are those of an 8-point font at 96 dots an inch.
    QFont font = this->font();
    // 8 points at 96 dots an inch are 8 * 96 / 72 = 10.7 pixels. A pixel size keeps the text in
    // step with the fixed window whatever the screen's resolution setting.
    font.setPixelSize(11);
    setFont(font);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setMouseTracking(false);
}

QRect InstallerView::placeOf(const Window& control) const
{
    // The origin is taken relative to the main window, so a control of the page lands where the
    // page lies in it. Rects are in dialog units until here.
    ZSetupWindows::Point origin = control.originIn(&main_);
    ZSetupWindows::Rect rect = control.rect();
    return QRect(qRound(origin.x * kUnitX), qRound(origin.y * kUnitY), qRound(rect.width * kUnitX),
                 qRound(rect.height * kUnitY));
}

Window* InstallerView::controlAt(QPoint point) const
{
    // Pictures, etched lines and disabled controls are passed over, so a press on them can reach
    // what lies behind or start a drag.
    auto hit = [&](Window& dialog) -> Window* {
        std::vector<Window*> controls = controlsOf(dialog);
        for (Window* control : controls)
            if (control->visible() && control->enabled() && control->kind() != ControlKind::Picture &&
                control->kind() != ControlKind::EtchedLine && placeOf(*control).contains(point))
                return control;
        return nullptr;
    };
    Window* page = pageOf(main_);
    if (page && page->visible())
        if (Window* found = hit(*page))
            return found;
    return hit(main_);
}

void InstallerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kFace);
    if (!main_.visible())
        return;
    Painter drawer(painter, *this);
    drawer.dialog(main_);
    if (Window* page = pageOf(main_); page && page->visible())
        drawer.dialog(*page);
}

void InstallerView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QPoint point = event->position().toPoint();
    if (Window* control = controlAt(point)) {
        ControlKind kind = control->kind();
        if (kind == ControlKind::Edit || kind == ControlKind::ComboBox || kind == ControlKind::DropDownList) {
            if (editRequested)
                editRequested(*control);
        } else {
            // The window acts first, so that the callback sees the state after the click.
            control->click();
            if (clicked)
                clicked(*control);
        }
        update();
        return;
    }
    // A press on no control moves the window if the main window's procedure calls the place its
    // caption.
    if (main_.send({MessageKind::NcHitTest}) == ZSetupWindows::kHitCaption) {
        dragging_ = true;
        dragStart_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
}

void InstallerView::mouseMoveEvent(QMouseEvent* event)
{
    // dragStart_ is the pointer's offset in the window: pressed at (130, 60) on a window at (100,
    // 50) it is (30, 10), and a pointer at (200, 90) moves the window to (170, 80).
    if (dragging_)
        move(event->globalPosition().toPoint() - dragStart_);
}

void InstallerView::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

void InstallerView::keyPressEvent(QKeyEvent* event)
{
    // The main window's buttons by keyboard, as a dialog takes them: Enter the default
    // button (1), Escape button 2, Alt and a letter the button whose label marks it.
    Window* pressed = nullptr;
    // A missing, hidden or disabled button counts as none, so its key goes on to QWidget.
    auto usable = [](Window* button) { return button && button->visible() && button->enabled() ? button : nullptr; };
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(event->modifiers() & Qt::AltModifier))
        pressed = usable(main_.child(1));
    else if (key == Qt::Key_Escape)
        pressed = usable(main_.child(2));
    else if ((event->modifiers() & Qt::AltModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Qt's letter keys run from Key_A to Key_Z without a gap, so the distance from Key_A gives
        // the letter: Alt+N gives 'n', which matches "&Next".
        const char letter = static_cast<char>('a' + (key - Qt::Key_A));
        for (int id : {1, 2, 2202}) {
            Window* button = usable(main_.child(id));
            std::string text = button ? button->text() : std::string();
            size_t mark = text.find('&');
            if (mark != std::string::npos && mark + 1 < text.size() &&
                std::tolower(static_cast<unsigned char>(text[mark + 1])) == letter)
                pressed = button;
        }
    }
    if (!pressed) {
        QWidget::keyPressEvent(event);
        return;
    }
    pressed->click();
    if (clicked)
        clicked(*pressed);
    update();
}

void InstallerView::closeEvent(QCloseEvent* event)
{
    // The main window's procedure decides: it may close or hide the window, or leave it open, and
    // the event is accepted just when the window is gone.
    main_.send({MessageKind::Close});
    if (main_.closed() || !main_.visible()) {
        event->accept();
        if (closeAccepted)
            closeAccepted();
    } else {
        event->ignore();
        update();
    }
}

} // namespace ZSetupApp
