/*
 * Drives one Qt progress dialog for a job. The pointer goes null if the parent window deletes the
 * dialog, and calls then return failure instead of touching it. Showing it and setting progress
 * also process pending events, so a job busy on the interface thread still gets repaints and
 * clicks on the button.
 */
#include "ProgressDialogImpl.h"

#include <algorithm>
#include <cmath>

#include <QApplication>

namespace ZStudioHost {

namespace {

constexpr int kSteps = 1000;

} // namespace

ProgressDialogImpl::ProgressDialogImpl() : mDialog(new QProgressDialog(QApplication::activeWindow()))
{
    mDialog->setObjectName("progress");
    mDialog->setRange(0, kSteps);
    mDialog->setMinimumDuration(0);
    // With these left on, reaching 1000 would reset and hide the dialog while the job still holds
    // it.
    mDialog->setAutoReset(false);
    mDialog->setAutoClose(false);
    // Shown when the job asks for it, not after a delay of Qt's own.
    mDialog->reset();
    mDialog->hide();
}

ProgressDialogImpl::~ProgressDialogImpl()
{
    delete mDialog.data();
}

ZUtils::Result ProgressDialogImpl::setLabel(const char* text)
{
    if (!mDialog)
        return ZUtils::kFailure;
    mDialog->setLabelText(QString::fromUtf8(text ? text : ""));
    return ZUtils::kSuccess;
}

ZUtils::Result ProgressDialogImpl::setButtonText(const char* text)
{
    if (!mDialog)
        return ZUtils::kFailure;
    mDialog->setCancelButtonText(QString::fromUtf8(text ? text : ""));
    return ZUtils::kSuccess;
}

ZUtils::Result ProgressDialogImpl::show()
{
    if (!mDialog)
        return ZUtils::kFailure;
    mDialog->setValue(0);
    mDialog->show();
    QCoreApplication::processEvents();
    return ZUtils::kSuccess;
}

ZUtils::Result ProgressDialogImpl::setProgress(float percent)
{
    if (!mDialog)
        return ZUtils::kFailure;
    // A value that is no number counts as nothing done.
    const float clamped = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
    // Percent becomes tenths, rounded: 12.34 gives 123.4 and so step 123, and 100 gives 1000.
    mDialog->setValue(static_cast<int>(std::lround(clamped * kSteps / 100.0f)));
    QCoreApplication::processEvents();
    return ZUtils::kSuccess;
}

bool ProgressDialogImpl::wasCancelled()
{
    // A dialog that is gone counts as cancelled, so a polling job stops.
    return !mDialog || mDialog->wasCanceled();
}

} // namespace ZStudioHost
