/*
 * Downloads the files named on the installer's string stack one after another, resuming what is
 * already on disk, and keeps a finished file only if its size and SHA-256 match. runDownloads pops
 * four texts for a file and hands them to downloadFile, which repeats requestFile until the file
 * is done or nobody wants another attempt. libcurl calls back into receiveBody and checkRunning
 * during a request. Progress and outcome go into the shared DownloadState, whose status text also
 * steers the control flow: the functions compare it by its exact words, so a changed wording has
 * to be changed everywhere.
 */
#include "Download.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "DownloadState.h"
#include "ExportCall.h"
#include "ModuleState.h"

namespace HvInstUi {
namespace {

constexpr size_t kPathLimit = 259;
constexpr const char* kDefaultUserAgent = "ZNet/1.0 (Mozilla)";

bool equalsNoCase(const std::string& text, const char* word)
{
    return strcasecmp(text.c_str(), word) == 0;
}

// Two words mean done: "OK" is set after a completed transfer, "success" comes from mapHttpStatus
// for a 416. Either one still has to pass verifyFile.
bool isDone(const char* status)
{
    return std::strcmp(status, "OK") == 0 || std::strcmp(status, "success") == 0;
}

// What the script gave for a file: its size in decimal, its SHA-256 in hexadecimal.
struct Expected {
    uint64_t size = 0;
    std::string sha256;
};

bool readExpected(const std::string& sizeText, const std::string& hashText, Expected& expected)
{
    // Nineteen digits at most keep std::stoull from throwing: 9999999999999999999 still fits in 64
    // bits, while some numbers of twenty digits do not. The digits-only test also rules out signs
    // and spaces, which stoull would accept.
    if (sizeText.empty() || sizeText.size() > 19 || sizeText.find_first_not_of("0123456789") != std::string::npos)
        return false;
    if (hashText.size() != 64 || hashText.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    expected.size = std::stoull(sizeText);
    expected.sha256 = hashText;
    // hashFile writes lower-case digits and verifyFile compares the strings exactly, so an
    // upper-case hash from the script has to be lowered here.
    for (char& c : expected.sha256)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return true;
}

// One request for the rest of the current file.
struct Transfer {
    CURL* curl = nullptr;
    int file = -1;
    uint64_t expectedSize = 0;
    bool rangeRequested = false;
    bool answered = false;    // the response's status was taken
    bool refused = false;     // the response carried no file
    bool writeFailed = false; // fewer bytes were written than received
    int writeError = 0;       // errno of the failed write
    bool tooLarge = false;    // more bytes came than the file has
};

// Takes the response's status once, before its first byte is kept.
void takeResponse(Transfer& transfer)
{
    // Called for each block received and once more after the transfer, as a response without a
    // body never reaches receiveBody.
    if (transfer.answered)
        return;
    transfer.answered = true;
    DownloadState& state = downloadState();
    long code = 0;
    curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &code);
    // A code without a message of its own leaves the status at "Connecting", which the test
    // further down takes as leave to go on.
    state.status = mapHttpStatus(code, state.status);
    if (state.contentLength == 0) {
        curl_off_t length = -1;
        curl_easy_getinfo(transfer.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // libcurl reports -1 for an unknown length. It becomes kNoLength, because zero here means
        // that no length was taken yet.
        state.contentLength = length < 0 ? kNoLength : static_cast<uint64_t>(length);
        if (state.totalSize == 0)
            state.totalSize = state.contentLength.load();
    }
    // Unauthorized and proxy errors end the attempt; the person is asked for a user
    // name and password after it.
    if (std::strcmp(state.status, "Connecting") != 0)
        return;
    // A whole file in answer to a Range request replaces the part on disk.
    if (code == 200 && transfer.rangeRequested && state.currentBytes != 0) {
        // The file is open for appending, so after the cut the next write lands at offset 0
        // without a seek. With 400 bytes on disk and 1400 counted overall, the counters become 0
        // and 1000; without this the whole file would be appended to the old part.
        if (ftruncate(transfer.file, 0) != 0) {
            transfer.writeFailed = true;
            return;
        }
        state.overallBytes -= state.currentBytes;
        state.currentBytes = 0;
    }
    state.status = "Downloading";
}

size_t receiveBody(char* data, size_t size, size_t count, void* context)
{
    auto& transfer = *static_cast<Transfer*>(context);
    DownloadState& state = downloadState();
    takeResponse(transfer);
    // Returning less than was offered makes libcurl end the transfer with CURLE_WRITE_ERROR; the
    // flags tell requestFile which of the reasons it was. An error page's body is thus never
    // written to the file.
    if (transfer.writeFailed || std::strcmp(state.status, "Downloading") != 0) {
        transfer.refused = !transfer.writeFailed;
        return 0;
    }
    if (!downloadRunning())
        return 0;
    size_t bytes = size * count;
    // Tested before writing, so the file never grows past its expected size: with 900 of 1000
    // bytes present, a block of 150 is turned away whole.
    if (state.currentBytes + bytes > transfer.expectedSize) {
        transfer.tooLarge = true;
        return 0;
    }
    // write may take only part of the block or be interrupted by a signal, so it is repeated for
    // the rest. The byte counters move only after the whole block is on disk.
    for (size_t written = 0; written < bytes;) {
        ssize_t done = ::write(transfer.file, data + written, bytes - written);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            transfer.writeFailed = true;
            transfer.writeError = done < 0 ? errno : ENOSPC;
            return 0;
        }
        written += static_cast<size_t>(done);
    }
    state.currentBytes += bytes;
    state.overallBytes += bytes;
    return bytes;
}

// Stops the transfer soon after the running flag was cleared, even while no byte comes.
int checkRunning(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // Any value but zero makes libcurl stop with CURLE_ABORTED_BY_CALLBACK.
    return downloadRunning() ? 0 : 1;
}

void requestFile(CURL* curl, const std::string& url, Transfer& transfer)
{
    DownloadState& state = downloadState();
    const DownloadSettings& settings = downloadSettings();
    const char* protocols = settings.allowPlainHttp ? "http,https" : "https";
    // The handle serves all files and attempts: the reset drops the previous options, such as the
    // range and the pointer to an ended Transfer, but keeps open connections for reuse.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    // Redirects get the same limit as the first address, so an https address cannot lead to plain
    // http unless the settings allow it.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, state.userAgent.empty() ? kDefaultUserAgent : state.userAgent.c_str());
    // An empty proxy text turns proxies off, including those from the environment; with any access
    // type not handled here, libcurl's own default applies.
    if (state.access == AccessType::Direct)
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
    else if (state.access == AccessType::Proxy)
        curl_easy_setopt(curl, CURLOPT_PROXY, state.proxy.c_str());
    if (!state.authUser.empty())
        curl_easy_setopt(curl, CURLOPT_USERNAME, state.authUser.c_str());
    if (!state.authPassword.empty())
        curl_easy_setopt(curl, CURLOPT_PASSWORD, state.authPassword.c_str());
    if (!state.proxyUser.empty())
        curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, state.proxyUser.c_str());
    if (!state.proxyPassword.empty())
        curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, state.proxyPassword.c_str());
    if (state.connectTimeout)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(state.connectTimeout));
    if (!settings.caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
    // currentBytes is also the offset of the next missing byte: with 400 bytes on disk, offsets 0
    // to 399 are present and the range is "400-". A new attempt therefore continues where the last
    // one broke off.
    std::string range = std::to_string(state.currentBytes) + "-";
    if (state.currentBytes != 0) {
        curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
        transfer.rangeRequested = true;
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receiveBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls the progress function only with NOPROGRESS off; otherwise a stalled transfer
    // would not notice a stop.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkRunning);

    CURLcode result = curl_easy_perform(curl);
    const std::string written =
        "the downloaded file cannot be written: " + std::string(std::strerror(transfer.writeError));
    // HTTP errors count as CURLE_OK for libcurl when their body was empty; with a body,
    // receiveBody refuses it and they arrive below as a write error.
    if (result == CURLE_OK) {
        takeResponse(transfer);
        if (transfer.writeFailed) {
            state.status = "File Write Error";
            state.failure = written;
        } else if (std::strcmp(state.status, "Downloading") == 0) {
            state.status = "OK";
        } else if (!isDone(state.status)) {
            long code = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
            state.failure = "the server answered " + std::to_string(code);
        }
        return;
    }
    // Comes before the other cases, since a stop in receiveBody also looks like a write error and
    // would otherwise be reported as a failure.
    if (!downloadRunning() && (result == CURLE_ABORTED_BY_CALLBACK || result == CURLE_WRITE_ERROR))
        return; // stopped by a close request: the status stays
    state.failure = curl_easy_strerror(result);
    // The specific causes are tested before `answered`, which is set in these cases too and would
    // turn them all into "Transfer Error".
    if (transfer.writeFailed) {
        state.status = "File Write Error";
        state.failure = written;
    } else if (transfer.tooLarge) {
        state.status = "Verification Error";
        state.failure = "the server sent more than the file holds";
    } else if (transfer.refused) {
        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        state.failure = "the server answered " + std::to_string(code);
        return; // the response's status is the status
    } else if (transfer.answered)
        state.status = "Transfer Error";
    else if (result == CURLE_PEER_FAILED_VERIFICATION) {
        state.status = "SendRequest Error";
        state.failure = "the server's certificate is not trusted";
    } else if (result == CURLE_COULDNT_RESOLVE_HOST)
        state.status = "Connection Error";
    else if (result == CURLE_OPERATION_TIMEDOUT) {
        // A server that does not answer in time may answer later: the user is offered
        // to try again.
        state.status = "Connection Error";
        // Turns the offer on even if retry mode was off before.
        state.retry = true;
    } else
        state.status = "SendRequest Error";
}

// Only what the script named is kept: a file of another size or hash is emptied.
void verifyFile(const std::string& path, int file, const Expected& expected)
{
    DownloadState& state = downloadState();
    std::string sha256;
    uint64_t size = 0;
    // Reads the file again from disk instead of hashing during the transfer, so bytes left by an
    // earlier run are checked as well.
    if (hashFile(path, sha256, size) && size == expected.size && sha256 == expected.sha256)
        return;
    state.status = "Verification Error";
    state.failure = "the downloaded file is damaged: its size or SHA-256 does not match";
    // Emptying makes a later run start at byte 0 instead of resuming damaged data. The counters
    // follow only if the cut worked, and the minimum keeps the unsigned total from wrapping below
    // zero.
    if (ftruncate(file, 0) == 0) {
        state.overallBytes -= std::min<uint64_t>(state.currentBytes, state.overallBytes);
        state.currentBytes = 0;
    }
}

// Asks the person whether to try again after a failure (in retry mode).
bool retryWanted()
{
    DownloadState& state = downloadState();
    // The same server sends the same damaged file again: a verification failure is not
    // offered again.
    if (!state.retry || !downloadRunning() || isDone(state.status) ||
        std::strcmp(state.status, "File Not Found (404)") == 0 || std::strcmp(state.status, "Verification Error") == 0)
        return false;
    Window* owner = isWindow(state.mainWindow) ? state.mainWindow->parent() : nullptr;
    // The box says what failed beside the failure message.
    std::string text = state.failureMessage;
    // Makes a sentence of the failure: "the server answered 500" is shown as "The server answered
    // 500."
    if (!state.failure.empty())
        text += "\n\n" + std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(state.failure[0])))) +
                state.failure.substr(1) + ".";
    MessageBoxAnswer answer = messageBox({owner, text, "Halvoran", MessageBoxButtons::RetryCancel, true});
    if (answer != MessageBoxAnswer::Retry)
        return false;
    state.status = "Reconnect Pause";
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return true;
}

