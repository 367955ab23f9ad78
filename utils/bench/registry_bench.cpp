// Loading the component registry every program reads at start ("zsdk.zcom", found
// beside the program as the factory manager finds it): its entries read by
// ClassDesc::parse, and the whole registry entered into the factory manager, against a
// plain pass over the same text into records of the same fields (the anchor: tokens as
// views into the text, one string made per text field).
#include <benchmark/benchmark.h>

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "zbench/BestTimeReporter.h"
#include "zutils/ClassDesc.h"
#include "zutils/FactoryManager.h"

namespace {

using ZUtils::ClassDesc;
using ZUtils::String;
using ZUtils::UUID;

constexpr const char* kRegistryName = "zsdk.zcom";

struct Registry {
    std::string path;
    std::string text;
};

// The start registry's path and text; empty when the manager finds no such file.
const Registry& startRegistry()
{
    static const Registry registry = [] {
        Registry found;
        ZUtils::CFactoryManager manager;
        char path[4096];
        uint32_t length = sizeof path;
        if (!manager || manager->findRegistry(kRegistryName, &length, path) != ZUtils::kSuccess)
            return found;
        std::ifstream file(path, std::ios::binary);
        found.text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        found.path = path;
        return found;
    }();
    return registry;
}

bool haveRegistry(benchmark::State& state)
{
    if (!startRegistry().text.empty())
        return true;
    state.SkipWithError("zsdk.zcom is not beside the program");
    return false;
}

void BM_ReadRegistryEntries(benchmark::State& state)
{
    if (!haveRegistry(state))
        return;
    const std::string& text = startRegistry().text;
    for (auto _ : state) {
        ClassDesc entry;
        uint32_t position = 0;
        uint32_t count = 0;
        while (entry.parse(text.data(), uint32_t(text.size()), position))
            ++count;
        benchmark::DoNotOptimize(count);
    }
}

// The whole registry entered into the factory manager: its stand-by factories made and
// installed. The registry the manager loaded at start is taken out first and entered
// again at the end; each registry entered is taken out again outside the timing.
void BM_EnterRegistry(benchmark::State& state)
{
    if (!haveRegistry(state))
        return;
    const Registry& registry = startRegistry();
    ZUtils::CFactoryManager manager;
    const uint32_t length = uint32_t(registry.text.size());
    manager->unloadRegistry(kRegistryName);
    for (auto _ : state) {
        if (manager->parseRegistry(registry.path.c_str(), registry.text.data(), length) != ZUtils::kSuccess) {
            state.SkipWithError("the registry could not be entered");
            break;
        }
        state.PauseTiming();
        manager->unloadRegistry(kRegistryName);
        state.ResumeTiming();
    }
    manager->parseRegistry(registry.path.c_str(), registry.text.data(), length);
}

// --- The anchor ---

struct Record {
    UUID clsid{};
    String className;
    String description;
    String libraryName;
    String debugLibraryName;
    ZUtils::Vector<UUID> interfaces;
    uint32_t priority = 0;
    uint32_t majorVersion = 0;
    uint32_t minorVersion = 0;
};

// A plain tokenizer: words, numbers, quoted texts and bracketed ids as views.
class PlainTokens {
public:
    explicit PlainTokens(std::string_view text) : mText(text) {}

    std::string_view next()
    {
        while (mAt < mText.size()) {
            const char c = mText[mAt];
            if (c == '#') {
                while (mAt < mText.size() && mText[mAt] != '\n')
                    ++mAt;
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++mAt;
            } else {
                break;
            }
        }
        const size_t start = mAt;
        if (mAt >= mText.size())
            return {};
        const char c = mText[mAt++];
        if (c == '"' || c == '[') {
            const char close = c == '"' ? '"' : ']';
            while (mAt < mText.size() && mText[mAt] != close)
                ++mAt;
            ++mAt;
        } else if (c != '{' && c != '}') {
            while (mAt < mText.size() && !strchr(" \t\n\r{}\"[", mText[mAt]))
                ++mAt;
        }
        return mText.substr(start, mAt - start);
    }

private:
    std::string_view mText;
    size_t mAt = 0;
};

String stringOf(std::string_view quoted)
{
    if (quoted.size() <= 2)
        return String();
    return String(quoted.data() + 1, uint32_t(quoted.size() - 2), String::UTF8);
}

UUID idOf(std::string_view bracketed)
{
    char digits[UUID::kTextLength + 1] = {};
    memcpy(digits, bracketed.data() + 1, std::min<size_t>(bracketed.size() - 2, UUID::kTextLength));
    UUID id{};
    id.decode(digits);
    return id;
}

uint32_t numberOf(std::string_view digits)
{
    uint32_t number = 0;
    for (const char c : digits)
        number = number * 10u + uint32_t(c - '0');
    return number;
}

// Reads the well-formed entries of the text; false at the first entry it cannot read.
bool readPlain(std::string_view text, std::vector<Record>& records)
{
    PlainTokens tokens(text);
    for (std::string_view token = tokens.next(); !token.empty(); token = tokens.next()) {
        if (token == "version") {
            tokens.next();
            continue;
        }
        if (token != "clsid")
            return false;
        Record& record = records.emplace_back();
        record.clsid = idOf(tokens.next());
        const std::string_view name = tokens.next();
        record.className = String(name.data(), uint32_t(name.size()), String::UTF8);
        if (tokens.next() != "{")
            return false;
        for (token = tokens.next(); token != "}"; token = tokens.next()) {
            if (token == "iids") {
                tokens.next();
                for (token = tokens.next(); token != "}"; token = tokens.next())
                    record.interfaces.add(idOf(token));
            } else if (token == "library") {
                record.libraryName = stringOf(tokens.next());
            } else if (token == "libraryDebug") {
                record.debugLibraryName = stringOf(tokens.next());
            } else if (token == "description") {
                record.description = stringOf(tokens.next());
            } else if (token == "priority") {
                record.priority = numberOf(tokens.next());
            } else if (token == "majorVersion") {
                record.majorVersion = numberOf(tokens.next());
            } else if (token == "minorVersion") {
                record.minorVersion = numberOf(tokens.next());
            } else {
                return false;
            }
        }
    }
    return true;
}

void BM_ReadPlain(benchmark::State& state)
{
    if (!haveRegistry(state))
        return;
    const std::string_view text = startRegistry().text;
    for (auto _ : state) {
        std::vector<Record> records;
        benchmark::DoNotOptimize(readPlain(text, records));
        benchmark::DoNotOptimize(records.data());
    }
}

BENCHMARK(BM_ReadRegistryEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterRegistry)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPlain)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv,
                         {{"BM_ReadRegistryEntries", "BM_ReadPlain"}, {"BM_EnterRegistry", "BM_ReadPlain"}});
}
