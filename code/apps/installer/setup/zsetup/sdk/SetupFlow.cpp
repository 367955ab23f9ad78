// The installer's script for a person, page by page.
//
// What is where: the report summary and the person's message boxes (with the
// authentication dialog); loading the plug-ins and the settings; the main window and
// its buttons; the check, folder and install pages; the requirement failures; the
// download and what its failures say; the install off the GUI thread, its end and the
// options applied at Finish; the stop by signal; the last page; the buttons' commands
// and the edits.
#include "SetupFlow.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QThread>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ContentInstall.h"
#include "DialogTemplates.h"
#include "XScreenSaverFile.h"
#include "zregistry/Registry.h"
#include "zsetupwindows/Picture.h"
#include "zsetupwindows/Timers.h"

namespace fs = std::filesystem;

namespace ZSetupApp {
namespace {

using ZSetupWindows::Message;
using ZSetupWindows::MessageKind;

// The controls the script addresses.
constexpr int kNextButton = 1;
constexpr int kCancelButton = 2;
constexpr int kInstallButton = 2202;
constexpr int kPageText = 1006;
constexpr int kReportText = 1000;
constexpr int kFolderEdit = 1019;
constexpr int kBrowseButton = 1001;
constexpr int kPageArea = 1018;
constexpr int kDetailsButton = 1027;
constexpr int kProgressBar = 2122;
constexpr uint32_t kDesktopShortcutBit = 1;
constexpr uint32_t kScreensaverBit = 2;
constexpr uint32_t kDefaultScreensaverBit = 4;
constexpr uint32_t kStartWhenCompleteBit = 8;
constexpr uint32_t kSecondContentBit = 16;
constexpr uint32_t kOnlyQExitsBit = 32;
// The user's registry key whose "Screensaver" value names the program the screen-saver
// launcher starts, "ScreensaverContent" the database it shows and
// "ScreensaverOnlyExitOnQ" whether only Q ends it.
constexpr const char* kChannelKey = "Software\\Halvoran2\\Channel";
// The screen saver's content by the entry chosen: the world, or the demo planet.
constexpr const char* kFirstContent = "world";
constexpr const char* kSecondContent = "halvoran";

// The text quoted for the shell that xscreensaver runs its programs with.
std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string readText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What a person reads of the requirement report: the first value of each kind the
// requirements are judged on, found by its name inside the named element around it.
std::string reportSummary(const std::string& report)
{
    struct Shown {
        const char* container;
        const char* value;
        const char* label;
        const char* unit;
    };
    const Shown shown[] = {{"Processors", "Name", "Processor", ""},
                           {"Processors", "MaxClockSpeed", "Processor clock", " MHz"},
                           {"Computer", "Memory", "Memory", " MB"},
                           {"GraphicsCards", "Name", "Graphics", ""},
                           {"FixedDrives", "FreeSpaceMB", "Free disk space", " MB"},
                           {"Monitors", "Width", "Display width", " pixels"},
                           {"Monitors", "Height", "Display height", " pixels"},
                           {"OperatingSystem", "Name", "System", ""}};
    std::vector<std::string> found(std::size(shown));
    std::vector<std::string> containers; // the named element around each open one
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        size_t open = line.find('<');
        if (open == std::string::npos || line.compare(open, 2, "<?") == 0)
            continue;
        if (line.compare(open, 2, "</") == 0) {
            if (!containers.empty())
                containers.pop_back();
            continue;
        }
        size_t name = line.find("name=\"", open);
        size_t nameEnd = name == std::string::npos ? name : line.find('"', name + 6);
        std::string key = name == std::string::npos ? std::string() : line.substr(name + 6, nameEnd - name - 6);
        size_t close = line.find("</", open);
        if (close == std::string::npos) {
            containers.push_back(key.empty() && !containers.empty() ? containers.back() : key);
            continue;
        }
        size_t valueStart = line.find('>', open) + 1;
        std::string value = line.substr(valueStart, close - valueStart);
        for (size_t i = 0; i < std::size(shown); ++i)
            if (found[i].empty() && !containers.empty() && containers.back() == shown[i].container &&
                key == shown[i].value) {
                if (std::string(shown[i].label) == "Memory" && value != "unknown")
                    value = std::to_string(std::strtoull(value.c_str(), nullptr, 10) >> 20);
                found[i] = std::string(shown[i].label) + ": " + value + (value == "unknown" ? "" : shown[i].unit);
            }
    }
    std::string summary;
    for (const std::string& text : found)
        if (!text.empty())
            summary += text + "\n";
    return summary;
}

std::u16string widen(const std::string& text)
{
    return QString::fromStdString(text).toStdU16String();
}

std::string narrow(const char16_t* text)
{
    return text ? QString::fromStdU16String(text).toStdString() : std::string();
}

ZSetupWindows::MessageBoxAnswer askPerson(const ZSetupWindows::MessageBoxRequest& request)
{
    using Answer = ZSetupWindows::MessageBoxAnswer;
    Answer answer = request.buttons == ZSetupWindows::MessageBoxButtons::YesNo ? Answer::No : Answer::Cancel;
    auto ask = [&] {
        if (request.buttons == ZSetupWindows::MessageBoxButtons::OkCancel && request.user && request.password) {
            // The authentication dialog: a user name and a password.
            QDialog dialog;
            dialog.setWindowTitle(QString::fromStdString(request.caption));
            QFormLayout form(&dialog);
            form.addRow(new QLabel(QString::fromStdString(request.text)));
            auto* user = new QLineEdit;
            auto* password = new QLineEdit;
            password->setEchoMode(QLineEdit::Password);
            form.addRow("&User name:", user);
            form.addRow("&Password:", password);
            auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            form.addRow(buttons);
            QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
            QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
            if (dialog.exec() == QDialog::Accepted) {
                *request.user = user->text().toStdString();
                *request.password = password->text().toStdString();
                answer = Answer::Ok;
            }
            return;
        }
        bool yesNo = request.buttons == ZSetupWindows::MessageBoxButtons::YesNo;
        QMessageBox box(request.warning ? QMessageBox::Warning : QMessageBox::Question,
                        QString::fromStdString(request.caption), QString::fromStdString(request.text),
                        yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Retry | QMessageBox::Cancel);
        int chosen = box.exec();
        answer = chosen == QMessageBox::Yes     ? Answer::Yes
                 : chosen == QMessageBox::Retry ? Answer::Retry
                 : yesNo                        ? Answer::No
                                                : Answer::Cancel;
    };
    if (QThread::currentThread() == qApp->thread())
        ask();
    else
        QMetaObject::invokeMethod(qApp, ask, Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace

SetupFlow::SetupFlow(SetupOptions options) : options_(std::move(options)) {}

SetupFlow::~SetupFlow()
{
    if (install_.joinable()) {
        stopping_ = true;
        install_.join();
    }
    if (download_.joinable()) {
        // Closing the main window clears the download's running flag: it stops.
        main_->send({MessageKind::Close});
        download_.join();
    }
    clock_.stop();
    if (hvinstui_.isOpen())
        hvinstui_.call("unload", {}, main_.get());
    ZSetupWindows::setMessageBoxResponder(nullptr);
    view_.reset();
    main_.reset();
}

Window* SetupFlow::page() const
{
    return main_ ? main_->firstChildOfClass(HvInstUi::kDialogClass) : nullptr;
}

bool SetupFlow::prepare()
{
    std::optional<SetupSettings> settings = readSetupSettings(options_.settingsPath, error_);
    if (!settings)
        return false;
    settings_ = *settings;
    for (auto [library, name] : {std::pair{&syschecker_, "syschecker.so"}, std::pair{&hvinstui_, "hvinstui.so"}}) {
        std::string path = (fs::path(options_.pluginsFolder) / name).string();
        if (!fs::exists(path)) {
            error_ = "The installer plug-in " + path + " is missing.";
            return false;
        }
        if (!library->open(path)) {
            error_ = "The installer plug-in " + path + " cannot be loaded: " + library->error();
            return false;
        }
    }
    std::vector<std::string> pictures = {settings_.background, settings_.pageBackground};
    for (const auto& [picture, text] : settings_.brands)
        pictures.push_back(picture);
    for (const std::string& picture : pictures)
        if (!picture.empty() && !ZSetupWindows::loadPicture(picture)) {
            error_ = "The picture " + picture + " is damaged or of no kind the installer reads.";
            return false;
        }
    for (const std::string& program : programFiles(options_.programsFolder, settings_.programs))
        if (!fs::is_regular_file(program)) {
            error_ = "The program " + program + " is missing.";
            return false;
        }
    target_ = options_.target.empty()
                  ? xdgDataHome() + "/" + QString::fromStdString(settings_.name).toLower().toStdString()
                  : fs::absolute(options_.target).lexically_normal().string();
    partial_ = xdgCacheHome() + "/zsetup/" + settings_.contentSha256 + ".part";
    removeStaleStaging(target_);
    return true;
}

void SetupFlow::start()
{
    main_ = HvInstUi::createDialog(105);
    // The installer's own procedure of its main window, under the plug-in's skin.
    main_->setProcedure([this](Window& window, const Message& message) -> intptr_t {
        if (message.kind == MessageKind::Command)
            QMetaObject::invokeMethod(
                this, [this, command = message.command] { hostCommand(command); }, Qt::QueuedConnection);
        return ZSetupWindows::defaultProcedure(window, message);
    });
    main_->child(kNextButton)->setText("&Next");
    main_->child(kCancelButton)->setText("Cancel");
    main_->child(kInstallButton)->setText("&Install");
    ZSetupWindows::setMessageBoxResponder(askPerson);
    view_ = std::make_unique<InstallerView>(*main_);
    view_->setWindowTitle(QString::fromStdString(settings_.name + " Setup"));
    view_->editRequested = [this](Window& control) { edit(control); };
    view_->clicked = [this](Window& control) {
        if (stage_ == SetupStage::Folder && control.id() == kBrowseButton) {
            // The dialog opens at the folder typed so far (or the nearest one that exists).
            fs::path typed = fs::absolute(page()->child(kFolderEdit)->text()).lexically_normal();
            std::error_code failure;
            while (!typed.empty() && typed != typed.parent_path() && !fs::is_directory(typed, failure))
                typed = typed.parent_path();
            QString folder =
                QFileDialog::getExistingDirectory(view_.get(), "Install in", QString::fromStdString(typed.string()));
            if (!folder.isEmpty())
                page()->child(kFolderEdit)->setText(folder.toStdString());
        }
    };
    view_->closeAccepted = [this] {
        // Closed before the last page: the person stopped the installer.
        if (stage_ != SetupStage::Done && stage_ != SetupStage::Failed)
            exitStatus_ = 2;
        if (install_.joinable()) {
            // The copy stops and removes what it made; the end follows it.
            stopping_ = true;
            return;
        }
        if (stage_ == SetupStage::Done)
            applyOptions();
        QApplication::quit();
    };
    termination_ = std::make_unique<TerminationWatch>([this] { terminate(); });
    hvinstui_.call("makeControlsTransparent", {}, main_.get());
    hvinstui_.call("setBackgroundFilename", {settings_.background}, main_.get());
    hvinstui_.call("setInnerBackgroundFilename", {settings_.pageBackground}, main_.get());
    hvinstui_.call("setOuterBackground", {}, main_.get());
    // The skin hides Cancel; it stays in view on every page, so the frameless window
    // can be stopped by other means than the window manager's keys.
    main_->child(kCancelButton)->setText("&Cancel");
    main_->child(kCancelButton)->show(true);
    connect(&clock_, &QTimer::timeout, this, &SetupFlow::tick);
    clock_.start(20);
    elapsed_.start();
    showCheckPage();
    view_->show();
}

void SetupFlow::tick()
{
    qint64 passed = elapsed_.restart();
    ZSetupWindows::advanceTimers(static_cast<uint32_t>(passed));
    if (view_)
        view_->update();
}

void SetupFlow::showPage(int templateId)
{
    if (Window* old = page())
        main_->destroyChild(old);
    Window* area = main_->child(kPageArea);
    ZSetupWindows::Rect place = area->rect();
    HvInstUi::createChildDialog(templateId, *main_, {place.x, place.y});
    hvinstui_.call("setInnerBackgroundStandard", {}, main_.get());
    // The install page is skinned whole (makeInnerControlsTransparent); the others
    // have their texts painted over the pictures.
    if (templateId != 106)
        hvinstui_.call("makeInnerControlsTransparentInstalling", {}, main_.get());
}

void SetupFlow::showCheckPage()
{
    stage_ = SetupStage::Check;
    std::string reportPath = (fs::path(xdgCacheHome()) / "zsetup" / "requirement-report.xml").string();
    std::error_code failure; // a report that cannot be written is said on the page
    fs::create_directories(fs::path(reportPath).parent_path(), failure);
    syschecker_.call("configLocation", {reportPath});
    std::vector<std::string> written = syschecker_.call("writeConfig", {settings_.name, settings_.language});
    report_ = written.size() == 1 && written[0] == "success" ? readText(reportPath) : std::string();
    showPage(102);
    page()
        ->child(kReportText)
        ->setText("This machine, as the system check found it:\n\n" +
                  (report_.empty() ? std::string("The machine could not be checked.") : reportSummary(report_)) +
                  "\nThe whole requirement report: " + reportPath);
    main_->child(kNextButton)->setText("&Next");
}

void SetupFlow::showFolderPage()
{
    stage_ = SetupStage::Folder;
    showPage(103);
    page()->child(kPageText)->setText("Choose the folder to install " + settings_.name + " in.");
    page()->child(kFolderEdit)->setText(target_);
    page()->child(kBrowseButton)->setText("B&rowse...");
    main_->child(kNextButton)->setText("&Install");
}

std::string SetupFlow::requirementFailures()
{
    using Offline =
        int (*)(const char16_t**, const char16_t**, const char16_t*, const char16_t*, const char16_t*, const char16_t*);
    using Count = uint32_t (*)(const char16_t*);
    using At = int (*)(const char16_t**, uint32_t, const char16_t*);
    auto offline = reinterpret_cast<Offline>(syschecker_.symbol("VELMOR_getOfflineResponse"));
    auto count = reinterpret_cast<Count>(syschecker_.symbol("VELMOR_getOfflineResponseCount"));
    auto at = reinterpret_cast<At>(syschecker_.symbol("VELMOR_getOfflineResponseAt"));
    if (!offline || !count || !at || settings_.requirements.empty() || report_.empty())
        return {};
    std::u16string report = widen(report_);
    std::u16string requirements = widen(readText(settings_.requirements));
    std::u16string language = widen(settings_.language);
    std::u16string responses = widen(settings_.responses.empty() ? std::string() : readText(settings_.responses));
    const char16_t* document = nullptr;
    const char16_t* title = nullptr;
    if (offline(&document, &title, report.c_str(), requirements.c_str(), language.c_str(),
                settings_.responses.empty() ? nullptr : responses.c_str()) != 0)
        return {};
    std::u16string kept = document;
    std::string failures;
    for (uint32_t i = 0; i < count(kept.c_str()); ++i) {
        const char16_t* response = nullptr;
        if (at(&response, i, kept.c_str()) == 0)
            failures += narrow(response) + "\n\n";
    }
    return failures;
}

void SetupFlow::showInstallPage()
{
    stage_ = SetupStage::Install;
    showPage(106);
    hvinstui_.call("makeInnerControlsTransparent", {}, main_.get());
    // The installer's own details button, which this host does not offer.
    page()->child(kDetailsButton)->show(false);
    for (const auto& [picture, text] : settings_.brands)
        hvinstui_.call("addBrandImageAndText", {text, picture}, main_.get());
    hvinstui_.call("showBrandImageAndText", {}, main_.get());
    std::string failures = requirementFailures();
    if (!failures.empty()) {
        std::vector<std::string> shown = hvinstui_.call(
            "showReqFail",
            {"1", "This machine does not meet the requirements of " + settings_.name + ".\n\n" + failures},
            main_.get());
        if (!shown.empty() && shown[0] == "wait") {
            connect(&answerPoll_, &QTimer::timeout, this, &SetupFlow::pollRequirementAnswer, Qt::UniqueConnection);
            answerPoll_.start(100);
            return;
        }
    }
    startDownload();
}

void SetupFlow::pollRequirementAnswer()
{
    std::vector<std::string> answer = hvinstui_.call("reqResult", {}, main_.get());
    if (answer.empty() || answer[0] == "wait")
        return;
    answerPoll_.stop();
    if (answer[0] == "success") {
        startDownload();
        return;
    }
    exitStatus_ = 2;
    finish(false, settings_.name + " was not installed: this machine does not meet its requirements.");
}

void SetupFlow::startDownload()
{
    hvinstui_.call("enableOptionsButton", {settings_.edition, std::to_string(settings_.options)}, main_.get());
    hvinstui_.call("setActionText", {"Downloading the " + settings_.name + " content"}, main_.get());
    hvinstui_.call("setTotalSize", {std::to_string(settings_.contentSize)}, main_.get());
    std::error_code failure; // a download that cannot be kept fails with its reason
    fs::create_directories(fs::path(partial_).parent_path(), failure);
    // No other export is called while the download runs: every export works on the
    // string stack of the latest call.
    downloading_ = true;
    std::string url = settings_.server + settings_.contentPath;
    // The plug-in verifies the size and the SHA-256 it is given and empties a file
    // that has neither.
    download_ = std::thread([this, url] {
        std::vector<std::string> pushed = hvinstui_.call(
            "download",
            {"/resume", "", url, partial_, std::to_string(settings_.contentSize), settings_.contentSha256, "/end"},
            main_.get());
        // The status comes out first ("Abort" before it when the person closed the
        // window); what the plug-in left of the list follows.
        std::string status = pushed.empty() ? std::string("Transfer Error") : pushed.front();
        QMetaObject::invokeMethod(
            this, [this, status] { downloadFinished(status); }, Qt::QueuedConnection);
    });
}

void SetupFlow::downloadFinished(const std::string& status)
{
    download_.join();
    downloading_ = false;
    if (status == "Abort") {
        exitStatus_ = 2;
        QApplication::quit();
        return;
    }
    if (status != "OK" && status != "success") {
        finish(false, downloadFailure(status));
        return;
    }
    std::string reason;
    if (!verifyContent(partial_, settings_, reason)) {
        // A damaged download cannot be resumed: the next run starts it afresh.
        fs::remove(partial_);
        finish(false, reason);
        return;
    }
    // The options are read when the person finishes: on a fast link the install ends
    // before anyone could choose them.
    InstallRequest request;
    request.target = target_;
    request.programsFolder = options_.programsFolder;
    request.content = partial_;
    request.applications = xdgDataHome() + "/applications";
    request.stop = &stopping_;
    hvinstui_.call("setActionText", {"Installing " + settings_.name + " in " + target_}, main_.get());
    install_ = std::thread([this, request] {
        std::string reason;
        bool installed = installContent(request, settings_, reason);
        QMetaObject::invokeMethod(
            this, [this, installed, reason] { installFinished(installed, reason); }, Qt::QueuedConnection);
    });
}

std::string SetupFlow::downloadFailure(const std::string& status) const
{
    const std::string failed = "The download of the " + settings_.name + " content from " + settings_.server;
    if (status == "Verification Error")
        return failed + " failed: what came is damaged (its size or SHA-256 is not the product's). It was removed; " +
               "run the installer again to download it afresh.";
    if (status == "File Open Error" || status == "File Write Error") {
        // Why the download could not be kept, as this process finds it now.
        std::string reason = "the disk may be full";
        int file = ::open(partial_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        struct statvfs space {};
        if (file < 0)
            reason = std::strerror(errno);
        else if (::fstatvfs(file, &space) == 0 && uint64_t{space.f_bavail} * space.f_frsize < settings_.contentSize)
            reason = std::strerror(ENOSPC);
        if (file >= 0)
            ::close(file);
        return failed + " failed: it cannot be written to " + partial_ + " (" + reason + ").";
    }
    if (status == "SendRequest Error")
        return failed + " failed: the server could not be asked (no connection, or its certificate is not " +
               "trusted). Run the installer again to resume it.";
    return failed + " failed (" + status + "). Run the installer again to resume it.";
}

void SetupFlow::installFinished(bool installed, const std::string& reason)
{
    install_.join();
    if (stopping_) {
        exitStatus_ = 2;
        QApplication::quit();
        return;
    }
    if (!installed) {
        finish(false, reason);
        return;
    }
    fs::remove(partial_);
    exitStatus_ = 0;
    showInstalled(settings_.name + " is installed in " + target_ + ".");
}

void SetupFlow::showInstalled(const std::string& text)
{
    // The install page stays, its options still to be chosen with "Options...", until
    // the person finishes.
    stage_ = SetupStage::Done;
    // The action text under the slideshow says so, in every mode of the page, over a
    // full progress bar.
    hvinstui_.call("setActionText", {text}, main_.get());
    if (Window* bar = page()->child(kProgressBar))
        bar->setPosition(bar->range().second);
    main_->child(kInstallButton)->show(false);
    Window* close = main_->child(kCancelButton);
    close->setText("&Finish");
    close->enable(true);
    close->show(true);
}

void SetupFlow::terminate()
{
    exitStatus_ = 2;
    if (install_.joinable()) {
        stopping_ = true;
        return;
    }
    if (downloading_) {
        // Closing the main window stops the download; its end quits.
        main_->send({MessageKind::Close});
        return;
    }
    QApplication::quit();
}

void SetupFlow::applyOptions()
{
    std::vector<std::string> options = hvinstui_.call("getOptions", {}, main_.get());
    uint32_t bits = options.empty() ? 0 : static_cast<uint32_t>(std::strtoul(options[0].c_str(), nullptr, 10));
    fs::path program = launchedProgram(settings_, target_);
    std::error_code failure;
    if (bits & kDesktopShortcutBit) {
        const char* home = std::getenv("HOME");
        fs::path desktop = fs::path(home ? home : "/") / "Desktop";
        fs::create_directories(desktop, failure);
        std::string entry = program.filename().string() + ".desktop";
        fs::copy_file(fs::path(target_) / entry, desktop / entry, fs::copy_options::overwrite_existing, failure);
    }
    // The screen saver's settings, read by its launcher and the explorer's screen-saver
    // mode; the default screen saver runs the launcher, which needs the program named.
    ZRegistry::Key channel;
    if (ZRegistry::Key().create(kChannelKey, channel) == ZRegistry::Status::Ok) {
        if (bits & (kScreensaverBit | kDefaultScreensaverBit))
            channel.setString("Screensaver", program.string());
        channel.setString("ScreensaverContent", bits & kSecondContentBit ? kSecondContent : kFirstContent);
        channel.setDWord("ScreensaverOnlyExitOnQ", bits & kOnlyQExitsBit ? 1 : 0);
    }
    if (bits & kDefaultScreensaverBit) {
        // The desktop's standard screen saver where it is the user's: xscreensaver, its
        // settings in ~/.xscreensaver. No system file is touched.
        const char* home = std::getenv("HOME");
        fs::path settings = fs::path(home && *home == '/' ? home : "") / ".xscreensaver";
        std::string command = shellQuoted((fs::path(target_) / "bin/halvoran-screensaver").string()) + " /s";
        std::string reason = "no home folder (HOME) is set";
        if (settings.is_absolute() && XScreenSaverFile::makeDefault(settings.string(), settings_.name, command, reason))
            printf("zsetup: %s is the screen saver in %s.\n", settings_.name.c_str(), settings.c_str());
        else
            printf("zsetup: %s was not made the default screen saver: %s.\n", settings_.name.c_str(), reason.c_str());
        fflush(stdout);
    }
    if (bits & kStartWhenCompleteBit)
        QProcess::startDetached(QString::fromStdString(program.string()), {}, QString::fromStdString(target_));
}

void SetupFlow::finish(bool installed, const std::string& text)
{
    stage_ = installed ? SetupStage::Done : SetupStage::Failed;
    if (!installed && exitStatus_ == 0)
        exitStatus_ = 1;
    showPage(107);
    page()->child(kPageText)->setText(text);
    main_->child(kInstallButton)->show(false);
    // Button 1 stays the plug-in's options button to the end: the last page is closed
    // with button 2, whose command reaches the installer.
    main_->child(kNextButton)->show(false);
    Window* close = main_->child(kCancelButton);
    close->setText(installed ? "&Finish" : "&Close");
    close->enable(true);
    close->show(true);
}

void SetupFlow::hostCommand(int command)
{
    if (command == kCancelButton) {
        // Cancel before the end closes the window as its close box would: a running
        // download or copy stops first.
        view_->close();
        return;
    }
    if (command == kNextButton) {
        switch (stage_) {
        case SetupStage::Check:
            showFolderPage();
            break;
        case SetupStage::Folder: {
            std::string chosen = fs::absolute(page()->child(kFolderEdit)->text()).lexically_normal().string();
            removeStaleStaging(chosen);
            // The folder is checked before the download: a folder that cannot take the
            // product is said on the page, which stays.
            std::string reason;
            if (!checkTarget(chosen, settings_.contentSize, reason)) {
                page()->child(kPageText)->setText(reason);
                break;
            }
            target_ = chosen;
            showInstallPage();
            break;
        }
        default:
            break;
        }
    }
}

void SetupFlow::edit(Window& control)
{
    if (control.kind() == ZSetupWindows::ControlKind::ComboBox) {
        QMenu menu(view_.get());
        std::vector<std::string> entries = control.entries();
        for (size_t i = 0; i < entries.size(); ++i)
            menu.addAction(QString::fromStdString(entries[i]))->setData(static_cast<int>(i));
        if (QAction* chosen = menu.exec(view_->mapToGlobal(view_->placeOf(control).bottomLeft())))
            control.select(chosen->data().toInt());
        return;
    }
    if (control.id() == kFolderEdit) {
        bool accepted = false;
        QString folder = QInputDialog::getText(view_.get(), QString::fromStdString(settings_.name + " Setup"),
                                               "Install in the folder:", QLineEdit::Normal,
                                               QString::fromStdString(control.text()), &accepted);
        if (accepted && !folder.isEmpty())
            control.setText(folder.toStdString());
    }
}

} // namespace ZSetupApp
