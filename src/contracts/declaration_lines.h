#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

// Private to the declaration parser: a declaration's text cut into logical lines and their
// pieces.
namespace livros::contracts {

struct Line {
    int number = 0;
    QString text;
};

// Logical lines: comments removed, a line that ends with "," or leaves a parenthesis open
// continues on the next one.
std::vector<Line> logicalLines(const QString& text);
// How many brackets ((, { or [) the text leaves open, quotes excepted; negative when it closes
// more than it opens.
int parenBalance(const QString& text);
// Splits at top-level occurrences of `separator` (outside quotes and brackets).
QStringList splitTopLevel(const QString& text, QChar separator);
// A name: a letter or underscore, then letters, digits, underscores and dots.
bool isIdentifier(const QString& text);

} // namespace livros::contracts
