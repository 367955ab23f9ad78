// The colours of script text ("text/x-script.zscript") in a text edit: the language's
// keywords and type names, string and character literals, and line and block comments
// (a block comment may run over several lines). The host's media-viewer registry makes
// one for a text edit that shows a script.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace ZStudioHost {

class ScriptHighlighter final : public QSyntaxHighlighter {
public:
    explicit ScriptHighlighter(QTextDocument* document);

    static QTextCharFormat keywordFormat();
    static QTextCharFormat literalFormat();
    static QTextCharFormat commentFormat();

protected:
    void highlightBlock(const QString& text) override;
};

} // namespace ZStudioHost
