/*
 * Cuts declaration text into logical lines and splits those lines at top-level separators.
 * logicalLines removes # comments that are outside quotes from each physical line and trims it. It
 * then keeps appending the following lines while the running bracket balance from parenBalance
 * stays positive or the text ends with a comma. parenBalance and splitTopLevel share the Nesting
 * tracker, so text inside quotes hides brackets and separators alike.
 */
#include "contracts/declaration_lines.h"

#include <QRegularExpression>

namespace livros::contracts {

namespace {

// A # inside single or double quotes is kept. An unclosed quote hides every later # on that
// physical line.
QString stripComment(const QString& line) {
    char16_t quote = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'#') {
            return line.left(i);
        }
    }
    return line;
}

const QRegularExpression& identifierPattern() {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    return pattern;
}

// Follows quotes and bracket nesting one character at a time.
struct Nesting {
    int depth = 0;
    char16_t quote = 0;

    // True for a character that is neither inside quotes nor a quote or bracket itself.
    bool step(char16_t c) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(' || c == u'{' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u'}' || c == u']') {
            --depth;
        } else {
            return true;
        }
        return false;
    }
};

} // namespace

// Extra closing brackets make the result negative. On a continued line this lowers the running
// depth and can close the logical line early.
int parenBalance(const QString& text) {
    Nesting nesting;
    for (const QChar ch : text)
        nesting.step(ch.unicode());
    return nesting.depth;
}

std::vector<Line> logicalLines(const QString& text) {
    std::vector<Line> lines;
    const QStringList physical = text.split(u'\n');
    Line current;
    bool open = false;
    int depth = 0;
    for (int i = 0; i < physical.size(); ++i) {
        const QString stripped = stripComment(physical[i]).trimmed();
        if (!open) {
            if (stripped.isEmpty())
                continue;
            current = Line{i + 1, stripped};
            // Each logical line counts its own depth from zero and keeps the number of its first
            // physical line.
            depth = 0;
        } else if (!stripped.isEmpty()) {
            current.text += u' ' + stripped;
        }
        depth += parenBalance(stripped);
        // Example: "- Op(a: X," leaves depth 1 and ends with a comma, so the next physical line is
        // appended after a space. The line is pushed once depth is back to zero and no comma ends
        // it.
        open = current.text.endsWith(u',') || depth > 0;
        if (!open)
            lines.push_back(current);
    }
    if (open)
        lines.push_back(current); // reported as unbalanced where it is parsed
    return lines;
}

QStringList splitTopLevel(const QString& text, QChar separator) {
    QStringList parts;
    Nesting nesting;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // step runs for every character, so quote and depth tracking never skip one. A separator
        // counts only at depth zero outside quotes. Example: "a, f(b, c)" split at ',' gives "a"
        // and "f(b, c)".
        if (nesting.step(text[i].unicode()) && text[i] == separator && nesting.depth == 0) {
            parts << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    // The tail after the last separator is always appended, so empty text yields one empty part.
    parts << text.mid(start).trimmed();
    return parts;
}

bool isIdentifier(const QString& text) {
    return identifierPattern().match(text).hasMatch();
}

} // namespace livros::contracts
