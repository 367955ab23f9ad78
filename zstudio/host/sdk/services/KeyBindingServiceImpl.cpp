/*
 * Turns key presses into commands, including pairs such as "Ctrl+T, G". WindowKeys catches the key
 * events, keyTextOf writes them as text, and runKey finds the command by binding or shortcut and
 * gives it to the CommandExecutor service. Between the two presses of a pair the first waits in
 * mFirstPress, which the service's methods and the event filter both depend on. Key texts are
 * compared in Qt's portable form, so shortcuts and bindings pass through normalKey before a
 * lookup. Plug-ins are asked for their bindings before a lookup relies on them.
 */
#include "KeyBindingServiceImpl.h"

#include <utility>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QObject>
#include <QWidget>

#include "HostServicesImpl.h"
#include "RegisteredClasses.h"
#include "zmessage/Message.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViews.h"
#include "zsdescriptions/StudioServices.h"

namespace ZStudioHost {

namespace {

// Runs the bindings of the keys that reach the window it filters. The second press of
// a pair goes to the bindings before any widget of the window sees it (a tree would
// take a letter for its search), so it watches the application's events.
class WindowKeys final : public QObject {
public:
    // The window is the filter's parent, so the filter is deleted with it and mWindow does not
    // outlive its widget.
    explicit WindowKeys(QWidget* window) : QObject(window), mWindow(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool press = event->type() == QEvent::KeyPress;
        // A filter on the application sees events for objects of many kinds; the casts below need
        // a key event and a widget.
        if ((!press && event->type() != QEvent::ShortcutOverride) || !watched->isWidgetType())
            return false;
        KeyBindingServiceImpl* bindings = hostKeyBindings();
        if (!bindings)
            return false;
        const std::string key = keyTextOf(*static_cast<QKeyEvent*>(event));
        const bool secondPress = bindings->hasFirstPress() && static_cast<QWidget*>(watched)->window() == mWindow;
        // Qt sends ShortcutOverride before it tries shortcuts, and accepting it makes the key
        // arrive as a normal KeyPress. With "Ctrl+T" waiting, "G" is accepted here and run by the
        // KeyPress that follows. A modifier pressed alone has an empty text and leaves the pair
        // waiting.
        if (!press) {
            // A menu's shortcut would take the press first: a press that completes the
            // pair overrides it; any other ends the pair, and the shortcut runs.
            if (!secondPress || key.empty())
                return false;
            if (!bindings->completesPair(key)) {
                bindings->dropFirstPress();
                return false;
            }
            event->accept();
            return true;
        }
        // A key the window's widgets left alone comes to the window itself.
        if (watched != mWindow && !secondPress)
            return false;
        // True stops the event here, so no widget gets a key that ran a command or began a pair.
        return bindings->runKey(key);
    }

private:
    QWidget* mWindow;
};

} // namespace

// Modifiers alone and unknown keys give an empty text, which runKey ignores. Holding Ctrl and
// pressing T thus gives nothing for Ctrl and then "Ctrl+T".
std::string keyTextOf(const QKeyEvent& event)
{
    const int key = event.key();
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
        key == Qt::Key_AltGr || key == Qt::Key_unknown)
        return {};
    return QKeySequence(event.keyCombination()).toString(QKeySequence::PortableText).toStdString();
}

std::string normalKey(const char* text)
{
    if (!text || !*text)
        return {};
    // Written as pressed keys' texts are, whichever way it was spelled ("Ctrl+T,G" as
    // "Ctrl+T, G").
    return QKeySequence::fromString(QString::fromUtf8(text), QKeySequence::PortableText)
        .toString(QKeySequence::PortableText)
        .toStdString();
}

// Only immediate and toggle commands are asked for a shortcut. For other kinds, and for a null
// command, text stays null and the result is empty.
std::string shortcutOf(ZStudio::Command* command)
{
    const char* text = nullptr;
    if (ZUtils::Ptr<ZStudio::ImmediateCommand> push; command && ZUtils::succeeded(push.query(command)))
        text = push->getShortcut();
    else if (ZUtils::Ptr<ZStudio::ToggleCommand> toggle; command && ZUtils::succeeded(toggle.query(command)))
        text = toggle->getShortcut();
    return normalKey(text);
}

