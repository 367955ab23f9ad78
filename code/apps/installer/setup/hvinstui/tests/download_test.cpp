// Downloads against a test server on 127.0.0.1 (HTTPS with a test authority) that
// honours ranges and answers any status on demand: resumption, restarts, the size and
// SHA-256 check, the statuses, retries, a close request mid-transfer and the list's
// handling.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "Download.h"
#include "DownloadState.h"
#include "InstallerWindows.h"
#include "WindowSkin.h"
#include "zsetuphost/TestServer.h"
#include "ztest/TestSupport.h"

using namespace HvInstUiTest;

namespace {

std::string sha256Of(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

// Bytes that differ at every position a wrong offset would show.
std::string content(size_t size, unsigned seed = 1)
{
    std::string bytes(size, '\0');
    uint32_t state = seed;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

class Download : public InstallerWindows {
protected:
    Download()
    {
        EXPECT_NE(server.port(), 0) << "the test server did not start";
        downloadSettings().caFile = folder / "ca.pem";
        mkdir((folder / "files").c_str(), 0700);
        call(makeControlsTransparent);
    }
    ~Download() override
    {
        ZTest::writeText(folder / "release", "");
        downloadSettings() = DownloadSettings();
    }

    // A file the server serves, by name.
    std::string serve(const std::string& name, const std::string& bytes)
    {
        ZTest::writeText(folder / ("files/" + name), bytes);
        return bytes;
    }
    std::string url(const std::string& kind, const std::string& name) const
    {
        return "https://127.0.0.1:" + std::to_string(server.port()) + "/" + kind + "/" + name;
    }
    std::string local(const std::string& name) const { return folder / ("local-" + name); }
    // The four strings of a file in a download call.
    std::vector<std::string> file(const std::string& address, const std::string& path, const std::string& bytes) const
    {
        return {address, path, std::to_string(bytes.size()), sha256Of(bytes)};
    }
    std::vector<std::string> requests() const
    {
        std::vector<std::string> lines;
        std::istringstream log(ZTest::readText(folder / "requests.txt"));
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }
    std::vector<std::string> fetch(std::vector<std::string> arguments) { return call(download, arguments); }
    std::vector<std::string> fetchOne(const std::string& kind, const std::string& name, const std::string& bytes)
    {
        return fetch(file(url(kind, name), local(name), bytes));
    }

    ZTest::TempFolder folder;
    ZSetupTest::TestServer server{"data/download_server.py", {folder.path()}};
};

using Status = std::vector<std::string>;

TEST_F(Download, aPartOnDiskIsResumedByteExact)
{
    std::string bytes = serve("setup.bin", content(30000));
    ZTest::writeText(local("setup.bin"), bytes.substr(0, 1000));
    EXPECT_EQ(fetchOne("range", "setup.bin", bytes), Status{"OK"});
    EXPECT_EQ(ZTest::readText(local("setup.bin")), bytes);
    EXPECT_EQ(requests(), std::vector<std::string>{"/range/setup.bin|bytes=1000-"});
}

TEST_F(Download, aWholeFileInAnswerToARangeRestartsTheFile)
{
    std::string bytes = serve("setup.bin", content(5000));
    ZTest::writeText(local("setup.bin"), content(1000, 7));
    EXPECT_EQ(fetchOne("whole", "setup.bin", bytes), Status{"OK"});
    EXPECT_EQ(ZTest::readText(local("setup.bin")), bytes);
    EXPECT_EQ(requests(), std::vector<std::string>{"/whole/setup.bin|bytes=1000-"});
}

TEST_F(Download, aCompleteFileAnsweredWith416IsSuccessOnlyWhenItChecks)
{
    std::string bytes = serve("setup.bin", content(2000));
    ZTest::writeText(local("setup.bin"), bytes);
    EXPECT_EQ(fetchOne("range", "setup.bin", bytes), Status{"success"});
    EXPECT_EQ(ZTest::readText(local("setup.bin")), bytes);

    // As long, but not the file: refused and emptied.
    ZTest::writeText(local("setup.bin"), content(2000, 9));
    EXPECT_EQ(fetchOne("range", "setup.bin", bytes), Status{"Verification Error"});
    EXPECT_EQ(ZTest::readText(local("setup.bin")), "");
}

TEST_F(Download, aFileThatDoesNotMatchItsHashOrSizeIsRefused)
{
    std::string bytes = serve("setup.bin", content(3000));
    std::vector<std::string> wrongHash = file(url("range", "setup.bin"), local("setup.bin"), bytes);
    wrongHash[3] = sha256Of("something else");
    EXPECT_EQ(fetch(wrongHash), Status{"Verification Error"});
    EXPECT_EQ(ZTest::readText(local("setup.bin")), "");

    // More bytes than the script named stop the transfer.
    std::vector<std::string> shorter = file(url("range", "setup.bin"), local("setup.bin"), bytes.substr(0, 100));
    EXPECT_EQ(fetch(shorter), Status{"Verification Error"});
    EXPECT_EQ(ZTest::readText(local("setup.bin")), "");

    // A size or hash that is no number or no SHA-256 asks for nothing.
    for (auto [size, hash] : std::vector<std::pair<std::string, std::string>>{
             {"-1", sha256Of(bytes)}, {"3000", "abc"}, {"", sha256Of(bytes)}, {"3000", std::string(64, 'g')}})
        EXPECT_EQ(fetch({url("range", "setup.bin"), local("setup.bin"), size, hash}), Status{"Verification Error"});
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(Download, httpStatusesBecomeDownloadStatuses)
{
    struct Case {
        const char* code;
        const char* status;
    };
    for (const Case& c : std::vector<Case>{{"401", "Unauthorized (401)"},
                                           {"403", "Access Forbidden (403)"},
                                           {"404", "File Not Found (404)"},
                                           {"405", "Not Allowed (405)"},
                                           {"407", "Proxy Error (407)"},
                                           {"418", "Request Error"},
                                           {"500", "Server Error"},
                                           {"503", "Server Error"}}) {
        EXPECT_EQ(fetchOne("status", c.code, "x"), Status{c.status}) << c.code;
        EXPECT_EQ(ZTest::readText(local(c.code)), "") << c.code;
    }
    EXPECT_EQ(fetchOne("range", "missing.bin", "x"), Status{"File Not Found (404)"});
}

TEST_F(Download, aCloseRequestMidTransferStopsItWithAbortAndALaterCallResumes)
{
    std::string bytes = serve("big.bin", content(40000));
    call(makeInnerControlsTransparent);
    call(setTotalSize, {"40000"});
    Status results;
    std::thread script([&] {
        ZSetupTest::InstallerHarness scriptInstaller(1024, main.get());
        results = scriptInstaller.call(download, file(url("stall", "big.bin"), local("big.bin"), bytes));
    });
    auto onDisk = [&] {
        struct stat info {};
        return stat(local("big.bin").c_str(), &info) == 0 ? info.st_size : 0;
    };
    bool halfway = ZTest::pollUntil([&] { return onDisk() == 20000; }, 20.0);
    // The progress timer shows half of the total.
    advanceTimers(20);
    int position = control(2122).position();
    main->send({MessageKind::Close});
    script.join();
    ASSERT_TRUE(halfway);
    EXPECT_EQ(position, 200);
    EXPECT_EQ(control(2122).range(), std::make_pair(0, 400));
    EXPECT_EQ(results, (Status{"Abort", "Downloading"}));
    EXPECT_EQ(ZTest::readText(local("big.bin")), bytes.substr(0, 20000));
    EXPECT_FALSE(downloadRunning());

    // The main window closed, but the script still runs the next call on the page.
    EXPECT_EQ(fetchOne("range", "big.bin", bytes), Status{"OK"});
    EXPECT_EQ(ZTest::readText(local("big.bin")), bytes);
    EXPECT_EQ(requests().back(), "/range/big.bin|bytes=20000-");
}

TEST_F(Download, theFirstFailingFileNamesTheStatus)
{
    std::string one = serve("one.bin", content(100, 1));
    std::string two = serve("two.bin", content(200, 2));
    std::vector<std::string> arguments = file(url("range", "one.bin"), folder / "no/such/folder/one.bin", one);
    std::vector<std::string> second = file(url("range", "two.bin"), local("two.bin"), two);
    arguments.insert(arguments.end(), second.begin(), second.end());
    arguments.push_back("/end");
    arguments.push_back("left for the script");
    EXPECT_EQ(fetch(arguments), (Status{"File Open Error", "left for the script"}));
    EXPECT_EQ(ZTest::readText(local("two.bin")), two);

    // A later failure does not hide it either.
    arguments = file(url("range", "one.bin"), folder / "no/such/folder/one.bin", one);
    for (const std::string& part : file(url("status", "404"), local("404"), two))
        arguments.push_back(part);
    EXPECT_EQ(fetch(arguments), Status{"File Open Error"});
}

TEST_F(Download, everyFileOfTheListIsFetchedAndCompleteOnesAreSkipped)
{
    std::string one = serve("one.bin", content(1000, 1));
    std::string two = serve("two.bin", content(2000, 2));
    ZTest::writeText(local("one.bin"), one);
    std::vector<std::string> arguments = {"/NOPROXY", "/useragent", "Halvoran Setup", "/unknown"};
    for (auto part :
         {file(url("range", "one.bin"), local("one.bin"), one), file(url("range", "two.bin"), local("two.bin"), two)})
        arguments.insert(arguments.end(), part.begin(), part.end());
    EXPECT_EQ(fetch(arguments), Status{"OK"});
    EXPECT_EQ(ZTest::readText(local("two.bin")), two);
    EXPECT_EQ(requests(), (std::vector<std::string>{"/range/one.bin|bytes=1000-", "/range/two.bin|"}));
}

TEST_F(Download, theListsEndAndAMissingPage)
{
    EXPECT_EQ(fetch({"/end"}), Status{"Connecting"});
    EXPECT_EQ(fetch({"/quiet", "/END", "next"}), (Status{"Connecting", "next"}));

    auto lonely = createDialog(105);
    ZSetupTest::InstallerHarness alone(1024, lonely.get());
    std::string bytes = serve("setup.bin", content(10));
    std::vector<std::string> arguments = file(url("range", "setup.bin"), local("setup.bin"), bytes);
    arguments.push_back("/end");
    arguments.push_back("kept");
    EXPECT_EQ(alone.call(download, arguments), (Status{"No Page Error", "kept"}));
    EXPECT_FALSE(downloadRunning());
    // Quiet, it needs no page.
    arguments.insert(arguments.begin(), "/quiet");
    EXPECT_EQ(alone.call(download, arguments), (Status{"OK", "kept"}));
    EXPECT_EQ(requests().size(), 1u);
}

TEST_F(Download, onlyVerifiedHttpsIsSpoken)
{
    std::string bytes = serve("setup.bin", content(10));
    std::string plain = "http://127.0.0.1:" + std::to_string(server.port()) + "/range/setup.bin";
    EXPECT_EQ(fetch(file(plain, local("setup.bin"), bytes)), Status{"URL Parts Error"});
    EXPECT_EQ(fetch(file("not a url", local("setup.bin"), bytes)), Status{"URL Parts Error"});
    downloadSettings().caFile.clear(); // the system's authorities do not know the test one
    EXPECT_EQ(fetchOne("range", "setup.bin", bytes), Status{"SendRequest Error"});
    EXPECT_TRUE(requests().empty());
}

TEST_F(Download, inRetryModeTheUserIsAskedAfterAFailure)
{
    std::string bytes = serve("setup.bin", content(10));
    std::vector<std::string> unreachable = file("https://127.0.0.1:1/x", local("setup.bin"), bytes);
    unreachable.insert(unreachable.begin(), {"/resume", ""});
    EXPECT_EQ(fetch(unreachable), Status{"SendRequest Error"});
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text,
              "The download has failed.\nPlease reconnect to continue downloading.\n\nCouldn't connect to server.");
    EXPECT_EQ(questions[0].caption, "Halvoran");
    EXPECT_EQ(questions[0].buttons, MessageBoxButtons::RetryCancel);
    EXPECT_TRUE(questions[0].warning);

    // Retry tries again; the message given is kept for later calls.
    answers = {MessageBoxAnswer::Retry, MessageBoxAnswer::Cancel};
    std::vector<std::string> failing = file(url("status", "500"), local("500"), bytes);
    failing.insert(failing.begin(), {"/resume", "No connection."});
    EXPECT_EQ(fetch(failing), Status{"Server Error"});
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[2].text, "No connection.\n\nThe server answered 500.");
    EXPECT_EQ(requests().size(), 2u);
    // A missing file is not retried, nor is anything outside retry mode.
    EXPECT_EQ(fetch({"/resume", "", url("status", "404"), local("404"), "1", sha256Of("x")}),
              Status{"File Not Found (404)"});
    EXPECT_EQ(fetchOne("status", "500", bytes), Status{"Server Error"});
    EXPECT_EQ(questions.size(), 3u);
}

TEST_F(Download, theRetryQuestionSaysWhatFailedAndADamagedFileIsNotFetchedAgain)
{
    std::string bytes = serve("setup.bin", content(3000));
    struct Case {
        std::string local;
        bool trusted;
        std::string status;
        std::string said;
    };
    const Case cases[] = {
        {local("a.bin"), false, "SendRequest Error", "The server's certificate is not trusted."},
        {local("a.bin"), true, "File Not Found (404)", ""},
    };
    for (const Case& failing : cases) {
        SCOPED_TRACE(failing.status);
        questions.clear();
        if (!failing.trusted)
            downloadSettings().caFile.clear();
        std::vector<std::string> arguments =
            file(url(failing.said.empty() ? "status" : "range", failing.said.empty() ? "404" : "setup.bin"),
                 failing.local, bytes);
        arguments.insert(arguments.begin(), {"/resume", ""});
        EXPECT_EQ(fetch(arguments), Status{failing.status});
        if (failing.said.empty()) {
            EXPECT_TRUE(questions.empty()); // a missing file is not retried
            continue;
        }
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_NE(questions[0].text.find("\n\n"), std::string::npos) << questions[0].text;
        EXPECT_NE(questions[0].text.find(failing.said), std::string::npos) << questions[0].text;
        downloadSettings().caFile = folder / "ca.pem";
    }
    // A file whose SHA-256 does not match: the same server would send it again.
    questions.clear();
    std::vector<std::string> wrongHash = file(url("range", "setup.bin"), local("b.bin"), bytes);
    wrongHash[3] = sha256Of("something else");
    wrongHash.insert(wrongHash.begin(), {"/resume", ""});
    const size_t asked = requests().size();
    EXPECT_EQ(fetch(wrongHash), Status{"Verification Error"});
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(requests().size(), asked + 1);
}

TEST_F(Download, a401AsksForAUserNameAndPasswordAndSendsThem)
{
    std::string bytes = serve("setup.bin", content(500));
    // Cancelled: the status stays.
    EXPECT_EQ(fetchOne("auth", "setup.bin", bytes), Status{"Unauthorized (401)"});
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].buttons, MessageBoxButtons::OkCancel);
    EXPECT_NE(questions[0].user, nullptr);
    EXPECT_NE(questions[0].text.find("user name and password"), std::string::npos);
    // A wrong password asks again; the right one fetches the file.
    credentials = {"person", "wrong"};
    answers = {MessageBoxAnswer::Ok};
    EXPECT_EQ(fetchOne("auth", "setup.bin", bytes), Status{"Unauthorized (401)"});
    EXPECT_EQ(questions.size(), 3u);
    credentials = {"person", "secret"};
    answers = {MessageBoxAnswer::Ok};
    EXPECT_EQ(fetchOne("auth", "setup.bin", bytes), Status{"OK"});
    EXPECT_EQ(ZTest::readText(local("setup.bin")), bytes);
}

