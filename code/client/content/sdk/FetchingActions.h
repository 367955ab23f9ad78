// The load actions that fetch content files before they add what the files hold:
// attract shots (added to the attract data) and a documentary (added to the
// documentary manager). Once the updater has fetched the files, stage 2 opens them as
// databases and adds the named objects.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "UpdatingAction.h"

namespace HV {

// The failure codes of one fetching action.
struct FetchingCodes {
    ZUtils::Result processedWhileWaiting;
    ZUtils::Result lookUpFailed;
    ZUtils::Result updaterCancelled;
    ZUtils::Result unknownStage;
};

template <class Interface>
class FetchingAction : public UpdatingAction<Interface> {
public:
    ZUtils::Result addFile(const char* name) override;

protected:
    explicit FetchingAction(const FetchingCodes& codes)
        : UpdatingAction<Interface>(codes.updaterCancelled, codes.unknownStage), mCodes(codes)
    {}

    // A log line for one file given to the updater, which logs every file it gets: an
    // action says more only where it has more to say (the documentary it is for).
    virtual void logFile(const std::string&) {}
    // Adds the objects the files hold; 0, or the failure (after which the stage is
    // failed).
    virtual ZUtils::Result addContent() = 0;

private:
    ZUtils::Result start() override;
    ZUtils::Result waiting() override;
    ZUtils::Result fetched() override;
    ZUtils::Result openFiles();

    FetchingCodes mCodes;
    std::vector<std::string> mFiles;
};

class GetAttractShotsActionImpl : public FetchingAction<GetAttractShotsAction> {
public:
    GetAttractShotsActionImpl();
    ZUtils::Result addShot(const char* name) override;
    ZUtils::Result createUnloadAction(UnloadAction** out) override;

private:
    void logCancel() override;
    ZUtils::Result addContent() override;
    void undo() override;

    std::vector<std::string> mShots;
};

class GetDocumentaryActionImpl : public FetchingAction<GetDocumentaryAction> {
public:
    GetDocumentaryActionImpl();
    ZUtils::Result setDocumentary(const char* name) override;
    ZUtils::Result createUnloadAction(UnloadAction** out) override;

private:
    void logFile(const std::string& file) override;
    void logCancel() override;
    ZUtils::Result addContent() override;
    void undo() override;

    std::string mDocumentary;
};

} // namespace HV
