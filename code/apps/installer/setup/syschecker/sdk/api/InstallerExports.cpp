// The installer exports: thin layers over the C interface, with their arguments and
// results on the installer's string stack.
#include <cstdio>

#include "CheckerFiles.h"
#include "IssuePages.h"
#include "ModuleState.h"
#include "ReportClient.h"
#include "zsetup/Velmor.h"
#include "zsetuphost/InstallerStack.h"

using namespace ZSetup;

namespace {

// The report file's path as configLocation remembered it (at most 511 characters).
std::string reportFilePath;

// Takes the topmost string, so the order of the pop calls in an export is the order of its
// arguments, last pushed first. Keep each call in its own statement: C++ does not fix the order in
// which function arguments are evaluated.
std::string pop()
{
    std::string text;
    popString(text);
    return text;
}

// Reads a file the way the judging exports do: a failure shows its box and gives false.
bool readOrShowBox(const std::string& path, std::string& bytes)
{
    FileRead read = readWholeFile(path, bytes);
    if (read == FileRead::Ok)
        return true;
    // The path is the box's text and the kind of failure its caption; every result other than Ok
    // and Invalid is shown as "unknown".
    showMessageBox(path, read == FileRead::Invalid ? "ZSetup file invalid" : "ZSetup file unknown");
    return false;
}

// Replaces the file's former content. True means that every byte was written and the file closed
// without error; an empty path is refused before anything is opened.
bool writeWholeFile(const std::string& path, const std::string& bytes)
{
    if (path.empty())
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // Output is buffered, so a full disk may show only when fclose flushes. fclose stands first in
    // the return so that the file is closed after a short write too.
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// The "" stays when the call fails, since an output pointer is set only on success.
const char* defaultOptions()
{
    const char* options = "";
    VELMOR_getDefaultOptions(&options);
    return options;
}

// Keeps a missing figure apart from a real zero: no value gives "unknown", 0 gives "0".
std::string number(std::optional<uint64_t> value)
{
    return value ? formatDecimal(*value) : "unknown";
}

} // namespace

extern "C" {

// Has to run before writeConfig and postConfig, which take the path from reportFilePath and not
// from the stack. The path is pushed back as kept, so a caller can see whether it was cut.
void configLocation(void*, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterExport(stringSize, stackTop);
    reportFilePath = pop().substr(0, 511);
    pushString(reportFilePath);
}

// Pops the application name, then the language. Before configLocation has set a path, the write is
// refused and the result is "failure".
void writeConfig(void*, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterExport(stringSize, stackTop);
    std::string application = pop();
    std::string language = pop();
    const char16_t* report = nullptr;
    // The order of the two conditions matters: `report` is null until the first call succeeds, and
    // only then is it converted and written.
    if (VELMOR_getConfiguration(&report, defaultOptions(), application.c_str(), 1, 0, 0, 0, language.c_str(),
                                nullptr) != 0 ||
        !writeWholeFile(reportFilePath, wideToUtf8(report))) {
        pushString("failure");
        return;
    }
    pushString("success");
}

// Pops the language, then the requirements file's path. The file is decoded as UTF-8, while the
// language code is widened byte by byte.
void languageIsSupported(void*, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterExport(stringSize, stackTop);
    std::string language = pop();
    std::string path = pop();
    std::string bytes;
    if (!readOrShowBox(path, bytes))
        return;
    WText document = utf8ToWide(bytes);
    WText wanted = widenBytes(language);
    pushString(VELMOR_languageIsSupported(document.c_str(), wanted.c_str()) ? "true" : "false");
}

void makeUniqueIdentifier(void*, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterExport(stringSize, stackTop);
    pushString(moduleInventory().machineIdentifier);
}

// Pops a path and pushes nine strings. The last one pushed is on top, so a caller pops free space
// first, then device and vendor, and the processor clock last.
void fetchAttributes(void*, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterExport(stringSize, stackTop);
    std::string path = pop();
    MachineInventory& inventory = moduleInventory();
    // Stays 0 when the volume's space cannot be told. The shift turns bytes into whole MiB,
    // rounded down: 5368709120 >> 20 is 5120.
    uint64_t freeMb = 0;
    if (std::optional<SystemSources::VolumeSpace> space = SystemSources().volumeSpace(path))
        freeMb = space->freeBytes >> 20;
    pushString(formatDecimal(inventory.processor.clockMhz));
    pushString(formatDecimal(inventory.totalMemoryBytes));
    pushString(formatDecimal(inventory.os.major));
    pushString(formatDecimal(inventory.os.minor));
    pushString(formatDecimal(inventory.directXVariant));
    pushString(number(inventory.graphics.localTextureMemory));
    pushString(formatHex(inventory.graphics.vendorId));
    pushString(formatHex(inventory.graphics.deviceId));
    pushString(formatDecimal(freeMb));
}

// Pops the object path, the host and the scheme, and posts the file that writeConfig left at
// reportFilePath. The result is "error", a single "" when the answer was accepted but gave no
// pages, or two strings: the configuration with the first page's path on top of it.
void postConfig(void*, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterExport(stringSize, stackTop);
    std::string objectPath = pop();
    std::string host = pop();
    std::string scheme = pop();
    // The scheme is compared without regard to case; anything but "https" asks for a plain
    // connection, whose answer can be accepted but yields no pages.
    bool secure = lowerAscii(scheme) == "https";
    ReportClient client(false);
    client.openSession();
    client.setConnectTimeout(10000);
    bool accepted = false;
    WText configuration;
    if (client.connectServer(host, secure)) {
        int status = client.postReportFile(reportFilePath, objectPath, "1.1.0.0");
        // The body is read only after status 200, and acceptance also needs the category that
        // hasCategory looks for, so an ordinary web page sent with 200 still ends in "error".
        WText answer = status == 200 ? client.readResponse() : WText();
        accepted = status == 200 && ReportClient::hasCategory(answer);
        // Issue pages are HTML the installer shows: only an answer from a verified
        // server becomes one.
        if (accepted && client.secure()) {
            std::string saved = ReportClient::saveResponse(answer);
            // An empty name means that the answer was not saved; the pages then stay empty and the
            // caller gets "".
            if (!saved.empty())
                configuration = processResponseFile(client.issuePages(), saved);
        }
    }
    client.closeHandles();
    if (!accepted) {
        pushString("error");
        return;
    }
    const std::vector<IssuePage>& pages = client.issuePages();
    if (pages.empty()) {
        pushString("");
        return;
    }
    pushString(wideToUtf8(configuration));
    pushString(pages.front().filePath);
}

// Pops the application, the language, the requirements path and the responses path. "fail" stands
// both for a judgement with responses and for a report or judgement that could not be made.
void offlineConfig(void*, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterExport(stringSize, stackTop);
    std::string application = pop();
    std::string language = pop();
    std::string requirementsPath = pop();
    std::string responsesPath = pop();
    moduleInventory();
    std::string requirements;
    if (!readOrShowBox(requirementsPath, requirements))
        return;
    std::string responses;
    // The responses file is optional; one that is there must be read whole.
    FileRead responsesRead = readWholeFile(responsesPath, responses);
    // Results other than Ok, Invalid and Short go on without responses: null is then passed to the
    // judgement instead of an empty text.
    bool haveResponses = responsesRead == FileRead::Ok;
    if (responsesRead == FileRead::Invalid || responsesRead == FileRead::Short) {
        showMessageBox(responsesPath,
                       responsesRead == FileRead::Invalid ? "ZSetup file invalid" : "ZSetup file unknown");
        return;
    }
    const char16_t* report = nullptr;
    if (VELMOR_getConfiguration(&report, defaultOptions(), application.c_str(), 1, 7, 10862, 0, language.c_str(),
                                nullptr) != 0) {
        pushString("fail");
        return;
    }
    // The report and, below, the document and title are copied out of the library's buffers before
    // further calls can refill them.
    WText reportText = report;
    WText requirementsText = utf8ToWide(requirements);
    WText languageText = widenBytes(language);
    WText responsesText = utf8ToWide(responses);
    const char16_t* document = nullptr;
    const char16_t* title = nullptr;
    if (VELMOR_getOfflineResponse(&document, &title, reportText.c_str(), requirementsText.c_str(), languageText.c_str(),
                                  haveResponses ? responsesText.c_str() : nullptr) != 0) {
        pushString("fail");
        return;
    }
    WText documentText = document;
    std::string caption = wideToUtf8(title);
    // Set only when a response was fetched and shown, so each "fail" from this loop has had at
    // least one box.
    bool failed = false;
    uint32_t count = VELMOR_getOfflineResponseCount(documentText.c_str());
    for (uint32_t i = 0; i < count; ++i) {
        const char16_t* response = nullptr;
        if (VELMOR_getOfflineResponseAt(&response, i, documentText.c_str()) == 0) {
            showMessageBox(wideToUtf8(response), caption);
            failed = true;
        }
    }
    pushString(failed ? "fail" : "pass");
}

// Pops the pop-up's id, the language and the document's path. Unlike the judging exports it
// reports an unreadable file as "failure" on the stack, without a box.
void showWideMessage(void*, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterExport(stringSize, stackTop);
    std::string popupId = pop();
    std::string language = pop();
    std::string path = pop();
    std::string bytes;
    if (path.empty() || readWholeFile(path, bytes) != FileRead::Ok) {
        pushString("failure");
        return;
    }
    WText document = utf8ToWide(bytes);
    WText id = widenBytes(popupId);
    WText languageText = widenBytes(language);
    const char16_t* title = nullptr;
    const char16_t* body = nullptr;
    if (VELMOR_getPopupText(&title, &body, id.c_str(), languageText.c_str(), document.c_str()) != 0) {
        pushString("failure");
        return;
    }
    // The result is pushed before the box is shown, so it tells that the texts were found, not how
    // the box was answered.
    pushString("success");
    showMessageBox(wideToUtf8(body), wideToUtf8(title));
}

} // extern "C"