// After a 401 or 407, asks the person for a user name and password, which the next
// attempt sends; false (the status kept) when the person cancels.
bool credentialsGiven()
{
    DownloadState& state = downloadState();
    // Noted before the box opens, because the choice between server and proxy fields is needed
    // again for storing the answer.
    const bool server = std::strcmp(state.status, "Unauthorized (401)") == 0;
    const bool proxy = std::strcmp(state.status, "Proxy Error (407)") == 0;
    if ((!server && !proxy) || !downloadRunning())
        return false;
    Window* owner = isWindow(state.mainWindow) ? state.mainWindow : nullptr;
    std::string user, password;
    MessageBoxRequest request{
        owner,
        server ? "The server asks for a user name and password." : "The proxy asks for a user name and password.",
        "Halvoran",
        MessageBoxButtons::OkCancel,
        false,
        &user,
        &password};
    if (messageBox(request) != MessageBoxAnswer::Ok)
        return false;
    (server ? state.authUser : state.proxyUser) = user;
    (server ? state.authPassword : state.proxyPassword) = password;
    // Replaces the 401 or 407. The user name and password stay in the shared state, so requestFile
    // sends them for the following files too.
    state.status = "Connecting";
    return true;
}

void downloadFile(CURL* curl, const std::string& url, const std::string& path, const Expected& expected)
{
    DownloadState& state = downloadState();
    state.status = "Connecting";
    state.currentBytes = 0;
    // O_APPEND without O_TRUNC keeps an earlier part and adds to its end; a new file is readable
    // and writable by its owner only.
    int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    struct stat info {};
    if (file < 0 || fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        state.failure =
            "the file " + path + " cannot be opened: " + (file < 0 ? std::strerror(errno) : "it is not a regular file");
        if (file >= 0)
            ::close(file);
        state.status = "File Open Error";
        return;
    }
    // Bytes already on disk count as progress at once; receiveBody adds only what arrives.
    state.currentBytes = static_cast<uint64_t>(info.st_size);
    state.overallBytes += state.currentBytes;

    CURLU* parts = curl_url();
    char* scheme = nullptr;
    // libcurl's own parser splits the address, so the scheme judged here is the one the request
    // will use. An address it cannot parse leaves `scheme` null and counts as not allowed.
    bool split = curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                 curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
    bool allowed = split && (strcasecmp(scheme, "https") == 0 ||
                             (downloadSettings().allowPlainHttp && strcasecmp(scheme, "http") == 0));
    curl_free(scheme);
    curl_url_cleanup(parts);
    if (!allowed) {
        state.status = "URL Parts Error";
        ::close(file);
        return;
    }
    // Attempts until one ends the file: a person's credentials after a 401 or 407, or a
    // retry the person asked for, start another.
    for (;;) {
        state.status = "Connecting";
        state.failure.clear();
        // A fresh Transfer for each attempt, as flags such as `answered` from the last one would
        // hide the new response.
        Transfer transfer;
        transfer.curl = curl;
        transfer.file = file;
        transfer.expectedSize = expected.size;
        requestFile(curl, url, transfer);
        if (isDone(state.status))
            verifyFile(path, file, expected);
        // Credentials are asked for first; a person who cancels that box can still be offered a
        // retry by the next test.
        if (credentialsGiven())
            continue;
        if (!retryWanted())
            break;
    }
    ::close(file);
}

} // namespace

