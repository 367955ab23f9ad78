// The C interface over the inventory, the report, the exchange, the issue pages and the
// offline judgement.
#include "IssuePages.h"
#include "ModuleState.h"
#include "OfflineJudgement.h"
#include "ReportClient.h"
#include "RequirementReport.h"
#include "zsetup/Velmor.h"

using namespace ZSetup;

namespace {

const char* const kDefaultOptions = "win32://cpus;directx://videocards;win32://soundcards;win32://fixeddrives;"
                                    "win32://monitors;win32://memory;win32directx://software;win32://input;"
                                    "win32://removabledrives;win32://connections;win32://printers;bios://system;"
                                    "win32://system;win32://localization;";

WView view(const char16_t* text)
{
    return text ? WView(text) : WView();
}

// The issue pages of the answer, built again only when the answer is another.
const std::vector<IssuePage>& issuePagesOf(ModuleState& state, const char16_t* serverResponse)
{
    WView answer = view(serverResponse);
    if (!state.issuesBuilt || answer != WView(state.issuesAnswer)) {
        state.issuePages.clear();
        state.issuesAnswer = WText(answer);
        WText configuration;
        buildIssuePages(answer, state.issuePages, configuration);
        state.issuesBuilt = true;
        ++state.issueBuilds;
    }
    return state.issuePages;
}

} // namespace

