// The handler of a page control shown as an open property group box: the box has the
// page description's label as its title and the control's help bound to it while the
// handler lives. The rows a handler adds keep their labels here, which take the width
// the page lines the labels up to.
//
//     class StateBlockControlHandlerImpl final : public PropsBoxHandler { ... };
#pragma once

#include <stdint.h>

#include <vector>

#include <QLabel>
#include <QPointer>

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsframework/GroupBox.h"

namespace ZStudio {

class PropsBoxHandler : public ControlGroupHandlerBase {
public:
    // The box, null once Qt destroyed it.
    void* getWidget() override { return mBox.data(); }
    // The rows' labels take the width, then the children.
    ZUtils::Result setLabelWidth(int32_t width) override;

protected:
    // Takes the box (named `name`), opens it and binds the help at `helpPath` to it.
    PropsBoxHandler(Control* control, PropsGroupBox* box, const char* name, const char* helpPath);
    // Unbinds the help and deletes the box.
    ~PropsBoxHandler() override;

    QPointer<PropsGroupBox> mBox;
    std::vector<QPointer<QLabel>> mLabels;
};

} // namespace ZStudio
