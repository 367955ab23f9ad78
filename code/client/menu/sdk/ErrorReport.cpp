#include "ErrorReport.h"

#include <iterator>
#include <map>

namespace HV {

namespace {

const char* const kAnimals[] = {"Dog",     "Rabbit", "Cow",    "Bull",     "Goat",    "Pig",   "Lion",  "Tiger",
                                "Hamster", "Cat",    "Hippo",  "Zebra",    "Rhino",   "Sheep", "Whale", "Shrew",
                                "Mouse",   "Rat",    "Horse",  "Elephant", "Deer",    "Moose", "Elk",   "Bison",
                                "Buffalo", "Vole",   "Donkey", "Mule",     "Cheetah", "Puma",  "Otter", "Bear",
                                "Dolphin", "Panda",  "Monkey", "Gibbon"};
const char* const kBirds[] = {"Sparrow",     "Puffin",     "Eagle",     "Budgie",   "Parrot",    "Canary",  "Owl",
                              "Magpie",      "Penguin",    "Duck",      "Swan",     "Kestrel",   "Plover",  "Heron",
                              "Chicken",     "Goose",      "Partridge", "Toucan",   "Ostrich",   "Emu",     "Starling",
                              "Vulture",     "Kingfisher", "Jay",       "Cardinal", "Egret",     "Peacock", "Chaffinch",
                              "Nightingale", "Turkey",     "Albatross", "Hawk",     "Cormorant", "Dove",    "Pigeon"};
constexpr uint32_t kFirstAnimal = 0x80041502u;
constexpr uint32_t kFirstBird = 0x80041601u;

// The texts by tag.
std::map<std::string, std::string> errorTexts()
{
    const std::string site = kServiceWebSite;
    return {
        {"serverMissingErrorTitleFitTextTag", "Halvoran was unable to connect to the Halvoran Servers."},
        {"serverMissingErrorFitTextTag",
         "You must be online to use Halvoran. If you have a personal firewall, check that the Halvoran executable is "
         "allowed access to the internet. Halvoran uses TCP/IP ports: 88(kerberos), 123(ntp), 30002, 30003, "
         "30004(halvoran). See " +
             site + " for service status"},
        {"serverShutdownErrorTitleFitTextTag", "Server Shutdown"},
        {"serverShutdownTag",
         "The Halvoran server has been shut down. This can happen for upgrades and maintenance. Normally the server "
         "will be back up again after 10 minutes. If the server isn't back after 60 minutes, please check " +
             site + " for service news."},
        {"serverLostErrorTitleFitTextTag", "Server Connection Lost"},
        {"serverLostTag", "The browser has lost its connection to the Halvoran server. Please check " + site +
                              " for service news, and check your internet connection. If you continue to have "
                              "problems connecting, please contact Halvoran support quoting the code above."},
        {"badUserLoginRefusedTag",
         "Your username or password were not recognised. Please check that they were spelled correctly. If you have "
         "forgotten your password, you can reset it at " +
             site + ". If you continue to have problems signing in, contact Halvoran support quoting the code above."},
        {"noKerberosLoginRefusedTag",
         "There was a problem connecting to Halvoran's validation system. You may be behind a firewall which is "
         "blocking access to the Halvoran servers. Please ask your systems administrator to open the following "
         "TCP/IP ports: 88(kerberos), 123(ntp), 30002, 30003 (Halvoran data ports)."},
        {"badAuthLoginRefusedTag",
         "Your user account could not be authorized by Halvoran. If you are not the main user for this account, "
         "please ask the main user to sign in first to initialize the account on this computer.\nYou can check your "
         "account details by logging in at " +
             site +
             ". Please contact Halvoran accounts if you continue to have problems signing in, quoting the code "
             "above."},
        {"wvLoginRefusedTag", "A new version of Halvoran is available.\nPlease restart Halvoran the Start Menu."},
        {"wrongVersionErrorTitleFitTextTag", "Update Required"},
        {"notOnlineTextTag", "You must be online to use Halvoran. If you have a personal firewall, please check that "
                             "the Halvoran executable is allowed access to the Internet."},
        {"defaultTag", "Halvoran has encountered a problem. If the problem persists, please contact Halvoran support "
                       "quoting the code above."},
    };
}

// The title's tag (null for "Error") and the text's tag of a code.
struct ReportTags {
    const char* title;
    const char* text;
};

ReportTags reportTags(uint32_t code)
{
    switch (code) {
    case 0x80041603u:
        return {nullptr, "notOnlineTextTag"};
    case 0x80041504u:
    case 0x80041505u:
        return {nullptr, "noKerberosLoginRefusedTag"};
    case 0x80041508u:
    case 0x80041509u:
        return {nullptr, "badUserLoginRefusedTag"};
    case 0x8004150Au:
    case 0x8004150Bu:
    case 0x80041515u:
        return {"serverMissingErrorTitleFitTextTag", "serverMissingErrorFitTextTag"};
    case 0x8004150Du:
        return {nullptr, "badAuthLoginRefusedTag"};
    case 0x80041510u:
        return {"serverLostErrorTitleFitTextTag", "serverLostTag"};
    case 0x80041511u:
        return {"serverShutdownErrorTitleFitTextTag", "serverShutdownTag"};
    case 0x80041514u:
        return {"wrongVersionErrorTitleFitTextTag", "wvLoginRefusedTag"};
    default:
        return {nullptr, "defaultTag"};
    }
}

} // namespace

std::string resultCodeWord(uint32_t code)
{
    if (code >= kFirstAnimal && code - kFirstAnimal < std::size(kAnimals))
        return kAnimals[code - kFirstAnimal];
    if (code >= kFirstBird && code - kFirstBird < std::size(kBirds))
        return kBirds[code - kFirstBird];
    return std::to_string(int32_t(code));
}

std::string composeErrorReport(uint32_t code)
{
    const std::map<std::string, std::string> texts = errorTexts();
    auto lookUp = [&](const char* tag) {
        auto found = texts.find(tag);
        return found == texts.end() ? std::string("UNKNOWN") : found->second;
    };
    const ReportTags tags = reportTags(code);
    const std::string title = tags.title ? lookUp(tags.title) : std::string("Error");
    return "Error Code: " + resultCodeWord(code) + "\n\n" + title + "\n\n" + lookUp(tags.text);
}

} // namespace HV