// Returns string literals, so the result can be stored as a bare pointer. Codes with a text of
// their own are picked before the 4xx and 5xx ranges; others, such as 200 and 206, give back
// `current`.
const char* mapHttpStatus(long code, const char* current)
{
    switch (code) {
    case 401:
        return "Unauthorized (401)";
    case 403:
        return "Access Forbidden (403)";
    case 404:
        return "File Not Found (404)";
    case 407:
        return "Proxy Error (407)";
    case 405:
        return "Not Allowed (405)";
    // The requested range starts at or past the end of the server's file, so nothing is left to
    // fetch. This is no proof of a good file: the size and hash check follows.
    case 416:
        return "success";
    default:
        break;
    }
    if (code >= 400 && code < 500)
        return "Request Error";
    if (code >= 500 && code < 600)
        return "Server Error";
    return current;
}

// Returns the hash as lower-case hexadecimal and the number of bytes read. On failure `sha256` is
// unchanged, but `size` may already hold a partial count.
bool hashFile(const std::string& path, std::string& sha256, uint64_t& size)
{
    int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    bool ok = context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1;
    size = 0;
    char buffer[8192];
    while (ok) {
        ssize_t got = ::read(file, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // Zero bytes mean the end of the file and leave `ok` true; a negative result is a read
            // error.
            ok = got == 0;
            break;
        }
        size += static_cast<uint64_t>(got);
        ok = EVP_DigestUpdate(context, buffer, static_cast<size_t>(got)) == 1;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    ok = ok && EVP_DigestFinal_ex(context, digest, &length) == 1;
    EVP_MD_CTX_free(context);
    ::close(file);
    if (!ok)
        return false;
    static const char* hex = "0123456789abcdef";
    sha256.clear();
    // The high half of each byte comes first: 0xa7 gives "a" (10) and then "7". The 32 bytes of a
    // SHA-256 become 64 characters, the length readExpected demands.
    for (unsigned int i = 0; i < length; ++i) {
        sha256 += hex[digest[i] >> 4];
        sha256 += hex[digest[i] & 15];
    }
    return true;
}

void runDownloads()
{
    // A static local runs the global initialisation once for the process; later calls reuse its
    // result, a failure included.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    DownloadState& state = downloadState();
    CURL* curl = initialised ? curl_easy_init() : nullptr;
    if (!curl) {
        state.status = "Open Internet Error";
        return;
    }
    // The first file that failed names the call's status, whatever came after it.
    const char* firstFailure = nullptr;
    std::string url;
    // The list ends at "/end" in any case of letters or when the stack runs out. Each round takes
    // the address, path, size and hash in that order, so a script has to give all four.
    while (ZSetup::popString(url) && !equalsNoCase(url, "/end")) {
        std::string path, sizeText, hashText;
        if (!ZSetup::popString(path))
            break;
        if (path.size() > kPathLimit)
            path.resize(kPathLimit);
        Expected expected;
        bool given = ZSetup::popString(sizeText) && ZSetup::popString(hashText);
        if (!given || !readExpected(sizeText, hashText, expected)) {
            state.status = "Verification Error";
            break;
        }
        downloadFile(curl, url, path, expected);
        // A file that cannot be opened does not stop the others, while any other failure ends the
        // loop. If the first file fails to open and the second ends in a 404, the call still
        // reports "File Open Error".
        if (std::strcmp(state.status, "File Open Error") == 0) {
            if (!firstFailure)
                firstFailure = state.status;
            continue;
        }
        if (!isDone(state.status))
            break;
    }
    curl_easy_cleanup(curl);
    if (firstFailure)
        state.status = firstFailure;
}

} // namespace HvInstUi
