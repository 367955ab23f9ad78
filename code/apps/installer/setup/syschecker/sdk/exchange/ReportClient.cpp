#include "ReportClient.h"

#include "CheckerFiles.h"

#include <cstdio>
#include <curl/curl.h>

namespace ZSetup {
namespace {

// The C run time's generator, as the server's boundary parser has always seen it.
uint32_t generatorState = 1;

int nextRandom()
{
    generatorState = generatorState * 214013u + 2531011u;
    return static_cast<int>((generatorState >> 16) & 0x7FFF);
}

constexpr size_t kResponseLimit = 16u << 20;

size_t collect(char* data, size_t size, size_t count, void* target)
{
    auto* body = static_cast<std::string*>(target);
    size_t bytes = size * count;
    if (body->size() + bytes > kResponseLimit)
        return 0; // an answer this large is no requirements answer
    body->append(data, bytes);
    return bytes;
}

// A host name or address literal: nothing that could change what the URL names.
bool validHost(const std::string& host)
{
    if (host.empty() || host.size() > 253)
        return false;
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                  c == '[' || c == ']' || c == ':';
        if (!ok)
            return false;
    }
    return true;
}

bool validPath(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return false;
    for (char c : path)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F || c == '#')
            return false;
    return true;
}

bool validHeaderValue(const std::string& value)
{
    for (char c : value)
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
}

} // namespace

ExchangeSettings& exchangeSettings()
{
    static ExchangeSettings settings;
    return settings;
}

std::string makeBoundary()
{
    std::string boundary(27, '-');
    for (int i = 0; i < 3; ++i) {
        char group[8];
        std::snprintf(group, sizeof group, "%04X", nextRandom());
        boundary += group;
    }
    return boundary;
}

std::string buildMultipartBody(const std::string& boundary, WView report)
{
    const std::string crlf = "\r\n";
    std::string body;
    body += "--" + boundary + crlf;
    body += "Content-Disposition: form-data; name=\"MAX_FILE_SIZE\"" + crlf + crlf + "33554432" + crlf;
    body += "--" + boundary + crlf;
    body += "Content-Disposition: form-data; name=\"file\"; filename=\"syscheck.xml\"" + crlf;
    body += "Content-Type: application/binary" + crlf + crlf;
    body += wideToUtf8(report) + crlf;
    body += "--" + boundary + "--" + crlf + crlf;
    return body;
}

ReportClient::ReportClient(bool debug) : debug_(debug)
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

ReportClient::~ReportClient()
{
    closeHandles();
}

bool ReportClient::openSession()
{
    if (!session_)
        session_ = curl_easy_init();
    return session_ != nullptr;
}

void ReportClient::setConnectTimeout(uint32_t milliseconds)
{
    connectTimeout_ = milliseconds;
}

bool ReportClient::connectServer(const std::string& host, bool secure)
{
    secure_ = secure;
    if (!session_ || !validHost(host) || (!secure && !exchangeSettings().allowPlainHttp)) {
        closeHandles();
        return false;
    }
    host_ = host;
    connected_ = true;
    return true;
}

int ReportClient::postReport(WView report, const std::string& objectPath, const std::string& protocolVersion)
{
    if (!session_ || !connected_ || !validPath(objectPath) || !validHeaderValue(protocolVersion)) {
        closeHandles();
        return -1;
    }
    CURL* curl = static_cast<CURL*>(session_);
    const ExchangeSettings& settings = exchangeSettings();
    uint16_t port = settings.portOverride ? settings.portOverride : secure_ ? 443 : 80;
    std::string url = std::string(secure_ ? "https://" : "http://") + host_ + ":" + std::to_string(port) + objectPath;

    std::string boundary = makeBoundary();
    std::string body = buildMultipartBody(boundary, report);
    curl_slist* headers = nullptr;
    for (const std::string& line :
         {"Content-Type: multipart/form-data; boundary=" + boundary, std::string("ZASS-ID: test"),
          "ZASS-Version: " + protocolVersion, std::string(debug_ ? "ZASS-Mode: debug" : "ZASS-Mode: query"),
          std::string("Expect:")})
        headers = curl_slist_append(headers, line.c_str());

    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, secure_ ? "https" : "http");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (connectTimeout_)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_));
    // A server that stops sending for half a minute has gone.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
    if (secure_) {
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!settings.caFile.empty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
    }
    body_.clear();
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body_);

    CURLcode sent = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    if (sent != CURLE_OK) {
        closeHandles();
        return -1;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

int ReportClient::postReportFile(const std::string& filePath, const std::string& objectPath,
                                 const std::string& protocolVersion)
{
    return postReport(readReportFile(filePath), objectPath, protocolVersion);
}

WText ReportClient::readReportFile(const std::string& filePath)
{
    std::string bytes;
    readWholeFile(filePath, bytes);
    return utf8ToWide(bytes);
}

WText ReportClient::readResponse() const
{
    return utf8ToWide(body_);
}

bool ReportClient::hasCategory(WView text)
{
    return contains(text, u"<Category>");
}

std::string ReportClient::saveResponse(WView text)
{
    std::string bytes = wideToUtf8(text);
    if (bytes.empty())
        return {};
    return writePrivateFile("qa.xml", bytes);
}

void ReportClient::closeHandles()
{
    if (session_)
        curl_easy_cleanup(static_cast<CURL*>(session_));
    session_ = nullptr;
    connected_ = false;
}

} // namespace ZSetup