ZUtils::Result KeyBindingImpl::setBinding(const ZUtils::UUID& bindingId, const char* commandKey, const char* key,
                                          int32_t option)
{
    // Checked before any field is written, so a refused call leaves the binding as it was.
    if (!commandKey || !*commandKey || !key || !*key)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    mId = bindingId;
    mCommandKey = commandKey;
    mKey = key;
    mOption = option;
    return ZUtils::kSuccess;
}

// The event must answer both as a ViewportKey and as a ViewportEvent. A binding not yet set has an
// empty key and matches nothing.
bool KeyBindingImpl::matches(ZUtils::Unknown* event)
{
    ZUtils::Ptr<ZStudio::ViewportKey> key;
    ZUtils::Ptr<ZStudio::ViewportEvent> viewportEvent;
    return !mKey.empty() && event && ZUtils::succeeded(key.query(event)) &&
           ZUtils::succeeded(viewportEvent.query(event)) && key->getKeyText() && mKey == key->getKeyText();
}

// The host's own "Del" binding is there from the start, so a plug-in that adds one with the same
// id replaces it.
KeyBindingServiceImpl::KeyBindingServiceImpl()
{
    ZUtils::Ptr<ZStudio::KeyBinding> removeSelection = ZUtils::make<KeyBindingImpl>();
    if (removeSelection && ZUtils::succeeded(removeSelection->setBinding(ZStudio::kRemoveSelectionBinding,
                                                                         kRemoveSelectionCommand, "Del", 0)))
        mBindings.push_back({removeSelection, true});
}

// A known id is replaced in place and keeps its position, which matters because lookups take the
// first match. Only flag 1 puts a binding in use; with another value getBinding still finds it,
// but keys do not reach it.
ZUtils::Result KeyBindingServiceImpl::addBinding(int32_t flag, ZStudio::KeyBinding* binding)
{
    if (!binding)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    const ZUtils::UUID id = binding->getBindingId();
    for (Held& held : mBindings)
        if (held.binding->getBindingId() == id) {
            held = {binding, flag == 1};
            return ZUtils::kSuccess;
        }
    mBindings.push_back({binding, flag == 1});
    return ZUtils::kSuccess;
}

ZUtils::Result KeyBindingServiceImpl::getBinding(const ZUtils::UUID& bindingId, ZStudio::KeyBinding** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    askPlugins();
    for (Held& held : mBindings)
        if (held.binding->getBindingId() == bindingId) {
            *out = ZUtils::Ptr<ZStudio::KeyBinding>(held.binding).detach();
            return ZUtils::kSuccess;
        }
    return ZUtils::kFailure;
}

void KeyBindingServiceImpl::askPlugins()
{
    // A plug-in's registration makes host bindings, which may look bindings up.
    if (mAsking)
        return;
    mAsking = true;
    // Each plug-in class registers once, as insert() reports true only for a new id. Repeating the
    // loop on later lookups still picks up classes that were not among the instances before.
    for (auto& [classId, plugin] : instancesOf<ZStudio::InputPlugin>())
        if (mAsked.insert(classId).second)
            plugin->registerBindings(this);
    mAsking = false;
}

// A binding in use wins over shortcuts: once one holds the key, only a command with the name it
// gives can be returned. The text must not be empty, or it would equal the empty shortcut of a
// command that has none.
ZUtils::Ptr<ZStudio::Command> KeyBindingServiceImpl::commandOfKey(const std::string& keyText)
{
    ZUtils::Ptr<ZStudio::KeyBinding> bound;
    for (Held& held : mBindings)
        if (held.inUse && keyText == normalKey(held.binding->getKeyText())) {
            bound = held.binding;
            break;
        }
    for (auto& [classId, candidate] : instancesOf<ZStudio::Command>())
        if (bound ? std::string(candidate->getName() ? candidate->getName() : "") == bound->getCommandKey()
                  : shortcutOf(candidate.get()) == keyText)
            return candidate;
    return {};
}

