#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

// What a reader sees in a PDF: the words of each page with their boxes, in points from the
// page's top-left corner, as poppler's pdftotext reads them.
struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfPage {
    std::vector<PdfWord> words;
    QSizeF size; // in points

    // The first run of consecutive words spelling `phrase` (words separated by one space);
    // its box is the union of theirs. Null box when absent.
    QRectF find(const QString& phrase) const;
    bool contains(const QString& phrase) const { return !find(phrase).isNull(); }
    // The words whose box centre lies on the same line as `y` (within half a point), left to
    // right, joined with spaces.
    QString lineAt(double y) const;
};

std::vector<PdfPage> readPdf(const QString& path);
// The font list of `pdffonts`.
QString pdfFonts(const QString& path);

constexpr double pointsPerMm = 72.0 / 25.4;
