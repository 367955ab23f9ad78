// Sends a requirement report to the requirements server as an HTTP POST of a multipart
// form, with the ZASS headers that give the protocol version and mode, and reads back
// the server's answer. Over libcurl, and only over HTTPS with the server's certificate
// and host name verified; plain HTTP is refused unless a test switches it on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "IssuePages.h"
#include "TaggedText.h"

namespace ZSetup {

// What tests change about the exchange (never reachable from the exported functions).
struct ExchangeSettings {
    bool allowPlainHttp = false; // plain HTTP to a test server
    uint16_t portOverride = 0;   // the test server's port in place of 443 or 80
    std::string caFile;          // a test certificate authority in place of the system's
};
ExchangeSettings& exchangeSettings();

class ReportClient {
public:
    explicit ReportClient(bool debug);
    ~ReportClient();
    ReportClient(const ReportClient&) = delete;
    ReportClient& operator=(const ReportClient&) = delete;

    bool openSession();
    void setConnectTimeout(uint32_t milliseconds);
    // Port 443 when secure, else 80. Fails for a host name that is not one, and for
    // plain HTTP unless the tests allow it.
    bool connectServer(const std::string& host, bool secure);
    // The HTTP status, or -1 when the request could not be made or sent.
    int postReport(WView report, const std::string& objectPath, const std::string& protocolVersion);
    int postReportFile(const std::string& filePath, const std::string& objectPath, const std::string& protocolVersion);
    WText readResponse() const;
    void closeHandles();

    bool secure() const { return secure_; }
    std::vector<IssuePage>& issuePages() { return pages_; }

    static WText readReportFile(const std::string& filePath);
    static bool hasCategory(WView text);
    // Writes the text as UTF-8 to "qa.xml" in the checker's private temporary folder;
    // the path, or "" when nothing could be written.
    static std::string saveResponse(WView text);

private:
    bool debug_;
    bool secure_ = false;
    void* session_ = nullptr; // the libcurl handle
    bool connected_ = false;
    std::string host_;
    uint32_t connectTimeout_ = 0;
    std::string body_;
    std::vector<IssuePage> pages_;
};

// 27 "-" and three groups of four upper-case hexadecimal digits from the C run time's
// generator (seeded 1 for the process, never again): the sequence repeats from process
// to process, two boundaries of one process differ.
std::string makeBoundary();
std::string buildMultipartBody(const std::string& boundary, WView report);

} // namespace ZSetup
