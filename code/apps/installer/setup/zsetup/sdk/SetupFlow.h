// The installer's script, played for a person: the plug-ins loaded, the system check
// and its requirement report, the folder to install in, the install page with the
// brand slideshow, the options panel and the requirement-failure page, the download of
// the content with its progress, and the end: the installed folder or a page that
// tells why there is none.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "InstallerView.h"
#include "PluginLibrary.h"
#include "SetupSettings.h"
#include "TerminationWatch.h"

namespace ZSetupApp {

struct SetupOptions {
    std::string settingsPath;
    std::string pluginsFolder;  // syschecker.so and hvinstui.so
    std::string programsFolder; // the programs the settings name
    std::string target;         // "" : the XDG data folder's product folder
};

enum class SetupStage { Check, Folder, Install, Done, Failed };

class SetupFlow : public QObject {
public:
    explicit SetupFlow(SetupOptions options);
    ~SetupFlow() override;

    // Loads the plug-ins and the settings and checks the pictures; false with the
    // reason in error().
    bool prepare();
    const std::string& error() const { return error_; }
    // Shows the first page.
    void start();

    SetupStage stage() const { return stage_; }
    InstallerView* view() const { return view_.get(); }
    Window& mainWindow() const { return *main_; }
    Window* page() const;
    const std::string& target() const { return target_; }
    // The exit status: 0 installed, 1 failed, 2 stopped by the person.
    int exitStatus() const { return exitStatus_; }

private:
    void showPage(int templateId);
    void showCheckPage();
    void showFolderPage();
    void showInstallPage();
    void pollRequirementAnswer();
    void startDownload();
    void downloadFinished(const std::string& status);
    void installFinished(bool installed, const std::string& reason);
    // What the last page says of a download that ended with the status.
    std::string downloadFailure(const std::string& status) const;
    void terminate();
    void showInstalled(const std::string& text);
    // The options chosen on the install page, applied when the person finishes.
    void applyOptions();
    void finish(bool installed, const std::string& text);
    void hostCommand(int command);
    void edit(Window& control);
    void tick();
    std::string requirementFailures();

    SetupOptions options_;
    SetupSettings settings_;
    std::string error_;
    PluginLibrary syschecker_;
    PluginLibrary hvinstui_;
    std::unique_ptr<Window> main_;
    std::unique_ptr<InstallerView> view_;
    SetupStage stage_ = SetupStage::Check;
    std::string target_;
    std::string report_;
    std::string partial_;
    int exitStatus_ = 1;
    QTimer clock_;
    QElapsedTimer elapsed_;
    QTimer answerPoll_;
    std::thread download_;
    std::atomic<bool> downloading_{false};
    // The install's copy and unpacking, off the GUI thread; `stopping_` ends it early.
    std::thread install_;
    std::atomic<bool> stopping_{false};
    std::unique_ptr<TerminationWatch> termination_;
};

} // namespace ZSetupApp
