#include "support/pdf_words.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << " failed";
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString unescape(QString text) {
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

} // namespace

QRectF PdfPage::find(const QString& phrase) const {
    const QStringList parts = phrase.split(u' ');
    for (size_t i = 0; i + parts.size() <= words.size(); ++i) {
        QRectF box;
        bool match = true;
        for (qsizetype k = 0; k < parts.size() && match; ++k) {
            match = words[i + k].text == parts[k];
            box = box.united(words[i + k].box);
        }
        if (match)
            return box;
    }
    return QRectF();
}

QString PdfPage::lineAt(double y) const {
    std::vector<PdfWord> line;
    for (const PdfWord& word : words)
        if (std::abs(word.box.center().y() - y) < 0.5)
            line.push_back(word);
    std::sort(line.begin(), line.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    QStringList texts;
    for (const PdfWord& word : line)
        texts.append(word.text);
    return texts.join(u' ');
}

std::vector<PdfPage> readPdf(const QString& path) {
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression element(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" "
                       "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfPage> pages;
    for (auto it = element.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page "))) {
            pages.push_back({{}, QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble())});
            continue;
        }
        const QPointF topLeft(m.captured(3).toDouble(), m.captured(4).toDouble());
        const QPointF bottomRight(m.captured(5).toDouble(), m.captured(6).toDouble());
        pages.back().words.push_back({unescape(m.captured(7)), QRectF(topLeft, bottomRight)});
    }
    return pages;
}

QString pdfFonts(const QString& path) {
    return run(QStringLiteral("pdffonts"), {path});
}
