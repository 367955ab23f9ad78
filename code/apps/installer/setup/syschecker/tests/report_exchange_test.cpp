// The report posted to a requirements server over HTTPS (a test server on 127.0.0.1
// with a test certificate authority), its answer, the issue pages and the installer's
// postConfig.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "CheckerFiles.h"
#include "IssuePages.h"
#include "ModuleState.h"
#include "ReportClient.h"
#include "zsetup/Velmor.h"
#include "zsetuphost/InstallerHarness.h"
#include "zsetuphost/TestServer.h"
#include "ztest/TestSupport.h"

using namespace ZSetup;

namespace {

// The test server, for the life of the object.
class RequirementsServer {
public:
    // The mode picks the script's behaviour; the tests use "issues", "nocategory" and "error". The
    // script gets the folder's path as its first argument, and the certificate authority and the
    // recorded requests are read back from that folder.
    explicit RequirementsServer(const char* mode) : server_("data/report_server.py", {folder_.path(), mode})
    {
        EXPECT_NE(server_.port(), 0) << "the test server did not start";
        // These settings are shared by the whole process and not held by a client, so two of these
        // objects must not be alive at once. The port override lets the tests write addresses
        // without a port although the server's port is known only at run time.
        exchangeSettings().caFile = folder_ / "ca.pem";
        exchangeSettings().portOverride = server_.port();
    }
    // Puts back the default settings, so that a later test does not inherit the port of a server
    // that is gone or an authority file in a deleted folder.
    ~RequirementsServer() { exchangeSettings() = ExchangeSettings(); }

