#include "KeyBindingServiceImpl.h"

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

// Runs the bindings of the keys that reach the window it filters.
class WindowKeys final : public QObject {
public:
    explicit WindowKeys(QWidget* window) : QObject(window), mWindow(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key the window's widgets left alone comes to the window itself.
        if (watched != mWindow || event->type() != QEvent::KeyPress)
            return false;
        KeyBindingServiceImpl* bindings = hostKeyBindings();
        return bindings && bindings->runKey(keyTextOf(*static_cast<QKeyEvent*>(event)));
    }

private:
    QWidget* mWindow;
};

} // namespace

std::string keyTextOf(const QKeyEvent& event)
{
    const int key = event.key();
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
        key == Qt::Key_AltGr || key == Qt::Key_unknown)
        return {};
    return QKeySequence(event.keyCombination()).toString(QKeySequence::PortableText).toStdString();
}

std::string shortcutOf(ZStudio::Command* command)
{
    const char* text = nullptr;
    if (ZUtils::Ptr<ZStudio::ImmediateCommand> push; command && ZUtils::succeeded(push.query(command)))
        text = push->getShortcut();
    else if (ZUtils::Ptr<ZStudio::ToggleCommand> toggle; command && ZUtils::succeeded(toggle.query(command)))
        text = toggle->getShortcut();
    if (!text || !*text)
        return {};
    // Written as a pressed key's text is, whichever way the plug-in spelled it.
    return QKeySequence::fromString(QString::fromUtf8(text), QKeySequence::PortableText)
        .toString(QKeySequence::PortableText)
        .toStdString();
}

ZUtils::Result KeyBindingImpl::setBinding(const ZUtils::UUID& bindingId, const char* commandKey, const char* key,
                                          int32_t option)
{
    if (!commandKey || !*commandKey || !key || !*key)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    mId = bindingId;
    mCommandKey = commandKey;
    mKey = key;
    mOption = option;
    return ZUtils::kSuccess;
}

bool KeyBindingImpl::matches(ZUtils::Unknown* event)
{
    ZUtils::Ptr<ZStudio::ViewportKey> key;
    ZUtils::Ptr<ZStudio::ViewportEvent> viewportEvent;
    return !mKey.empty() && event && ZUtils::succeeded(key.query(event)) &&
           ZUtils::succeeded(viewportEvent.query(event)) && key->getKeyText() && mKey == key->getKeyText();
}

KeyBindingServiceImpl::KeyBindingServiceImpl()
{
    ZUtils::Ptr<ZStudio::KeyBinding> removeSelection = ZUtils::make<KeyBindingImpl>();
    if (removeSelection && ZUtils::succeeded(removeSelection->setBinding(ZStudio::kRemoveSelectionBinding,
                                                                         kRemoveSelectionCommand, "Del", 0)))
        mBindings.push_back({removeSelection, true});
}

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
    for (auto& [classId, plugin] : instancesOf<ZStudio::InputPlugin>())
        if (mAsked.insert(classId).second)
            plugin->registerBindings(this);
    mAsking = false;
}

bool KeyBindingServiceImpl::runKey(const std::string& keyText)
{
    if (keyText.empty())
        return false;
    askPlugins();
    ZUtils::Ptr<ZStudio::KeyBinding> bound;
    for (Held& held : mBindings)
        if (held.inUse && keyText == held.binding->getKeyText()) {
            bound = held.binding;
            break;
        }
    ZUtils::Ptr<ZStudio::Command> command;
    for (auto& [classId, candidate] : instancesOf<ZStudio::Command>())
        if (bound ? std::string(candidate->getName() ? candidate->getName() : "") == bound->getCommandKey()
                  : shortcutOf(candidate.get()) == keyText) {
            command = candidate;
            break;
        }
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    if (!command || !executor)
        return false;
    // The key was the command's, whether it could be done or not.
    executor->execute(command.get(), selectionCommandContext().get());
    return true;
}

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

void KeyBindingServiceImpl::watchWindow(QWidget* window)
{
    if (window)
        window->installEventFilter(new WindowKeys(window));
}

KeyBindingServiceImpl* hostKeyBindings()
{
    ZUtils::Ptr<ZStudio::KeyBindingRegistry> service(ZStudio::kKeyBindingServiceClass);
    // Only the host registers the service's class: the instance is ours.
    return static_cast<KeyBindingServiceImpl*>(service.get());
}

} // namespace ZStudioHost
