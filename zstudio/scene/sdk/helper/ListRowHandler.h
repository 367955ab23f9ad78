// The handler of an editor's own list row (makeListRow, PageLists.h): a list of names
// above the host's widget of the object choice "add" and the row's buttons. The
// choice shows no object; choosing one hands it to add(). The row's widgets go with
// the handler.
//
//     class NodeListHandler final : public ListRowHandler<ZScene::Node> {
//         ZUtils::Result add(ZScene::Node* node) override { ... }
//     };
#pragma once

#include <QHBoxLayout>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

#include "PageLists.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsframework/HeldValues.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

template <class I, class... Extra>
class ListRowHandler : public ControlHandlerBase<ZUtils::Implement<ControlHandler, Extra...>> {
public:
    ~ListRowHandler() override
    {
        mAddHandler.reset();
        delete mBox.data();
    }

    void* getWidget() override { return mBox.data(); }

protected:
    // The row `rowName` in the parent's widget, its list named `listName`, its choice
    // described by `addTexts` (of objects with the interface I).
    ListRowHandler(ZUtils::Unknown* parent, Control* control, const char* rowName, const char* listName,
                   const ValueTexts& addTexts)
        : ControlHandlerBase<ZUtils::Implement<ControlHandler, Extra...>>(control)
    {
        mAddDesc = makeObjectValueDesc(addTexts, I::kIID, 1, true, true);
        mAdd = ZUtils::make<AdaptPtrValueImpl<I, ListRowHandler>>(nullptr, &noChoice, &choose, this, mAddDesc.get());
        ListRowWidgets made = makeListRow(parentWidgetOf(parent), rowName, listName, mAdd.get());
        mBox = made.box;
        mList = made.list;
        mButtons = made.buttons;
        mAddHandler = made.addHandler;
        this->installPopupHelp(mList);
    }

    // A button with the text, named `name`, after the row's others; a click runs
    // `clicked`.
    template <class F>
    void addButton(const char* text, const char* name, F clicked)
    {
        auto* button = new QPushButton(text, mBox);
        button->setObjectName(name);
        mButtons->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, mBox, clicked);
    }

    // The place of the list's current item; -1 without one.
    int currentRow() const { return mList->currentItem() ? mList->indexOfTopLevelItem(mList->currentItem()) : -1; }

    // Adds the object chosen in the "add" choice (never null).
    virtual ZUtils::Result add(I* chosen) = 0;

    QPointer<QWidget> mBox;
    QTreeWidget* mList = nullptr;

private:
    static ZUtils::Result noChoice(ListRowHandler*, I** out)
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    static ZUtils::Result choose(ListRowHandler* row, I* chosen)
    {
        return chosen ? row->add(chosen) : ZUtils::kSuccess;
    }

    QHBoxLayout* mButtons = nullptr;
    ZUtils::Ptr<ControlDesc> mAddDesc;
    ZUtils::Ptr<Value> mAdd;
    ZUtils::Ptr<ControlHandler> mAddHandler;
};

} // namespace ZStudio