extern "C" {

int VELMOR_cleanup(void)
{
    ModuleState& state = moduleState();
    if (state.closed)
        return 1;
    for (ResultBuffer<char16_t>* buffer :
         {&state.report, &state.serverResponse, &state.issuePage, &state.offlineResponses, &state.keptResponses,
          &state.offlineResponse, &state.popupTitle, &state.popupBody})
        buffer->clear();
    state.defaultOptions.clear();
    state.issuesAnswer.clear();
    state.issuePages.clear();
    state.issuesBuilt = false;
    state.inventory.reset();
    state.closed = true;
    return 0;
}

int VELMOR_getDefaultOptions(const char** options)
{
    ModuleState& state = moduleState();
    if (state.closed || !options)
        return 1;
    *options = state.defaultOptions.fill(std::string_view(kDefaultOptions));
    return 0;
}

int VELMOR_getConfiguration(const char16_t** report, const char* options, const char* applicationName, uint32_t major,
                            uint32_t minor, uint32_t product, uint32_t, const char* language, const char* extras)
{
    ModuleState& state = moduleState();
    if (state.closed || !report)
        return 1;
    ReportRequest request;
    request.options = options ? options : "";
    request.applicationName = applicationName ? applicationName : "";
    request.major = major;
    request.minor = minor;
    request.product = product;
    request.language = language ? language : "";
    request.extras = extras;
    WText text = writeRequirementReport(moduleInventory(), request);
    *report = state.report.fill(text);
    return 0;
}

int VELMOR_getServerResponse(const char16_t** response, const char16_t* report, const char* url, const char* version,
                             int debug)
{
    ModuleState& state = moduleState();
    if (state.closed || !response || !url)
        return 1;
    std::string address = url;
    size_t colon = address.find(':');
    if (colon == std::string::npos)
        return 1;
    std::string scheme = lowerAscii(address.substr(0, colon));
    if (address.compare(colon + 1, 2, "//") != 0)
        return 1;
    size_t hostBegin = colon + 3;
    size_t slash = address.find('/', hostBegin);
    if (slash == std::string::npos)
        return 1;
    std::string host = address.substr(hostBegin, slash - hostBegin);
    std::string path = address.substr(slash);
    bool secure = scheme.find("https") != std::string::npos;

    ReportClient client(debug != 0);
    client.openSession();
    client.setConnectTimeout(10000);
    int result = 1;
    if (client.connectServer(host, secure)) {
        int status = client.postReport(view(report), path, version ? version : "");
        if (status == 200) {
            WText answer = client.readResponse();
            if (ReportClient::hasCategory(answer)) {
                *response = state.serverResponse.fill(answer);
                result = 0;
            }
        }
    }
    client.closeHandles();
    return result;
}

uint32_t VELMOR_getIssueCount(const char16_t* serverResponse)
{
    if (moduleState().closed)
        return 0;
    return static_cast<uint32_t>(issuePagesOf(moduleState(), serverResponse).size());
}

int VELMOR_getIssueHtml(const char16_t** page, uint32_t index, const char16_t* serverResponse)
{
    ModuleState& state = moduleState();
    if (state.closed || !page)
        return 1;
    const std::vector<IssuePage>& pages = issuePagesOf(state, serverResponse);
    if (index >= pages.size())
        return 1;
    *page = state.issuePage.fill(pages[index].text);
    return 0;
}

int VELMOR_getOfflineResponse(const char16_t** responses, const char16_t** title, const char16_t* report,
                              const char16_t* requirements, const char16_t* language, const char16_t* customResponses)
{
    ModuleState& state = moduleState();
    if (state.closed || !responses || !title)
        return 1;
    WText custom = customResponses ? WText(customResponses) : WText();
    OfflineResult result =
        judgeOffline(view(report), view(requirements), view(language), customResponses ? &custom : nullptr);
    state.keptResponses.fill(result.responses);
    *title = state.popupTitle.fill(result.title);
    *responses = state.offlineResponses.fill(result.document);
    return 0;
}

uint32_t VELMOR_getOfflineResponseCount(const char16_t* responses)
{
    return static_cast<uint32_t>(offlineResponseCount(view(responses)));
}

int VELMOR_getOfflineResponseAt(const char16_t** text, uint32_t index, const char16_t* responses)
{
    if (!text)
        return 1;
    std::optional<WText> response = offlineResponseAt(view(responses), index);
    if (!response)
        return 1;
    *text = moduleState().offlineResponse.fill(*response);
    return 0;
}

int VELMOR_getPopupText(const char16_t** title, const char16_t** body, const char16_t* popupId,
                        const char16_t* language, const char16_t* requirements)
{
    if (!title || !body)
        return 1;
    WText languageElement;
    if (readElement(view(requirements), view(language), languageElement) == kNotFound)
        return 1;
    WText popups;
    if (readElement(languageElement, u"popups", popups) == kNotFound)
        return 1;
    WText open = u"<popup id=\"" + WText(view(popupId)) + u"\">";
    size_t position = popups.find(open);
    while (position != WText::npos) {
        size_t begin = position + open.size();
        size_t end = popups.find(u"</popup>", begin);
        if (end == WText::npos)
            return 1;
        WView popup = WView(popups).substr(begin, end - begin);
        WText popupTitle, popupBody;
        if (readInnerText(popup, u"title", popupTitle) != kNotFound &&
            readInnerText(popup, u"body", popupBody) != kNotFound) {
            ModuleState& state = moduleState();
            *title = state.popupTitle.fill(popupTitle);
            *body = state.popupBody.fill(popupBody);
            return 0;
        }
        position = popups.find(open, end);
    }
    return 1;
}

unsigned char VELMOR_languageIsSupported(const char16_t* requirements, const char16_t* language)
{
    WText languages;
    if (readElement(view(requirements), u"languages", languages) == kNotFound)
        return 0;
    WText wanted = lowerAscii(view(language));
    WText lowered = lowerAscii(languages);
    const WText open = u"<language>";
    const WText close = u"</language>";
    for (size_t at = lowered.find(open); at != WText::npos; at = lowered.find(open, at + open.size())) {
        size_t begin = at + open.size();
        size_t end = lowered.find(close, begin);
        if (end == WText::npos)
            return 0;
        // A whole item, white space around it aside: "en" is not "french".
        WText item = lowered.substr(begin, end - begin);
        size_t first = item.find_first_not_of(u" \t\r\n");
        size_t last = item.find_last_not_of(u" \t\r\n");
        item = first == WText::npos ? WText() : item.substr(first, last + 1 - first);
        if (item == wanted)
            return 1;
    }
    return 0;
}

} // extern "C"
