// The "Preferences" dialog (Edit > Preferences...): one row per registered preference,
// in the order they were registered, with an editor of its kind (a check box for a
// bool, a spin box for a whole number, a number box for a float, a line for a text),
// each named by the preference's key; an object-valued one is shown by its own control
// (a choice of the objects it takes). The preferences a plug-in's PreferenceGroup holds
// are shown in a box of their own, titled "<name> / <section> / <title>" and named
// "<name>/<section>/<title>", after the others. A typed number or text counts when it is
// finished (Enter, or leaving the editor). An edit is the user's change: it goes through
// the preference manager and is stored at once; no undo step. The editors follow
// changes made elsewhere while the dialog is open.
#pragma once

#include <stdint.h>

#include <vector>

#include <QDialog>
#include <QString>

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostPreferences.h"
#include "zutils/Ptr.h"

class QFormLayout;
class QWidget;

namespace ZStudioHost {

class PreferencesDialog final : public QDialog {
    Q_OBJECT

public:
    PreferencesDialog(ZStudio::PreferenceRegistry* registry, QWidget* parent);
    ~PreferencesDialog() override;

private:
    class Follower;
    struct Row {
        ZUtils::Ptr<ZStudio::Value> preference;
        QWidget* editor;
    };

    // The groups the preference plug-ins offer, with the registered preferences they hold.
    struct Heading {
        QString title, tip, path;
        std::vector<ZUtils::Ptr<ZStudio::Value>> members;
    };
    static std::vector<Heading> groupHeadings(ZStudio::PreferenceRegistry* registry);
    void addRow(QFormLayout* form, ZStudio::Value* preference);
    QWidget* makeEditor(ZStudio::Value* preference, const QString& label);
    // Shows what the preference holds now, without sending an edit back.
    void showValue(const Row& row);
    void change(ZStudio::Value* preference, ZStudio::Variant* value);

    std::vector<Row> mRows;
    // The controls of the preferences of their own kind (objects); each deletes its widget.
    std::vector<ZUtils::Ptr<ZStudio::ControlHandler>> mHandlers;
    ZUtils::Ptr<Follower> mFollower;
};

} // namespace ZStudioHost
