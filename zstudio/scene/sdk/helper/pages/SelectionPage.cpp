/*
 * Builds the group of rows for one edited object and the Qt row that picks one of its parts. There
 * are two routes to a page: buildSelectionPage fills a fresh EntryGroup itself, while
 * buildWithEntryControls lets a ValueGroupTable build the rows and appends controls from its
 * callback. addStateControl hangs a shared state on each control it makes, where pageStateOf later
 * finds it.
 */
#include "SelectionPage.h"

#include <QHBoxLayout>

#include "EntryGroup.h"

namespace ZStudio {

namespace {

// The side of a selector row's buttons, in pixels.
constexpr int kButtonSide = 22;

} // namespace

ZUtils::Result buildSelectionPage(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page,
                                  GroupDesc* description, const SelectionPageFill& fill)
{
    EntryGroup target(id, object, page, description);
    if (!target)
        return target.status();
    // The rows go in before the group is handed to the page, so the page receives a filled group.
    fill(target.entry(), target.group());
    return target.addToPage();
}

void addStateControl(ControlGroup* group, ControlDesc* description, Entry* entry, ZUtils::Unknown* state)
{
    ZUtils::Ptr<EntryControl> control;
    if (ZUtils::failed(control.create(kEntryControlClass)) || !control)
        return;
    // Description, entry and context are set before the group sees the control, since a row looks
    // up its page state through that context.
    control->setDesc(description);
    control->setEntry(entry);
    control->setContext(state);
    group->addControl(control.get());
}

ZUtils::Result buildWithEntryControls(const ValueGroupTable& table, const ZUtils::UUID& id, ZUtils::Unknown* object,
                                      ZUtils::Unknown* page, const EntryControlsMaker& addControls)
{
    return table.build(id, object, page,
                       [object, &addControls](InterfaceControlGroup* group, const std::vector<ZUtils::Ptr<Value>>&) {
                           // An object that answers no Entry still gets its table rows; just the
                           // extra controls are left out.
                           ZUtils::Ptr<Entry> entry;
                           if (ZUtils::succeeded(entry.query(object)))
                               addControls(group, entry.get());
                       });
}

ZUtils::Result buildWithControl(const ValueGroupTable& table, const ZUtils::UUID& id, ZUtils::Unknown* object,
                                ZUtils::Unknown* page, ControlDesc* control)
{
    return buildWithEntryControls(table, id, object, page, [control](InterfaceControlGroup* group, Entry* entry) {
        addStateControl(group, control, entry, nullptr);
    });
}

SelectorRow makeSelectorRow(QWidget* parent, const char* rowName,
                            std::initializer_list<std::pair<const char*, const char*>> buttons, const char* comboName)
{
    SelectorRow made;
    // Qt parentage owns the widgets: deleting the row also deletes its buttons and combo box, so
    // the pointers in SelectorRow must not be used after that.
    made.row = new QWidget(parent);
    made.row->setObjectName(rowName);
    auto* layout = new QHBoxLayout(made.row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [text, name] : buttons) {
        auto* button = new QPushButton(text, made.row);
        button->setObjectName(name);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setMaximumSize(kButtonSide, kButtonSide);
        layout->addWidget(button);
        made.buttons.push_back(button);
    }
    made.combo = new QComboBox(made.row);
    made.combo->setObjectName(comboName);
    made.combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(made.combo, 1);
    return made;
}

void fillLevelChoice(QComboBox* combo, uint32_t levels, uint32_t selected)
{
    combo->clear();
    if (levels == 0) {
        combo->addItem("no levels");
        return;
    }
    for (uint32_t i = 0; i < levels; ++i)
        combo->addItem(QStringLiteral("level %1 out of %2").arg(i).arg(levels));
    // Item index equals level number, counted from 0: with 2 levels the last item is "level 1 out
    // of 2". A selected value of 2 would match no item and leave the box without a current one.
    combo->setCurrentIndex(static_cast<int>(selected));
}

} // namespace ZStudio
