/*
 * Splits text into lines within a width using the font table's widths. wrapText packs words
 * greedily and uses fittingPrefix to cut words wider than the whole width.
 */
#include "platform/report/text_wrap.h"

namespace platform::report {

QString fittingPrefix(FontTable& fonts, int font, const QString& text, double width) {
    double used = 0.0;
    qsizetype count = 0;
    for (; count < text.size(); ++count) {
        // Character widths are summed one by one, so the prefix stops before the character that
        // would cross the width. A first character that is too wide gives an empty prefix.
        used += fonts.width(font, QStringView(text).mid(count, 1));
        if (used > width)
            break;
    }
    return text.left(count);
}

QStringList wrapText(FontTable& fonts, int font, const QString& text, double width) {
    QStringList lines;
    const double space = fonts.width(font, u" ");
    QString content = text;
    content.remove(u'\r');
    for (const QString& paragraph : content.split(u'\n')) {
        QString line;
        double lineWidth = 0.0;
        for (QString word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            double wordWidth = fonts.width(font, word);
            if (!line.isEmpty() && lineWidth + space + wordWidth <= width) {
                line += u' ' + word;
                lineWidth += space + wordWidth;
                continue;
            }
            if (!line.isEmpty())
                lines.append(line);
            // An overwide word is cut into fitting parts of at least one character each, so it
            // shrinks on every pass. What remains starts the next line.
            while (wordWidth > width && word.size() > 1) {
                QString part = fittingPrefix(fonts, font, word, width);
                if (part.isEmpty())
                    part = word.left(1);
                lines.append(part);
                word = word.mid(part.size());
                wordWidth = fonts.width(font, word);
            }
            line = word;
            lineWidth = wordWidth;
        }
        // Each paragraph adds at least one line, and a blank paragraph adds an empty one.
        lines.append(line);
    }
    return lines;
}

} // namespace platform::report
