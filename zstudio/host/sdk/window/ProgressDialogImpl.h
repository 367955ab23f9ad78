// The host's progress dialog (a QProgressDialog over the active window, counting in
// tenths of a percent), made for each job of a plug-in and closed with its last
// reference.
#pragma once

#include <QPointer>
#include <QProgressDialog>

#include "zsdescriptions/HostServices.h"
#include "zutils/Implement.h"

namespace ZStudioHost {

class ProgressDialogImpl final : public ZUtils::Implement<ZStudio::ProgressDialog> {
public:
    ProgressDialogImpl();
    ~ProgressDialogImpl() override;

    ZUtils::Result setLabel(const char* text) override;
    ZUtils::Result setButtonText(const char* text) override;
    ZUtils::Result show() override;
    ZUtils::Result setProgress(float percent) override;
    bool wasCancelled() override;

private:
    QPointer<QProgressDialog> mDialog;
};

} // namespace ZStudioHost
