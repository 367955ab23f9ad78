// The statements that organise sources: "clip", "compile", "include", "sinclude" and
// "for".
#include <string>
#include <utility>
#include <vector>

#include "ProfileCompilerImpl.h"
#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zshell/Application.h"
#include "zutils/Implement.h"

namespace ZRender {

namespace {

constexpr int64_t kMaxRepetitions = 65536;
constexpr size_t kMaxRepeatedText = 16 << 20;
// Sources open at once, and compiles inside compiles: a file that includes or compiles
// itself would otherwise open it forever.
constexpr size_t kMaxNesting = 64;

ZUtils::Ptr<ZIO::MediaObject> resolveAgainst(const std::string& base, const char* path)
{
    ZIO::URI uri(ZIO::URI(base.c_str()), path);
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (uris)
        uris->resolve(uri.getText(), media.put());
    return media;
}

} // namespace

ZUtils::Result ProfileCompilerImpl::clipStatement(ProfileToken& token)
{
    ZUtils::Result result = expectToken(token, kTokenString);
    if (ZUtils::failed(result))
        return result;
    const std::string path = token.text.utf8();
    ProfileSourceReader* reader = current();
    const int32_t pathLine = reader->line;
    std::string name;
    if (nextToken(token) == keywordKind("as")) {
        if (ZUtils::failed(result = expectToken(token, kTokenString)))
            return result;
        name = token.text.utf8();
    } else {
        mLookahead = true;
    }
    // A missing file is reported at the line of its path, not of the token after it.
    const int32_t readLine = reader->line;
    reader->line = pathLine;
    ZUtils::Ptr<ZIO::MediaObject> imported;
    result = importFile(imported.put(), path.c_str(), name.c_str());
    reader->line = readLine;
    return result;
}

ZUtils::Result ProfileCompilerImpl::compileStatement(ProfileToken& token)
{
    ZUtils::Result result = expectToken(token, kTokenString);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZIO::MediaObject> media = resolveAgainst(currentUri(), token.text.utf8());
    if (!media || !media->exists())
        return ZUtils::kSuccess;
    if (mCompileDepth + 1 >= kMaxNesting)
        return error("Compiles nested too deeply at '%s'", token.text.utf8());
    auto nested = ZUtils::make<ProfileCompilerImpl>();
    if (!nested)
        return ZUtils::kFailure;
    nested->mCompileDepth = mCompileDepth + 1;
    nested->setErrorLogger(mErrorLogger.get());
    nested->setVerbose(mVerbose);
    return nested->compile(media.get(), mDatabase.get(), nullptr, mFlags);
}

ZUtils::Result ProfileCompilerImpl::includeStatement(ProfileToken& token)
{
    const bool optional = token.kind == keywordKind("sinclude");
    ZUtils::Result result = expectToken(token, kTokenString);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZIO::MediaObject> media = resolveAgainst(currentUri(), token.text.utf8());
    if (!media || !media->exists())
        return optional ? ZUtils::kSuccess : error("Can't open '%s'\n", token.text.utf8());
    if (mSources.size() >= kMaxNesting)
        return error("Includes nested too deeply at '%s'", token.text.utf8());
    if (mVerbose) {
        ZShell::CApplication application;
        ZUtils::Ptr<ZUtils::Logger> output;
        if (application && ZUtils::succeeded(application->getOutput(output.put())) && output)
            output->write(("Parsing include '" + std::string(media->uri()) + "'\n").c_str());
    }
    return openSource(media.get());
}

ZUtils::Result ProfileCompilerImpl::forStatement(ProfileToken& token)
{
    ZUtils::Result result = expectToken(token, kTokenIdentifier);
    if (ZUtils::failed(result))
        return result;
    const std::string name = token.text.utf8();
    if (ZUtils::failed(result = expectToken(token, kTokenOpenParen)))
        return result;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    nextToken(token);
    while (token.kind != kTokenCloseParen) {
        if (token.kind != kTokenInteger)
            return syntaxError(token);
        const int32_t first = token.intValue;
        int32_t last = first;
        if (nextToken(token) == kTokenRange) {
            if (ZUtils::failed(result = expectToken(token, kTokenInteger)))
                return result;
            last = token.intValue < first ? first : token.intValue;
            nextToken(token);
        }
        ranges.emplace_back(first, last);
    }
    if (ZUtils::failed(result = expectToken(token, kTokenOpenBrace)))
        return result;

    // The body: raw characters up to the matching "}".
    ProfileSourceReader& reader = *current();
    const int32_t bodyLine = reader.line;
    std::string body;
    int depth = 1;
    for (;;) {
        const int c = readChar(reader);
        if (c == -1) {
            ProfileToken open;
            open.kind = kTokenOpenBrace;
            return syntaxError(open);
        }
        if (c == '{')
            ++depth;
        if (c == '}' && --depth == 0)
            break;
        body += char(c);
    }

    // Each copy is a source held in memory: a range of millions would exhaust it.
    int64_t total = 0;
    for (const auto& [first, last] : ranges)
        total += int64_t(last) - first + 1;
    if (total > kMaxRepetitions || size_t(total) * body.size() > kMaxRepeatedText)
        return error("Too many repetitions in for %s", name.c_str());

    const std::string pattern = "${" + name + "}";
    std::vector<std::unique_ptr<ProfileSourceReader>> copies;
    for (const auto& [first, last] : ranges) {
        for (int64_t value = first; value <= last; ++value) {
            auto copy = std::make_unique<ProfileSourceReader>();
            copy->uri = reader.uri;
            copy->line = bodyLine;
            copy->fromText = true;
            copy->text = body;
            const std::string number = std::to_string(value);
            for (size_t at = copy->text.find(pattern); at != std::string::npos;
                 at = copy->text.find(pattern, at + number.size()))
                copy->text.replace(at, pattern.size(), number);
            copies.push_back(std::move(copy));
        }
    }
    // The first copy is read first.
    for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy)
        mSources.push_back(std::move(*copy));
    return ZUtils::kSuccess;
}

} // namespace ZRender
