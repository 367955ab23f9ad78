// Component registry entries: reading one from a registry file's text and writing it.
#include "zutils/ClassDesc.h"

#include <string.h>

#include <string>
#include <string_view>

#include "zutils/ClassFactory.h"
#include "zutils/LogSite.h"

namespace ZUtils {

namespace {

constexpr uint32_t kSupportedFileVersion = 1;
// A byte that valid UTF-8 never contains. It ends a word, a number or a comment and is passed over
// there; anywhere else it leads to an Error token.
constexpr unsigned char kEndMark = 0xFF;

bool isLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}
// A word may hold digits and underscores but must start with a letter, as Lexer::next checks.
bool isWordByte(unsigned char c)
{
    return isLetter(c) || isDigit(c) || c == '_';
}
// The bytes isspace takes below 0x80.
bool isSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isHexOrDash(unsigned char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-';
}

// One lexical unit. kind tells which of the other members counts, and the default End is what the
// lexer answers once the text is used up.
struct Token {
    enum Kind { End, Error, Id, Separator, Open, Close, Identifier, Text, Number };
    Kind kind = End;
    std::string_view text; // an identifier, or a string's bytes between its quotes
    UUID id{};
    uint32_t number = 0;
};

// The id written between brackets; malformed text gives the null id.
UUID decodeId(std::string_view digits)
{
    UUID id{};
    // decode gets a zero-terminated copy, as the view has no terminator of its own. Text of up to
    // kTextLength bytes fits the stack buffer, whose extra byte takes the zero.
    if (digits.size() <= UUID::kTextLength) {
        char text[UUID::kTextLength + 1];
        memcpy(text, digits.data(), digits.size());
        text[digits.size()] = '\0';
        id.decode(text);
    } else {
        id.decode(std::string(digits).c_str());
    }
    return id;
}

// The bytes as a string; bytes above 0x7F are kept as they are (UTF-8), and a zero
// byte ends the text.
String stringOf(std::string_view bytes)
{
    if (bytes.empty())
        return String();
    return String(bytes.data(), static_cast<uint32_t>(bytes.size()), String::UTF8);
}

// Cuts a registry file's text into tokens; identifiers and strings are views into the
// text.
class Lexer {
public:
    Lexer(const char* text, uint32_t length, uint32_t position) : mText(text), mLength(length), mPosition(position) {}

    // Offset just past the last token read, where a later lexer can take up.
    uint32_t position() const { return mPosition; }

    // Reads one token and moves past it. At the end of the text it gives End however often it is
    // called.
    Token next()
    {
        skipSpaceAndComments();
        Token token;
        if (mPosition >= mLength)
            return token;
        const unsigned char c = byte(mPosition++);
        switch (c) {
        case '{':
            token.kind = Token::Open;
            return token;
        case '}':
            token.kind = Token::Close;
            return token;
        case '[':
            return id();
        case '"':
            return text();
        case ':':
            // A single ":" is an error, and takes the byte after it along.
            token.kind = mPosition < mLength && byte(mPosition++) == ':' ? Token::Separator : Token::Error;
            return token;
        default:
            break;
        }
        if (isLetter(c)) {
            token.kind = Token::Identifier;
            const uint32_t start = mPosition - 1;
            // For "clsid [" passOver counts the 4 bytes after the "c", which gives a view of 5; an
            // end mark passed over is not counted.
            token.text = std::string_view(mText + start, 1 + passOver(isWordByte));
            return token;
        }
        // Decimal digits only: "12ab" gives the number 12 and then the identifier "ab", and a
        // minus sign is an error.
        if (isDigit(c)) {
            token.kind = Token::Number;
            const uint32_t start = mPosition - 1;
            const uint32_t end = start + 1 + passOver(isDigit);
            for (uint32_t at = start; at < end; ++at)
                token.number = token.number * 10u + uint32_t(byte(at) - '0'); // wraps around
            return token;
        }
        token.kind = Token::Error;
        return token;
    }

private:
    // Unsigned, since a plain char may be negative and would then never equal kEndMark.
    unsigned char byte(uint32_t at) const { return static_cast<unsigned char>(mText[at]); }

