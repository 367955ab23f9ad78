/*
 * Builds a dialog with editors for the registered preferences and keeps them in step with the
 * stored values. Construction first collects the plug-ins' groups, then puts ungrouped preferences
 * in the top form and the others in a box per group. A row pairs a preference with its editor and
 * subscribes the shared follower to it. An edit in a built-in editor goes through a new variant to
 * the preference manager; a value-changed message comes back through the follower, which sets the
 * editors with their signals blocked. The destructor ends the subscriptions.
 */
#include "PreferencesDialog.h"

#include <algorithm>
#include <limits>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "HostDescriptions.h"
#include "RegisteredClasses.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/PreferencePlugins.h"
#include "zsdescriptions/StudioServices.h"
#include "zutils/EnumWalk.h"
#include "zutils/Implement.h"
#include "zutils/Result.h"

namespace ZStudioHost {

// Shows a preference's new value when it changes while the dialog is open.
class PreferencesDialog::Follower final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    explicit Follower(PreferencesDialog* dialog) : mDialog(dialog) {}
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        // The sender is not looked up: every row is read again, so a preference that two groups
        // offer shows the same value in both rows.
        if (message && message->getType() == ZStudio::kValueChangedMessage && mDialog) {
            for (const Row& row : mDialog->mRows)
                mDialog->showValue(row);
        }
        return ZUtils::kSuccess;
    }

private:
    // Turns null by itself when the dialog is destroyed, so a follower that is still referenced
    // elsewhere does not reach a deleted dialog.
    QPointer<PreferencesDialog> mDialog;
};

namespace {

// The variant type that picks the editor. A value that cannot be read counts as empty, which leads
// makeEditor to its default case, the preference's own control handler.
uint32_t kindOf(ZStudio::Value* preference)
{
    ZUtils::Ptr<ZStudio::Variant> value;
    if (ZUtils::failed(preference->getValue(value.put())) || !value)
        return ZStudio::Variant::kEmpty;
    return value->getType();
}

// The registered preference a group's control stands for: the registered value itself,
// or the one registered under the id of the preference whose control it is.
ZUtils::Ptr<ZStudio::Value> registeredPreference(ZStudio::PreferenceRegistry* registry, ZStudio::Control* control)
{
    ZUtils::Ptr<ZStudio::Value> value;
    // Having the value interface is not enough: the object must be the very one the registry
    // holds, compared by pointer. Otherwise the control is tried by id below.
    if (ZUtils::succeeded(value.query(control)) && value) {
        for (uint32_t index = 0; index < registry->getPreferenceCount(); ++index) {
            ZUtils::Ptr<ZStudio::Value> registered;
            if (ZUtils::succeeded(registry->getPreference(index, registered.put())) && registered.get() == value.get())
                return value;
        }
    }
    ZUtils::Ptr<ZStudio::Preference> preference;
    ZUtils::UUID id{};
    ZUtils::Ptr<ZStudio::Value> registered;
    if (ZUtils::succeeded(preference.query(control)) && preference && ZUtils::succeeded(preference->getId(&id)) &&
        ZUtils::succeeded(registry->findPreference(id, registered.put())))
        return registered;
    return {};
}

// Besides returning the label, fills `key` with the description's name, which becomes the editor's
// object name. Without a description the label is empty and `key` stays as the caller set it.
QString labelOf(ZStudio::Value* preference, QString* key)
{
    ZUtils::Ptr<ZStudio::ControlDesc> description;
    if (ZUtils::failed(preference->getDesc(description.put())) || !description)
        return {};
    ZUtils::Ptr<ZStudio::Named> named;
    if (ZUtils::succeeded(named.query(description.get())))
        *key = QString::fromUtf8(named->getName());
    return QString::fromUtf8(description->getLabel());
}

} // namespace