bool KeyBindingServiceImpl::startsPair(const std::string& keyText)
{
    // The ", " is how Qt's portable text joins the presses of a sequence. For "Ctrl+T" the start
    // is "Ctrl+T, ", which "Ctrl+T, G" begins with but "Ctrl+T" and "Ctrl+Tab" do not.
    const std::string start = keyText + ", ";
    const auto begins = [&start](const std::string& key) { return key.compare(0, start.size(), start) == 0; };
    for (Held& held : mBindings)
        if (held.inUse && begins(normalKey(held.binding->getKeyText())))
            return true;
    for (auto& [classId, candidate] : instancesOf<ZStudio::Command>())
        if (begins(shortcutOf(candidate.get())))
            return true;
    return false;
}

// Only looks and leaves the first press waiting, since runKey needs it for the KeyPress that comes
// next.
bool KeyBindingServiceImpl::completesPair(const std::string& keyText)
{
    askPlugins();
    return hasFirstPress() && commandOfKey(mFirstPress + ", " + keyText);
}

void KeyBindingServiceImpl::dropFirstPress()
{
    mFirstPress.clear();
}

// Returns true when the key is used up. With only "Ctrl+T, G" bound, "Ctrl+T" is stored and
// returns true, and "G" then runs the command.
bool KeyBindingServiceImpl::runKey(const std::string& keyText)
{
    if (keyText.empty())
        return false;
    askPlugins();
    // Taken and cleared in one step, so a pair that fails does not stay pending. After "Ctrl+T",
    // an "X" that completes nothing is tried as a key of its own.
    const std::string first = std::exchange(mFirstPress, std::string());
    ZUtils::Ptr<ZStudio::Command> command = first.empty() ? nullptr : commandOfKey(first + ", " + keyText);
    if (!command)
        command = commandOfKey(keyText);
    // A pair starts only if the key has no command itself, so a command on "Ctrl+T" alone keeps
    // "Ctrl+T, G" from being reached.
    if (!command && startsPair(keyText)) {
        mFirstPress = keyText;
        return true;
    }
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    if (!command || !executor)
        return false;
    // A command that tells what it acts on leaves a key alone where it does not apply
    // (the diagram's "Esc" with no diagram in the context).
    const ZUtils::Ptr<ZMessage::Message> context = selectionCommandContext();
    if (ZUtils::Ptr<ZStudio::ObjectCommand> bound;
        ZUtils::succeeded(bound.query(command.get())) && !bound->appliesTo(context.get()))
        return false;
    // The key was the command's, whether it could be done or not.
    executor->execute(command.get(), context.get());
    return true;
}

// The command's own shortcut comes first, in normal form; else the first binding in use that names
// the command gives its key as it was spelled.
std::string KeyBindingServiceImpl::keyOf(ZStudio::Command* command)
{
    if (!command)
        return {};
    if (std::string own = shortcutOf(command); !own.empty())
        return own;
    askPlugins();
    const char* name = command->getName();
    for (Held& held : mBindings)
        if (held.inUse && name && std::string(name) == held.binding->getCommandKey())
            return held.binding->getKeyText();
    return {};
}

// Call it once for a window: a second filter would handle again the presses the first one let
// through.
void KeyBindingServiceImpl::watchWindow(QWidget* window)
{
    if (window && qApp)
        qApp->installEventFilter(new WindowKeys(window));
}

// The pointer carries no reference, since the local Ptr gives its own up on return. It is null
// when there is no service, which the event filter checks for.
KeyBindingServiceImpl* hostKeyBindings()
{
    ZUtils::Ptr<ZStudio::KeyBindingRegistry> service(ZStudio::kKeyBindingServiceClass);
    // Only the host registers the service's class: the instance is ours.
    return static_cast<KeyBindingServiceImpl*>(service.get());
}

} // namespace ZStudioHost