    // Moves past the bytes that `accepts` takes and answers how many there were; an end
    // mark right after them ends the word and is passed over too.
    template <class Accepts>
    uint32_t passOver(Accepts accepts)
    {
        const uint32_t start = mPosition;
        while (mPosition < mLength && accepts(byte(mPosition)))
            ++mPosition;
        const uint32_t count = mPosition - start;
        if (mPosition < mLength && byte(mPosition) == kEndMark)
            ++mPosition;
        return count;
    }

    void skipSpaceAndComments()
    {
        // Loops because blanks and comments can follow each other in any order. A "#" comment runs
        // through its newline.
        while (mPosition < mLength) {
            const unsigned char c = byte(mPosition);
            if (c == '#') {
                while (mPosition < mLength) {
                    const unsigned char d = byte(mPosition++);
                    if (d == '\n' || d == kEndMark)
                        break;
                }
            } else if (isSpace(c)) {
                ++mPosition;
            } else {
                return;
            }
        }
    }

    // After "[": hex digits and dashes up to "]".
    Token id()
    {
        Token token;
        const uint32_t start = mPosition;
        while (mPosition < mLength && isHexOrDash(byte(mPosition)))
            ++mPosition;
        if (mPosition >= mLength || byte(mPosition) != ']') {
            token.kind = Token::Error;
            return token;
        }
        // Only the kind of each byte has been checked, so even "[]" makes an Id token.
        token.kind = Token::Id;
        token.id = decodeId(std::string_view(mText + start, mPosition - start));
        ++mPosition;
        return token;
    }

    // After a quote: any bytes but the end mark up to the closing quote.
    Token text()
    {
        Token token;
        const uint32_t start = mPosition;
        // There are no escapes: a backslash is an ordinary byte, a string cannot contain a quote,
        // and it may span lines.
        while (mPosition < mLength && byte(mPosition) != '"' && byte(mPosition) != kEndMark)
            ++mPosition;
        if (mPosition >= mLength || byte(mPosition) != '"') {
            token.kind = Token::Error;
            return token;
        }
        token.kind = Token::Text;
        token.text = std::string_view(mText + start, mPosition - start);
        ++mPosition;
        return token;
    }

    const char* mText;
    uint32_t mLength;
    uint32_t mPosition;
};

// Words with a meaning in the registry format, compared case-sensitively; isName keeps them out of
// class names.
bool isKeyword(std::string_view word)
{
    static constexpr std::string_view keywords[] = {"clsid",    "library",      "libraryDebug", "description", "iids",
                                                    "priority", "majorVersion", "minorVersion", "version"};
    for (const std::string_view keyword : keywords) {
        if (word == keyword)
            return true;
    }
    return false;
}

bool isName(const Token& token)
{
    return token.kind == Token::Identifier && !isKeyword(token.text);
}

} // namespace

ClassDesc::ClassDesc(const UUID& clsid, const char* name, const char* description)
    : mClsid(clsid), mClassName(name ? name : ""), mDescription(description ? description : "")
{}

ClassDesc::ClassDesc(ClassFactoryExt* factory)
{
    init(factory);
}

void ClassDesc::clear()
{
    *this = ClassDesc();
}

// Fills the entry from what the factory reports; the factory must not be null and is not kept.
// Clearing first keeps a second call from piling new interfaces on the old ones.
void ClassDesc::init(ClassFactoryExt* factory)
{
    clear();
    factory->getCLSID(mClsid);
    mClassName = String(factory->className());
    mDescription = String(factory->classDescription());
    mLibraryName = String(factory->libraryName());
    const uint32_t count = factory->interfaceCount();
    for (uint32_t i = 0; i < count; ++i) {
        UUID iid;
        // An interface that the factory fails to give is left out instead of failing the whole
        // description.
        if (succeeded(factory->getInterface(i, iid)))
            mInterfaces.add(iid);
    }
    mPriority = factory->priority();
}