    // Requests are counted from 1, one file each, so request(1) is the first one the server
    // recorded.
    std::string request(int n) const { return ZTest::readText(folder_ / ("request-" + std::to_string(n) + ".txt")); }
    bool requested() const { return access((folder_ / "request-1.txt").c_str(), F_OK) == 0; }

private:
    // The folder must be declared before the server: members are built in this order, so the path
    // exists when the server is started, and they are destroyed in reverse, so the server goes
    // before its folder.
    ZTest::TempFolder folder_;
    ZSetupTest::TestServer server_;
};

// Gives the value of a header in a recorded request, or an empty string if it is absent. The
// leading newline in the search keeps the request line and the tails of longer header names from
// matching; the name is matched with its exact case.
std::string header(const std::string& request, const std::string& name)
{
    size_t at = request.find("\n" + name + ": ");
    if (at == std::string::npos)
        return {};
    // The 3 covers the newline, the colon and the space around the name: "ZASS-ID" has 7
    // characters, so its value begins 10 after the match.
    size_t begin = at + name.size() + 3;
    return request.substr(begin, request.find('\n', begin) - begin);
}

TEST(ReportExchange, boundariesRepeatTheRuntimeGeneratorsSequence)
{
    std::string first = makeBoundary();
    std::string second = makeBoundary();
    // 27 dashes and 12 upper-case hexadecimal digits make the 39 characters.
    EXPECT_EQ(first.size(), 39u);
    EXPECT_EQ(first.substr(0, 27), std::string(27, '-'));
    EXPECT_EQ(first.substr(27).find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_NE(first, second);
}

TEST(ReportExchange, reportIsPostedAsItsFormOverVerifiedHttps)
{
    RequirementsServer server("issues");
    const char16_t* report = u"<Map><String name=\"Name\">B\u00e4r</String></Map>\n";
    const char16_t* response = nullptr;
    // The scheme is accepted in upper case. The last argument picks the ZASS-Mode header: 1 gives
    // "debug", and 0 gives "query" in the test of refused answers. A failure must end the test
    // here, because response would still be null when it is read below.
    ASSERT_EQ(VELMOR_getServerResponse(&response, report, "HTTPS://127.0.0.1/zass/check.php", "1.1.0.0", 1), 0);
    EXPECT_NE(WText(response).find(u"<Category>graphics</Category>"), WText::npos);

    std::string request = server.request(1);
    EXPECT_EQ(request.substr(0, request.find('\n')), "POST /zass/check.php HTTP/1.1");
    EXPECT_EQ(header(request, "ZASS-ID"), "test");
    EXPECT_EQ(header(request, "ZASS-Version"), "1.1.0.0");
    EXPECT_EQ(header(request, "ZASS-Mode"), "debug");
    std::string type = header(request, "Content-Type");
    ASSERT_EQ(type.rfind("multipart/form-data; boundary=", 0), 0u);
    // "multipart/form-data; boundary=" is 30 characters long, so the rest of the value is the
    // boundary.
    std::string boundary = type.substr(30);
    // The boundary differs from call to call, so the expected body can only be built after the
    // request, from the boundary the server saw. It is then compared with the end of the
    // recording, where the body stands.
    std::string body = buildMultipartBody(boundary, report);
    EXPECT_EQ(request.substr(request.size() - body.size()), body);
    EXPECT_NE(body.find("B\xc3\xa4r"), std::string::npos); // the report in UTF-8

    EXPECT_EQ(VELMOR_getIssueCount(response), 1u);
    const char16_t* page = nullptr;
    ASSERT_EQ(VELMOR_getIssueHtml(&page, 0, response), 0);
    // The page is header, title, support text and footer joined without separators, and the
    // entities of the answer stay as they are.
    EXPECT_EQ(WText(page), u"&lt;html&gt;Old driverUpdate it.[next]&lt;/html&gt;");
    // Pages are counted from 0, so with one issue index 1 is already past the end and gives 1.
    EXPECT_EQ(VELMOR_getIssueHtml(&page, 1, response), 1);
}

TEST(ReportExchange, answersWithoutCategoriesAndFailuresAreRefused)
{
    // A marker instead of null: both failures below must leave the caller's pointer as it was.
    const char16_t* response = u"untouched";
    {
        // Each server has its own block, so its destructor has reset the settings before the next
        // server enters its own.
        RequirementsServer server("nocategory");
        EXPECT_EQ(VELMOR_getServerResponse(&response, u"r", "https://127.0.0.1/check", "1.1.0.0", 0), 1);
        // The request did reach the server, so the refusal comes from the answer and not from the
        // connection.
        EXPECT_EQ(header(server.request(1), "ZASS-Mode"), "query");
    }
    {
        RequirementsServer server("error");
        EXPECT_EQ(VELMOR_getServerResponse(&response, u"r", "https://127.0.0.1/check", "1.1.0.0", 0), 1);
    }
    EXPECT_EQ(WText(response), u"untouched");
}

TEST(ReportExchange, unverifiedServersAndPlainHttpAreNeverAsked)
{
    RequirementsServer server("issues");
    const char16_t* response = nullptr;
    // This must follow the server's construction, which sets the file. The port override stays in
    // place, so the call still goes to the test server and fails on its certificate.
    exchangeSettings().caFile.clear(); // the system's authorities do not know the test one
    EXPECT_EQ(VELMOR_getServerResponse(&response, u"r", "https://127.0.0.1/check", "1.1.0.0", 0), 1);
    EXPECT_EQ(VELMOR_getServerResponse(&response, u"r", "http://127.0.0.1/check", "1.1.0.0", 0), 1);
    // No recorded request means that neither call got as far as sending its report.
    EXPECT_FALSE(server.requested());
}

TEST(ReportExchange, malformedAddressesMakeNoClient)
{
    const char16_t* response = nullptr;
    // In order: no path, a single slash, nothing after the scheme, no colon, a space in the host,
    // and a user name before the host.
    for (const char* url :
         {"https://127.0.0.1", "https:/127.0.0.1/x", "https:", "no-colon", "https://a b/x", "https://user@host/x"})
        EXPECT_EQ(VELMOR_getServerResponse(&response, u"r", url, "1", 0), 1) << url;
    // The version is sent as a header value, so a line break in it would end ZASS-Version and
    // start a header of its own; such a version is refused.
    EXPECT_EQ(VELMOR_getServerResponse(&response, u"r", "https://127.0.0.1/x", "1\r\nX-Injected: 1", 0), 1);
}

TEST(ReportExchange, issuePagesOfADocument)
{
    std::vector<IssuePage> pages;
    WText configuration;
    // The first issue has neither title nor support text, so it gives no page, yet its
    // configuration line is kept. Its inner header must not replace the document's header.
    buildIssuePages(u"<Header>H</Header><Issue><Header>inner</Header><ConfigText>a=1</ConfigText></Issue>"
                    u"<Issue><Title>T</Title><SupportText>S</SupportText></Issue><Footer>F</Footer>",
                    pages, configuration);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].text, u"HTSF");
    EXPECT_EQ(configuration, u"a=1\n");
    // File names count from 1 while pages count from 0: page 0 becomes zass1.html.
    writeIssuePage(pages, 0);
    EXPECT_EQ(pages[0].filePath, privateTemporaryFolder() + "/zass1.html");
    EXPECT_EQ(ZTest::readText(pages[0].filePath), "HTSF");
    struct stat info {};
    ASSERT_EQ(stat(privateTemporaryFolder().c_str(), &info), 0);
    // The mask drops the file type bits; only the owner may enter the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(ReportExchange, issuePagesStayWithinTheirBudget)
{
    // Every page repeats the header: 1000 issues under a header of a million characters
    // would ask for a thousand million characters.
    const size_t headerSize = size_t{1} << 20;
    const size_t issues = 1000;
    WText document = u"<Header>" + WText(headerSize, u'h') + u"</Header><Footer>F</Footer>";
    for (size_t i = 0; i < issues; ++i)
        document += u"<Issue><SupportText>S</SupportText><ConfigText>c</ConfigText></Issue>";
    std::vector<IssuePage> pages;
    WText configuration;
    buildIssuePages(document, pages, configuration);
    // The 2 stands for the "S" of the issue and the "F" of the footer, which makes 1048578
    // characters a page. Only whole pages are kept, hence the rounding division below.
    size_t pageSize = headerSize + 2;
    EXPECT_EQ(pages.size(), kIssuePageBudget / pageSize);
    for (const IssuePage& page : pages)
        ASSERT_EQ(page.text.size(), pageSize);
    // The configuration of every issue is still gathered.
    EXPECT_EQ(configuration.size(), 2 * issues);

    // The pages already in the list count: a second answer like it adds none.
    buildIssuePages(document, pages, configuration);
    EXPECT_EQ(pages.size(), kIssuePageBudget / pageSize);
}

TEST(ReportExchange, anAnswersIssuePagesAreBuiltOnceForAllItsPages)
{
    // 900 pages read in order, as a caller shows them: one build, each page its own.
    WText answer = u"<Header>H</Header><Footer>F</Footer>";
    for (int i = 0; i < 900; ++i)
        answer += u"<Issue><SupportText>" + widenBytes(std::to_string(i)) + u"</SupportText></Issue>";
    // The counter belongs to the process and other tests raise it too, so only its difference is
    // compared.
    const uint64_t before = moduleState().issueBuilds;
    // Counting the issues already builds the pages; the 900 reads that follow must find them
    // ready.
    ASSERT_EQ(VELMOR_getIssueCount(answer.c_str()), 900u);
    for (uint32_t i = 0; i < 900; ++i) {
        const char16_t* page = nullptr;
        ASSERT_EQ(VELMOR_getIssueHtml(&page, i, answer.c_str()), 0);
        ASSERT_EQ(WText(page), u"H" + widenBytes(std::to_string(i)) + u"F");
    }
    EXPECT_EQ(moduleState().issueBuilds, before + 1);
    // Another answer in the same buffer has pages of its own.
    answer.replace(answer.find(u"<SupportText>0<"), 15, u"<SupportText>X<");
    // The replacement has the same 15 characters as the text it replaces, so length and buffer
    // stay the same. Pages remembered by address or length alone would still give "H0F" here.
    const char16_t* page = nullptr;
    ASSERT_EQ(VELMOR_getIssueHtml(&page, 0, answer.c_str()), 0);
    EXPECT_EQ(WText(page), u"HXF");
    EXPECT_EQ(moduleState().issueBuilds, before + 2);
}

TEST(ReportExchange, postConfigHandsOverConfigurationAndFirstPage)
{
    ZTest::TempFolder folder;
    ZSetupTest::InstallerHarness installer;
    std::string reportPath = folder / "syscheck.xml";
    // configLocation has to come first, since it sets where writeConfig puts the report, and
    // postConfig needs that file to post it.
    installer.call(configLocation, {reportPath});
    ASSERT_EQ(installer.call(writeConfig, {"Halvoran", "eng"}), (std::vector<std::string>{"success"}));
    RequirementsServer server("issues");
    // The arguments are path, host and scheme in that order, and the scheme may again be in upper
    // case.
    std::vector<std::string> results = installer.call(postConfig, {"/zass/check.php", "127.0.0.1", "HTTPS"});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], privateTemporaryFolder() + "/zass1.html");
    // The first result is the file of the first page, the second the gathered configuration with
    // one setting a line.
    EXPECT_EQ(results[1], "mode=low\ndriver=old\n");
    EXPECT_EQ(ZTest::readText(results[0]), "&lt;html&gt;Old driverUpdate it.[next]&lt;/html&gt;");
    // The posted report is the file writeConfig wrote.
    EXPECT_NE(server.request(1).find(ZTest::readText(reportPath)), std::string::npos);
    // Any other scheme is plain HTTP, which is not spoken.
    EXPECT_EQ(installer.call(postConfig, {"/zass/check.php", "127.0.0.1", "http"}),
              (std::vector<std::string>{"error"}));
}

TEST(ReportExchange, postConfigWithoutCategoriesIsAnError)
{
    ZTest::TempFolder folder;
    ZSetupTest::InstallerHarness installer;
    installer.call(configLocation, {folder / "syscheck.xml"});
    installer.call(writeConfig, {"Halvoran", "eng"});
    RequirementsServer server("nocategory");
    // The caller gets the single word "error" in place of the two results, both for this refused
    // answer and for a refused scheme.
    EXPECT_EQ(installer.call(postConfig, {"/check", "127.0.0.1", "https"}), (std::vector<std::string>{"error"}));
}

} // namespace
