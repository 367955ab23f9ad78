// What a token and a syntax-tree node both are: a fragment of a script's source with a
// kind, a text and the span of lines and columns it covers.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>

#include "zutils/Implement.h"

namespace ZScripting {

template <class Interface>
class SourceFragment : public ZUtils::Implement<Interface> {
public:
    void setKind(int32_t kind) override { mKind = kind; }
    int32_t getKind() override { return mKind; }
    void setText(const char* text) override { mText = text ? text : ""; }
    const char* getText() override { return mText.c_str(); }
    void setFirstLine(int32_t value) override { mFirstLine = value; }
    int32_t getFirstLine() override { return mFirstLine; }
    void setFirstColumn(int32_t value) override { mFirstColumn = value; }
    int32_t getFirstColumn() override { return mFirstColumn; }
    void setLastLine(int32_t value) override { mLastLine = value; }
    int32_t getLastLine() override { return mLastLine; }
    void setLastColumn(int32_t value) override { mLastColumn = value; }
    int32_t getLastColumn() override { return mLastColumn; }

protected:
    SourceFragment(int32_t kind, std::string text, int32_t firstLine = 0, int32_t firstColumn = 0, int32_t lastLine = 0,
                   int32_t lastColumn = 0)
        : mText(std::move(text)), mKind(kind), mFirstLine(firstLine), mFirstColumn(firstColumn), mLastLine(lastLine),
          mLastColumn(lastColumn)
    {}

    // The lexer and the parser grow the text in place.
    std::string mText;

private:
    int32_t mKind;
    int32_t mFirstLine;
    int32_t mFirstColumn;
    int32_t mLastLine;
    int32_t mLastColumn;
};

} // namespace ZScripting
