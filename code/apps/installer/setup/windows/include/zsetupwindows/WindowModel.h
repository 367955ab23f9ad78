// The installer's windows as the plug-in sees them on Linux: a headless model of dialogs
// and their controls by id (text, visibility, enabled state, position, extended style,
// pictures, check, list and progress states), window procedures that a plug-in may
// replace (subclassing) and the messages sent to them, message boxes answered by whoever
// plays the person at the installer, and the set of live windows.
//
// Every call on a window is carried out under the model's interface lock, so that
// messages sent from other threads (timers, the installer's script thread) are carried
// out one at a time, as if by the thread that owns the windows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ZSetupWindows {

class Picture;
class Window;

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Colour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Colour&) const = default;
};

// A pattern brush of a picture; the stock null brush has no picture.
struct Brush {
    std::shared_ptr<const Picture> pattern;
};
const Brush* stockNullBrush();

// What a control-colour message lets its answerer set: the control's device context.
struct DeviceContext {
    bool transparentBackground = false;
    Colour textColour;
    Point brushOrigin;
};

enum class MessageKind { NcHitTest, NcLButtonDown, CtlColorDlg, CtlColorBtn, CtlColorStatic, Command, Close };

// Hit-test answers.
constexpr intptr_t kHitClient = 1;
constexpr intptr_t kHitCaption = 2;

struct Message {
    MessageKind kind = MessageKind::Command;
    int command = 0;                  // Command: the command number (the control's id)
    Window* control = nullptr;        // Command, CtlColor*: the control concerned
    DeviceContext* context = nullptr; // CtlColor*
};

// Answers a message; a control-colour answer is a Brush pointer.
using WindowProcedure = std::function<intptr_t(Window&, const Message&)>;

enum class ControlKind {
    Dialog,
    Button,
    CheckBox,
    RadioButton,
    Text,
    Picture,
    Icon,
    ProgressBar,
    ComboBox,
    DropDownList,
    Edit,
    RichEdit,
    ListView,
    TreeView,
    GroupBox,
    EtchedLine
};

constexpr uint32_t kExStyleTransparent = 0x20;

// The interface lock: held by every window call.
std::recursive_mutex& interfaceLock();

class Window {
public:
    Window(std::string className, ControlKind kind, int id, Rect rect, Window* parent);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // A new child window, owned by this one.
    Window* addChild(std::string className, ControlKind kind, int id, Rect rect);
    // Destroys a child window (as the installer destroys a page to show the next one);
    // a window that is no child of this one is left alone.
    void destroyChild(Window* child);

    const std::string& className() const { return className_; }
    ControlKind kind() const { return kind_; }
    int id() const { return id_; }
    Window* parent() const { return parent_; }
    // The child with the id, or none.
    Window* child(int id) const;
    // The first child of the window class, or none.
    Window* firstChildOfClass(std::string_view className) const;
    // The top-left corner in the client coordinates of `ancestor`.
    Point originIn(const Window* ancestor) const;

    std::string text() const;
    void setText(std::string text);
    bool visible() const;
    void show(bool visible);
    bool enabled() const;
    void enable(bool enabled);
    Rect rect() const;
    uint32_t extendedStyle() const;
    void setExtendedStyle(uint32_t style);
    // Whether a click of a text control notifies its parent.
    bool notifies() const;
    void setNotifies(bool notifies);
    std::shared_ptr<const Picture> picture() const;
    void setPicture(std::shared_ptr<const Picture> picture);

    bool checked() const;
    void setChecked(bool checked);
    // Combo boxes: entries and the selected index (-1: none).
    std::vector<std::string> entries() const;
    void clearEntries();
    void addEntry(std::string entry);
    int selection() const;
    void select(int index);
    // Progress bars.
    std::pair<int, int> range() const;
    void setRange(int low, int high);
    int position() const;
    void setPosition(int position);

    // Replaces the window procedure and gives back the previous one (subclassing).
    WindowProcedure setProcedure(WindowProcedure procedure);
    // Carries the message out with the window's procedure (defaultProcedure without one).
    intptr_t send(const Message& message);
    // Runs `work` as the window's own thread would.
    void invoke(const std::function<void()>& work);
    // A person's click: a check box toggles; a button, a check box and a notifying text
    // send their command to the parent.
    void click();
    // Whether the default procedure was asked to close the window.
    bool closed() const;

private:
    std::string className_;
    ControlKind kind_;
    int id_;
    Rect rect_;
    Window* parent_;
    std::vector<std::unique_ptr<Window>> children_;
    std::string text_;
    bool visible_ = true;
    bool enabled_ = true;
    bool notifies_ = false;
    bool closed_ = false;
    uint32_t extendedStyle_ = 0;
    std::shared_ptr<const Picture> picture_;
    bool checked_ = false;
    std::vector<std::string> entries_;
    int selection_ = -1;
    int low_ = 0, high_ = 100, position_ = 0;
    WindowProcedure procedure_;

    friend intptr_t defaultProcedure(Window& window, const Message& message);
};

// What a window without a procedure answers: the client hit-test answer, a close request
// marks the window closed and hides it, anything else 0.
intptr_t defaultProcedure(Window& window, const Message& message);

// Whether the window exists (was made and not yet destroyed).
bool isWindow(const Window* window);

// OkCancel with `user` and `password` set asks for them (an authentication dialog):
// Ok with both filled in.
enum class MessageBoxButtons { YesNo, RetryCancel, OkCancel };
enum class MessageBoxAnswer { Yes, No, Retry, Cancel, Ok };

struct MessageBoxRequest {
    Window* owner = nullptr;
    std::string text;
    std::string caption;
    MessageBoxButtons buttons = MessageBoxButtons::YesNo;
    bool warning = false;
    std::string* user = nullptr;
    std::string* password = nullptr;
};
using MessageBoxResponder = std::function<MessageBoxAnswer(const MessageBoxRequest&)>;

// The person at the installer answers message boxes; with nobody set, a box is answered
// No or Cancel.
void setMessageBoxResponder(MessageBoxResponder responder);
MessageBoxAnswer messageBox(const MessageBoxRequest& request);

} // namespace ZSetupWindows
