/*
 * Holds a tree of windows in memory and carries messages through it without drawing anything. A
 * parent owns its children, and a global set records which windows are alive. State is read and
 * changed under one recursive lock, which stays held while a window procedure runs, so a procedure
 * can call back into any window. A click becomes a Command message to the parent, answered by the
 * procedure set there or by defaultProcedure. Message boxes stand apart: they use their own lock
 * and a replaceable responder.
 */
#include "zsetupwindows/WindowModel.h"

#include <algorithm>
#include <unordered_set>

namespace ZSetupWindows {
namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Never destroyed: windows may outlive the program's other statics.
std::unordered_set<const Window*>& liveWindows()
{
    static auto* windows = new std::unordered_set<const Window*>;
    return *windows;
}

std::mutex responderLock;
MessageBoxResponder& responder()
{
    static auto* current = new MessageBoxResponder;
    return *current;
}

} // namespace

std::recursive_mutex& interfaceLock()
{
    // Recursive because send and invoke hold it while they run code that calls other window
    // methods on the same thread; a plain mutex would deadlock there.
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

const Brush* stockNullBrush()
{
    // One static object, so the address is the same on every call and can be compared.
    static const Brush brush;
    return &brush;
}

Window::Window(std::string className, ControlKind kind, int id, Rect rect, Window* parent)
    : className_(std::move(className)), kind_(kind), id_(id), rect_(rect), parent_(parent)
{
    Guard guard(interfaceLock());
    liveWindows().insert(this);
}

Window::~Window()
{
    Guard guard(interfaceLock());
    // Done here rather than left to the member's own destruction, so that the whole subtree leaves
    // the live set under one hold of the lock, children before their parent.
    children_.clear();
    liveWindows().erase(this);
}

Window* Window::addChild(std::string className, ControlKind kind, int id, Rect rect)
{
    Guard guard(interfaceLock());
    children_.push_back(std::make_unique<Window>(std::move(className), kind, id, rect, this));
    return children_.back().get();
}

void Window::destroyChild(Window* child)
{
    Guard guard(interfaceLock());
    // Erasing the owning pointer destroys the child and everything below it, so pointers to those
    // windows dangle afterwards. The argument is only compared, never followed.
    std::erase_if(children_, [child](const std::unique_ptr<Window>& made) { return made.get() == child; });
}

Window* Window::child(int id) const
{
    Guard guard(interfaceLock());
    // Direct children only, in the order they were added; with a duplicate id the earliest one is
    // found.
    for (const auto& child : children_)
        if (child->id_ == id)
            return child.get();
    return nullptr;
}

Window* Window::firstChildOfClass(std::string_view className) const
{
    Guard guard(interfaceLock());
    for (const auto& child : children_)
        if (child->className_ == className)
            return child.get();
    return nullptr;
}

Point Window::originIn(const Window* ancestor) const
{
    Guard guard(interfaceLock());
    Point origin;
    // Adds up the offsets from this window up to, but not including, the ancestor. A control at
    // (10, 5) in a page at (100, 40) gives (110, 45) in the dialog that holds the page. With an
    // ancestor that is not above this window, or null, the sum runs through the topmost window's
    // own position.
    for (const Window* window = this; window && window != ancestor; window = window->parent_) {
        origin.x += window->rect_.x;
        origin.y += window->rect_.y;
    }
    return origin;
}

std::string Window::text() const
{
    Guard guard(interfaceLock());
    return text_;
}

void Window::setText(std::string text)
{
    Guard guard(interfaceLock());
    text_ = std::move(text);
}

bool Window::visible() const
{
    Guard guard(interfaceLock());
    return visible_;
}

void Window::show(bool visible)
{
    Guard guard(interfaceLock());
    visible_ = visible;
}

bool Window::enabled() const
{
    Guard guard(interfaceLock());
    return enabled_;
}

void Window::enable(bool enabled)
{
    Guard guard(interfaceLock());
    enabled_ = enabled;
}

Rect Window::rect() const
{
    Guard guard(interfaceLock());
    return rect_;
}

uint32_t Window::extendedStyle() const
{
    Guard guard(interfaceLock());
    return extendedStyle_;
}

void Window::setExtendedStyle(uint32_t style)
{
    Guard guard(interfaceLock());
    extendedStyle_ = style;
}

bool Window::notifies() const
{
    Guard guard(interfaceLock());
    return notifies_;
}

void Window::setNotifies(bool notifies)
{
    Guard guard(interfaceLock());
    notifies_ = notifies;
}

std::shared_ptr<const Picture> Window::picture() const
{
    Guard guard(interfaceLock());
    return picture_;
}

void Window::setPicture(std::shared_ptr<const Picture> picture)
{
    Guard guard(interfaceLock());
    picture_ = std::move(picture);
}

bool Window::checked() const
{
    Guard guard(interfaceLock());
    return checked_;
}

void Window::setChecked(bool checked)
{
    Guard guard(interfaceLock());
    checked_ = checked;
}

std::vector<std::string> Window::entries() const
{
    Guard guard(interfaceLock());
    return entries_;
}

void Window::clearEntries()
{
    Guard guard(interfaceLock());
    entries_.clear();
    // The old index would point into a list that is gone.
    selection_ = -1;
}

void Window::addEntry(std::string entry)
{
    Guard guard(interfaceLock());
    entries_.push_back(std::move(entry));
}

int Window::selection() const
{
    Guard guard(interfaceLock());
    return selection_;
}

void Window::select(int index)
{
    Guard guard(interfaceLock());
    // An index out of range clears the selection instead of keeping the old one: with three
    // entries, 2 is taken, while 3 and -5 both give -1.
    selection_ = index >= 0 && index < static_cast<int>(entries_.size()) ? index : -1;
}

std::pair<int, int> Window::range() const
{
    Guard guard(interfaceLock());
    return {low_, high_};
}

void Window::setRange(int low, int high)
{
    Guard guard(interfaceLock());
    low_ = low;
    high_ = high;
    // Keeps the position inside the new range: at 80, a range of 0 to 50 moves it to 50. The max
    // is there because std::clamp is undefined when its upper bound is below its lower one; a
    // range of 10 to 5 pins the position at 10.
    position_ = std::clamp(position_, low_, std::max(low_, high_));
}

int Window::position() const
{
    Guard guard(interfaceLock());
    return position_;
}

void Window::setPosition(int position)
{
    Guard guard(interfaceLock());
    position_ = std::clamp(position, low_, std::max(low_, high_));
}

WindowProcedure Window::setProcedure(WindowProcedure procedure)
{
    Guard guard(interfaceLock());
    // After the swap the parameter holds the previous procedure. It is empty when none was set, so
    // a subclassing procedure that passes messages on must then call defaultProcedure itself.
    std::swap(procedure_, procedure);
    return procedure;
}

intptr_t Window::send(const Message& message)
{
    Guard guard(interfaceLock());
    // A copy: the procedure may replace itself while it runs.
    WindowProcedure procedure = procedure_;
    return procedure ? procedure(*this, message) : defaultProcedure(*this, message);
}

void Window::invoke(const std::function<void()>& work)
{
    Guard guard(interfaceLock());
    work();
}

void Window::click()
{
    Guard guard(interfaceLock());
    // Only this window's own flags count; a disabled or hidden parent does not stop the click.
    if (!enabled_ || !visible_)
        return;
    // Toggled before the command is sent, so the parent's procedure already reads the new state.
    if (kind_ == ControlKind::CheckBox)
        checked_ = !checked_;
    bool commands = kind_ == ControlKind::Button || kind_ == ControlKind::CheckBox ||
                    kind_ == ControlKind::RadioButton || (kind_ == ControlKind::Text && notifies_);
    // Sent through the parent's send, so a procedure that replaced the parent's sees it. The lock
    // is still held meanwhile.
    if (commands && parent_)
        parent_->send({MessageKind::Command, id_, this, nullptr});
}

bool Window::closed() const
{
    Guard guard(interfaceLock());
    return closed_;
}

intptr_t defaultProcedure(Window& window, const Message& message)
{
    switch (message.kind) {
    case MessageKind::NcHitTest:
        return kHitClient;
    case MessageKind::Close:
        // Closing only marks and hides the window; it stays alive until its owner destroys it.
        window.closed_ = true;
        window.visible_ = false;
        return 0;
    default:
        return 0;
    }
}

bool isWindow(const Window* window)
{
    // The pointer is looked up, never followed, so one to a destroyed window may be asked about.
    Guard guard(interfaceLock());
    return window && liveWindows().count(window) != 0;
}

void setMessageBoxResponder(MessageBoxResponder answer)
{
    std::lock_guard<std::mutex> guard(responderLock);
    responder() = std::move(answer);
}

MessageBoxAnswer messageBox(const MessageBoxRequest& request)
{
    MessageBoxResponder answer;
    {
        // Copied out so that the responder runs without this lock: it may take long, or set
        // another responder itself.
        std::lock_guard<std::mutex> guard(responderLock);
        answer = responder();
    }
    if (answer)
        return answer(request);
    return request.buttons == MessageBoxButtons::YesNo ? MessageBoxAnswer::No : MessageBoxAnswer::Cancel;
}

} // namespace ZSetupWindows