// Reads one entry from position on. On success position moves just past the closing brace, ready
// for the next call. On false, which also comes when no entry is left, position is unchanged and
// the members may be half filled.
bool ClassDesc::parse(const char* text, uint32_t length, uint32_t& position)
{
    clear();
    Lexer lexer(text, length, position);
    Token token = lexer.next();

    // The version is optional and may stand before any entry, as each call looks for it.
    if (token.kind == Token::Identifier && token.text == "version") {
        token = lexer.next();
        if (token.kind != Token::Number)
            return false;
        if (token.number != kSupportedFileVersion) {
            Z_LOG_ERROR("com", "Class registry file version %d not supported. Expected file version %d",
                        int(token.number), int(kSupportedFileVersion));
            return false;
        }
        token = lexer.next();
    }

    if (token.kind != Token::Identifier || token.text != "clsid")
        return false;
    token = lexer.next();
    if (token.kind != Token::Id)
        return false;
    mClsid = token.id;
    token = lexer.next();
    if (!isName(token))
        return false;
    std::string name(token.text);
    // Each round takes one "::" and the name after it, so the loop ends on the token after the
    // last name, which must be "{". "ZUtils::CLog {" goes round once. Blanks between the parts do
    // not get into the name.
    for (token = lexer.next(); token.kind == Token::Separator; token = lexer.next()) {
        token = lexer.next();
        if (!isName(token))
            return false;
        name += "::";
        name += token.text;
    }
    mClassName = stringOf(name);
    if (token.kind != Token::Open)
        return false;

    // Items may come in any order or not at all. A repeated text or number replaces the earlier
    // one, while repeated iids add up. Text that ends early gives an End token, which fails the
    // test below and stops the loop.
    for (token = lexer.next(); token.kind != Token::Close; token = lexer.next()) {
        if (token.kind != Token::Identifier)
            return false;
        const std::string_view item = token.text;
        if (item == "iids") {
            if (lexer.next().kind != Token::Open)
                return false;
            for (token = lexer.next(); token.kind == Token::Id; token = lexer.next())
                mInterfaces.add(token.id);
            if (token.kind != Token::Close)
                return false;
            // token is the inner "}" here. The loop fetches the next token before it tests for
            // Close, so this brace does not end the entry.
            continue;
        }
        const Token value = lexer.next();
        if (item == "library" || item == "libraryDebug" || item == "description") {
            if (value.kind != Token::Text)
                return false;
            String& field = item == "library"        ? mLibraryName
                            : item == "libraryDebug" ? mDebugLibraryName
                                                     : mDescription;
            field = stringOf(value.text);
        } else if (item == "priority" || item == "majorVersion" || item == "minorVersion") {
            if (value.kind != Token::Number)
                return false;
            uint32_t& field = item == "priority" ? mPriority : item == "majorVersion" ? mMajorVersion : mMinorVersion;
            field = value.number;
        } else {
            // An unknown item fails the whole entry rather than being skipped.
            return false;
        }
    }
    position = lexer.position();
    return true;
}

// Writes an entry in the form that parse reads, without the optional version in front. Empty
// texts, an empty interface list and zero version numbers are left out; priority is written even
// when it is 0.
void ClassDesc::print(FILE* out) const
{
    char id[UUID::kTextLength + 1];
    mClsid.encode(id);
    fprintf(out, "clsid [%s] %s {\n", id, mClassName.utf8());
    if (!mLibraryName.empty())
        fprintf(out, "\tlibrary \"%s\"\n", mLibraryName.utf8());
    if (!mDebugLibraryName.empty())
        fprintf(out, "\tlibraryDebug \"%s\"\n", mDebugLibraryName.utf8());
    if (!mDescription.empty())
        fprintf(out, "\tdescription \"%s\"\n", mDescription.utf8());
    if (!mInterfaces.empty()) {
        fprintf(out, "\tiids {\n");
        for (const UUID& iid : mInterfaces) {
            iid.encode(id);
            fprintf(out, "\t\t[%s]\n", id);
        }
        fprintf(out, "\t}\n");
    }
    // Unsigned, so that every priority reads back as written.
    fprintf(out, "\tpriority %u\n", mPriority);
    if (mMajorVersion != 0)
        fprintf(out, "\tmajorVersion %u\n", mMajorVersion);
    if (mMinorVersion != 0)
        fprintf(out, "\tminorVersion %u\n", mMinorVersion);
    fprintf(out, "}\n");
}

} // namespace ZUtils
