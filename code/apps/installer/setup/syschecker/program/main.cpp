// zsyscheck: runs the requirements checker on this machine and prints its requirement
// report and, given a requirements document, the offline judgement.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "zsetup/Velmor.h"

namespace {

// Shared by --help, which prints it to standard output, and by refuse, which prints it to standard
// error after the problem. The exit codes listed at its end are the literal return values in main
// and refuse, so a change to one must be made in the other.
const char* const kUsage = "Usage: zsyscheck [options]\n"
                           "Checks this machine against a product's requirements.\n"
                           "  --requirements=FILE  judge the machine against this requirements document\n"
                           "  --responses=FILE     response texts for the judgement (built-in English without)\n"
                           "  --language=CODE      language of the responses (default eng)\n"
                           "  --application=NAME   application named in the report (default Halvoran)\n"
                           "  --options=LIST       report sections, separated by ';' (default: all of them:\n"
                           "                       win32://cpus, directx://videocards, win32://memory, ...)\n"
                           "  --help               show this text\n"
                           "  --version            show the version\n"
                           "Exits with 0 when the report was written (and the judgement is \"pass\"), 1 when\n"
                           "the machine or a document could not be read, 2 for a wrong command line, and 3\n"
                           "when the judgement is \"fail\".\n";

// The first section of the list that the report does not know ("" when it knows all);
// `known` is the list of every section (the default).
std::string unknownSection(const std::string& list, const std::string& known)
{
    // Empty pieces, as from "a;;b" or a closing ";", are passed over, so an empty list has no
    // unknown section.
    std::istringstream sections(list);
    for (std::string section; std::getline(sections, section, ';');)
        if (!section.empty() && (";" + known).find(";" + section + ";") == std::string::npos)
            return section;
    return std::string();
}

// Documents larger than this are no product's requirements or responses.
constexpr size_t kMaxDocument = size_t{16} << 20;

// The document in the file, widened; "" with the reason in `error` when it is no
// readable regular file of at most kMaxDocument bytes, or an empty one, or one without
// an element `element` (its open tag with attributes, then its close tag) when one is
// named.
std::u16string readDocument(const char* path, const char* element, std::string& error)
{
    // With an error code the check gives false instead of throwing, so a missing path and a folder
    // end in the same message.
    std::error_code failure;
    if (!std::filesystem::is_regular_file(path, failure)) {
        error = "is not a file";
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    // One byte more than the limit is asked for: a file of exactly 16 MiB passes, while a longer
    // one gives kMaxDocument + 1 bytes and is known as too large without being read to its end.
    std::string bytes(kMaxDocument + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets failbit and eofbit together, which is the usual case
    // here. Only badbit, or a failure without the end of the file, is a read error.
    if (file.bad() || (!file && !file.eof())) {
        error = "cannot be read";
        return {};
    }
    // Cuts off the zero fill behind the bytes read; the size and emptiness checks below depend on
    // it.
    bytes.resize(static_cast<size_t>(file.gcount()));
    if (bytes.size() > kMaxDocument) {
        error = "is larger than 16 MiB";
        return {};
    }
    // Callers tell failure by an empty text, so an empty file needs a reason of its own.
    if (bytes.empty()) {
        error = "is empty";
        return {};
    }
    // The blank after the name keeps a longer name such as "<requirements" from matching
    // "<requirement ". For an empty `element` the two tags are built but not tested.
    const std::string open = std::string("<") + element + " ";
    const std::string close = std::string("</") + element + ">";
    size_t start = bytes.find(open);
    // The close tag is sought from the open tag onward, so one that stands only before it does not
    // count.
    if (*element && (start == std::string::npos || bytes.find(close, start) == std::string::npos)) {
        error = std::string("holds no <") + element + "> element";
        return {};
    }
    std::u16string text;
    // Taken as unsigned, a byte 0xE9 becomes U+00E9; a signed char would be sign-extended to
    // 0xFFE9.
    for (unsigned char c : bytes)
        text.push_back(c); // requirements documents are ASCII
    return text;
}

// Writes one byte for a unit below 0x80, two below 0x800 and three from there on; null gives "".
// U+00E9 becomes 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
std::string narrow(const char16_t* text)
{
    std::string out;
    for (; text && *text; ++text) {
        char32_t c = *text;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Gives the text behind `name` when the argument begins with it, else null. The names passed in
// end with "=", so "--language=" gives "" rather than null and counts as given.
const char* option(const char* argument, const char* name)
{
    size_t length = std::strlen(name);
    return std::strncmp(argument, name, length) == 0 ? argument + length : nullptr;
}

// The problem and the usage on standard error; the exit code 2.
int refuse(const std::string& problem)
{
    std::fprintf(stderr, "zsyscheck: %s\n\n%s", problem.c_str(), kUsage);
    return 2;
}

} // namespace

// The report is printed before any document is opened, so it is already on standard output when a
// later step ends with 1. Without --requirements the run stops there with 0.
int main(int argc, char** argv)
{
    const char* requirements = nullptr;
    const char* responses = nullptr;
    std::string language = "eng";
    std::string application = "Halvoran";
    const char* chosenOptions = nullptr;
    // Arguments are taken in order: a repeated option keeps its last value, and --help or
    // --version ends the run at once, even with a wrong argument after it.
    for (int i = 1; i < argc; ++i) {
        const char* value = nullptr;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zsyscheck (Halvoran) %s\n", Z_PRODUCT_VERSION);
            return 0;
        } else if ((value = option(argv[i], "--requirements="))) {
            requirements = value;
        } else if ((value = option(argv[i], "--responses="))) {
            responses = value;
        } else if ((value = option(argv[i], "--language="))) {
            language = value;
        } else if ((value = option(argv[i], "--application="))) {
            application = value;
        } else if ((value = option(argv[i], "--options="))) {
            chosenOptions = value;
        } else {
            return refuse(std::string(argv[i][0] == '-' ? "unknown option '" : "unexpected argument '") + argv[i] +
                          "'");
        }
    }
    // Serves twice: as the list used without --options, and as the list of known sections that a
    // chosen one is checked against.
    const char* defaults = nullptr;
    if (VELMOR_getDefaultOptions(&defaults) != 0)
        return 1;
    // A section the report does not know would be left out without a word.
    const std::string chosen = chosenOptions ? chosenOptions : defaults;
    if (const std::string unknown = unknownSection(chosen, defaults); !unknown.empty())
        return refuse("unknown report section '" + unknown + "' in --options");
    const char* options = chosen.c_str();
    const char16_t* report = nullptr;
    if (VELMOR_getConfiguration(&report, options, application.c_str(), 1, 7, 10862, 0, language.c_str(), nullptr) != 0)
        return 1;
    // Copied because the library owns the buffer and may refill it, while the judgement further
    // down still needs the report.
    std::u16string reportText = report;
    std::fputs(narrow(reportText.c_str()).c_str(), stdout);
    if (!requirements) {
        VELMOR_cleanup();
        return 0;
    }
    std::string problem;
    std::u16string requirementsText = readDocument(requirements, "requirement", problem);
    if (requirementsText.empty()) {
        std::fprintf(stderr, "zsyscheck: the requirements document '%s' %s\n", requirements, problem.c_str());
        VELMOR_cleanup();
        return 1;
    }
    std::u16string responsesText;
    if (responses) {
        // No element is named, so a file that is not empty and keeps to the size limit is accepted
        // whatever it holds.
        responsesText = readDocument(responses, "", problem);
        if (responsesText.empty()) {
            std::fprintf(stderr, "zsyscheck: the responses document '%s' %s\n", responses, problem.c_str());
            VELMOR_cleanup();
            return 1;
        }
    }
    std::u16string languageText(language.begin(), language.end());
    const char16_t* document = nullptr;
    const char16_t* title = nullptr;
    if (VELMOR_getOfflineResponse(&document, &title, reportText.c_str(), requirementsText.c_str(), languageText.c_str(),
                                  responses ? responsesText.c_str() : nullptr) != 0)
        return 1;
    std::u16string documentText = document;
    uint32_t count = VELMOR_getOfflineResponseCount(documentText.c_str());
    // The judgement is the number of responses: none means the machine passed.
    std::printf("\nJudgement: %s\n", count == 0 ? "pass" : "fail");
    for (uint32_t i = 0; i < count; ++i) {
        const char16_t* response = nullptr;
        if (VELMOR_getOfflineResponseAt(&response, i, documentText.c_str()) == 0)
            std::printf("%s: %s\n", narrow(title).c_str(), narrow(response).c_str());
    }
    VELMOR_cleanup();
    return count == 0 ? 0 : 3;
}