PreferencesDialog::PreferencesDialog(ZStudio::PreferenceRegistry* registry, QWidget* parent)
    : QDialog(parent), mFollower(ZUtils::make<Follower>(this))
{
    setWindowTitle("Preferences");
    setObjectName("preferences");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // Collected before any row is made, because the loop below must know which preferences a group
    // already claims.
    const std::vector<Heading> headings = groupHeadings(registry);
    // A null registry counts as an empty one, so the dialog still opens, with only the notice and
    // the Close button.
    const uint32_t count = registry ? registry->getPreferenceCount() : 0;
    for (uint32_t index = 0; index < count; ++index) {
        ZUtils::Ptr<ZStudio::Value> preference;
        if (ZUtils::failed(registry->getPreference(index, preference.put())) || !preference)
            continue;
        // Comparing pointers works because groupHeadings stores the registered objects, not the
        // groups' controls.
        const bool grouped = std::any_of(headings.begin(), headings.end(), [&](const Heading& heading) {
            return std::any_of(
                heading.members.begin(), heading.members.end(),
                [&](const ZUtils::Ptr<ZStudio::Value>& member) { return member.get() == preference.get(); });
        });
        if (!grouped)
            addRow(form, preference.get());
    }
    for (const Heading& heading : headings) {
        auto* box = new QGroupBox(heading.title, this);
        box->setObjectName(heading.path);
        box->setToolTip(heading.tip);
        auto* boxForm = new QFormLayout(box);
        for (const ZUtils::Ptr<ZStudio::Value>& preference : heading.members)
            addRow(boxForm, preference.get());
        layout->addWidget(box);
    }
    // Tests the rows made, not the registry's count: the notice also appears when preferences
    // exist but none gave an editor.
    if (mRows.empty())
        form->addRow(new QLabel("No preferences are registered.", this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Asks each preference plug-in for its groups and resolves their controls to registered
// preferences. A plug-in that fails is passed over, and a control with no registered preference is
// left out of its group.
std::vector<PreferencesDialog::Heading> PreferencesDialog::groupHeadings(ZStudio::PreferenceRegistry* registry)
{
    std::vector<Heading> headings;
    if (!registry)
        return headings;
    for (auto& found : instancesOf<ZStudio::PreferencePlugin>()) {
        ZUtils::CUnknownCollector offered;
        if (!offered || ZUtils::failed(found.second->getPreferences(offered.get())))
            continue;
        offered->reset();
        ZUtils::forEachOffering<ZStudio::PreferenceGroup>(offered.get(), [&](ZStudio::PreferenceGroup* group) {
            Heading heading;
            QStringList names{QString::fromUtf8(group->getName()), QString::fromUtf8(group->getSection()),
                              QString::fromUtf8(group->getTitle())};
            // Empty parts go, so no stray separators remain: name "View", no section and title
            // "Grid" give the title "View / Grid" and the path "View/Grid".
            names.removeAll(QString());
            heading.title = names.join(" / ");
            heading.path = names.join('/');
            heading.tip = QString::fromUtf8(group->getTip());
            for (uint32_t index = 0; index < group->getControlCount(); ++index) {
                ZUtils::Ptr<ZStudio::Control> control;
                if (ZUtils::succeeded(group->getControl(index, control.put())) && control)
                    if (ZUtils::Ptr<ZStudio::Value> preference = registeredPreference(registry, control.get()))
                        heading.members.push_back(preference);
            }
            // A group left without members would show as an empty box.
            if (!heading.members.empty())
                headings.push_back(std::move(heading));
        });
    }
    return headings;
}

// A preference without an editor gets no row and no subscription.
void PreferencesDialog::addRow(QFormLayout* form, ZStudio::Value* preference)
{
    QString key;
    const QString label = labelOf(preference, &key);
    QWidget* editor = makeEditor(preference, label);
    if (!editor)
        return;
    editor->setObjectName(key);
    // A check box carries its label itself, so it takes the whole form row; a second label would
    // repeat it.
    if (qobject_cast<QCheckBox*>(editor))
        form->addRow(editor);
    else
        form->addRow(label, editor);
    mRows.push_back({ZUtils::Ptr<ZStudio::Value>(preference), editor});
    showValue(mRows.back());
    if (ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService())
        messages->subscribe(preference, mFollower.get());
}

// Runs while the rows and the follower still exist, undoing the one subscription addRow made for
// each row.
PreferencesDialog::~PreferencesDialog()
{
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    if (messages) {
        for (const Row& row : mRows)
            messages->unsubscribe(row.preference.get(), mFollower.get());
    }
}

QWidget* PreferencesDialog::makeEditor(ZStudio::Value* preference, const QString& label)
{
    // The lambdas below capture this pointer by value, so the preference stays referenced as long
    // as its editor's connection exists.
    ZUtils::Ptr<ZStudio::Value> held(preference);
    switch (kindOf(preference)) {
    case ZStudio::Variant::kBool: {
        auto* box = new QCheckBox(label, this);
        connect(box, &QCheckBox::toggled, this, [this, held](bool checked) {
            ZUtils::Ptr<ZStudio::Variant> value = ZStudio::newVariant();
            if (value && ZUtils::succeeded(value->setBool(checked)))
                change(held.get(), value.get());
        });
        return box;
    }
    case ZStudio::Variant::kInt:
    case ZStudio::Variant::kUInt: {
        const bool whole = kindOf(preference) == ZStudio::Variant::kUInt;
        auto* box = new QSpinBox(this);
        // A typed number is one change, made when it is finished (Enter, or leaving
        // the box), so the value shown back does not break into the typing.
        box->setKeyboardTracking(false);
        // Set before any value is shown, since a spin box clamps to its range, 0 to 99 by default.
        // The lower bound of 0 for unsigned values also keeps the cast below from meeting a
        // negative number.
        box->setRange(whole ? 0 : std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        connect(box, &QSpinBox::valueChanged, this, [this, held, whole](int number) {
            ZUtils::Ptr<ZStudio::Variant> value = ZStudio::newVariant();
            if (value &&
                ZUtils::succeeded(whole ? value->setUInt(static_cast<uint32_t>(number)) : value->setInt(number)))
                change(held.get(), value.get());
        });
        return box;
    }
    case ZStudio::Variant::kFloat: {
        auto* box = new QDoubleSpinBox(this);
        box->setKeyboardTracking(false);
        box->setRange(-1.0e9, 1.0e9);
        box->setDecimals(3);
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, held](double number) {
            ZUtils::Ptr<ZStudio::Variant> value = ZStudio::newVariant();
            if (value && ZUtils::succeeded(value->setFloat(static_cast<float>(number))))
                change(held.get(), value.get());
        });
        return box;
    }
    case ZStudio::Variant::kText: {
        auto* line = new QLineEdit(this);
        connect(line, &QLineEdit::editingFinished, this, [this, held, line] {
            ZUtils::Ptr<ZStudio::Variant> value = ZStudio::newVariant();
            if (value && ZUtils::succeeded(value->setText(line->text().toUtf8().constData())))
                change(held.get(), value.get());
        });
        return line;
    }
    default: {
        ZUtils::Ptr<ZStudio::ControlHandler> handler;
        if (ZUtils::failed(preference->createHandler(widgetParent(this).get(), handler.put())) || !handler)
            return nullptr;
        // Keeps the handler referenced after this method returns, as its widget stays in use in
        // the dialog. Nothing is connected here: such a widget does not report through change().
        mHandlers.push_back(handler);
        return static_cast<QWidget*>(handler->getWidget());
    }
    }
}

void PreferencesDialog::showValue(const Row& row)
{
    ZUtils::Ptr<ZStudio::Variant> value;
    if (ZUtils::failed(row.preference->getValue(value.put())) || !value)
        return;
    // Setting an editor would otherwise emit its change signal and write the value straight back.
    // That matters for rounding too: a stored 0.1236 shows as 0.124 with three decimals, yet stays
    // 0.1236 until the user edits it.
    const QSignalBlocker blocker(row.editor);
    bool flag = false;
    int32_t number = 0;
    uint32_t count = 0;
    float real = 0.0f;
    const char* text = nullptr;
    // The editor's type and a successful read must both match, else the next branch is tried. A
    // spin box tries the signed read first, then the unsigned one, capped at the largest int:
    // 3000000000 shows as 2147483647. A handler's widget of another type matches no branch and is
    // left alone.
    if (auto* box = qobject_cast<QCheckBox*>(row.editor); box && ZUtils::succeeded(value->getBool(&flag)))
        box->setChecked(flag);
    else if (auto* spin = qobject_cast<QSpinBox*>(row.editor); spin && ZUtils::succeeded(value->getInt(&number)))
        spin->setValue(number);
    else if (spin && ZUtils::succeeded(value->getUInt(&count)))
        spin->setValue(static_cast<int>(std::min<uint32_t>(count, std::numeric_limits<int>::max())));
    else if (auto* realBox = qobject_cast<QDoubleSpinBox*>(row.editor);
             realBox && ZUtils::succeeded(value->getFloat(&real)))
        realBox->setValue(real);
    else if (auto* line = qobject_cast<QLineEdit*>(row.editor); line && ZUtils::succeeded(value->getText(&text)))
        line->setText(QString::fromUtf8(text ? text : ""));
}

// The one way out for edits from the built-in editors. The dialog does not set the preference
// itself; without a manager nothing is changed.
void PreferencesDialog::change(ZStudio::Value* preference, ZStudio::Variant* value)
{
    ZUtils::Ptr<ZStudio::PreferenceManager> manager(ZStudio::kPreferenceManagerClass);
    if (manager)
        manager->changePreference(preference, value);
}

} // namespace ZStudioHost