TEST_F(Download, aServerThatDoesNotAnswerInTimeOffersARetry)
{
    // Connections are taken, but nothing is ever said on them.
    int silent = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size), 0);
    std::string quiet = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";
    std::vector<std::string> arguments = {"/timeout", "300"};
    for (const std::string& part : file(quiet, local("x"), "x"))
        arguments.push_back(part);
    EXPECT_EQ(fetch(arguments), Status{"Connection Error"});
    EXPECT_EQ(questions.size(), 1u);
    close(silent);
}

TEST_F(Download, proxiesAreTakenFromTheOptionsOrTheEnvironment)
{
    std::string bytes = serve("setup.bin", content(100));
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    setenv("https_proxy", "http://127.0.0.1:1", 1);
    EXPECT_EQ(fetchOne("range", "setup.bin", bytes), Status{"SendRequest Error"});
    std::vector<std::string> direct = file(url("range", "setup.bin"), local("setup.bin"), bytes);
    direct.insert(direct.begin(), "/noproxy");
    EXPECT_EQ(fetch(direct), Status{"OK"});
    unsetenv("https_proxy");
    std::vector<std::string> proxied = file(url("range", "setup.bin"), local("other.bin"), bytes);
    proxied.insert(proxied.begin(), {"/proxy", "http://127.0.0.1:1", "/username", "user", "/password", "secret"});
    EXPECT_EQ(fetch(proxied), Status{"SendRequest Error"});
    EXPECT_EQ(requests().size(), 1u);
}

TEST(DownloadStatus, httpCodesMapInTheirOrder)
{
    EXPECT_STREQ(mapHttpStatus(200, "Connecting"), "Connecting");
    EXPECT_STREQ(mapHttpStatus(302, "Connecting"), "Connecting");
    EXPECT_STREQ(mapHttpStatus(416, "Connecting"), "success");
    EXPECT_STREQ(mapHttpStatus(499, "Connecting"), "Request Error");
    EXPECT_STREQ(mapHttpStatus(599, "Connecting"), "Server Error");
    EXPECT_STREQ(mapHttpStatus(600, "Connecting"), "Connecting");
}

} // namespace
