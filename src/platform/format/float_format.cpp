/*
 * Formats a double through a picture of up to three sections. splitSections yields the sections,
 * and formatFloat picks the positive, negative or zero one. parse turns the chosen section into
 * tokens and digit counts. roundedDigits turns the magnitude into rounded integer and fraction
 * digit strings. write lays those digits into the tokens with separators from FormatSettings. The
 * sign never enters the digits; formatFloat adds '-' itself only when no negative section exists.
 */
#include "platform/format/float_format.h"

#include <QList>
#include <algorithm>
#include <cmath>

namespace platform::format {

namespace {

// One section of a picture, split into what it writes.
struct Picture {
    enum class Kind { Literal, IntegerDigit, DecimalPoint, DecimalDigit };
    struct Token {
        Kind kind;
        QString text; // literals only
    };
    QList<Token> tokens;
    int integerPlaceholders = 0;
    int minIntegerDigits = 0;
    int decimals = 0;
    // The count of decimals up to the last '0' after the point: "0.0#" has decimals 2 and
    // minDecimals 1.
    int minDecimals = 0;
    bool thousands = false;
};

// Splits at each ';' outside quotes and always yields at least one section; an empty format yields
// one empty section.
QList<QStringView> splitSections(QStringView format) {
    QList<QStringView> sections;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.append(format.mid(start, i - start));
            start = i + 1;
        }
    }
    sections.append(format.mid(start));
    return sections;
}

Picture parse(QStringView section) {
    Picture picture;
    bool afterPoint = false;
    int firstZero = -1;
    auto literal = [&](QChar c) {
        if (picture.tokens.isEmpty() || picture.tokens.last().kind != Picture::Kind::Literal)
            picture.tokens.append({Picture::Kind::Literal, QString()});
        picture.tokens.last().text.append(c);
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'\'' || c == u'"') {
            for (++i; i < section.size() && section[i] != c; ++i)
                literal(section[i]);
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++picture.decimals;
                if (c == u'0')
                    picture.minDecimals = picture.decimals;
                picture.tokens.append({Picture::Kind::DecimalDigit, QString()});
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = picture.integerPlaceholders;
                ++picture.integerPlaceholders;
                picture.tokens.append({Picture::Kind::IntegerDigit, QString()});
            }
        } else if (c == u'.') {
            // Only the first '.' becomes the point; later dots write nothing.
            if (!afterPoint) {
                afterPoint = true;
                picture.tokens.append({Picture::Kind::DecimalPoint, QString()});
            }
        } else if (c == u',') {
            // A ',' anywhere before the point only turns grouping on and writes nothing itself.
            // After the point it is dropped.
            if (!afterPoint)
                picture.thousands = true;
        } else {
            literal(c);
        }
    }
    // Every placeholder from the first '0' on must be filled. In "#,#00" the first '0' is the
    // third of four placeholders, so at least 2 integer digits are written.
    picture.minIntegerDigits = firstZero < 0 ? 0 : picture.integerPlaceholders - firstZero;
    return picture;
}

// The magnitude as decimal digits rounded to a number of decimals: integer part without
// leading zeros ("" for zero) and exactly `decimals` fraction digits.
struct Digits {
    QString integer;
    QString fraction;
    bool isZero() const {
        return integer.isEmpty() &&
               std::all_of(fraction.cbegin(), fraction.cend(), [](QChar c) { return c == u'0'; });
    }
};

// Traced: 1234.5 with 2 decimals gives "1.23450000000000e+03", so the digits are "123450000000000"
// and pointPos is 4. keep is 6, digits[6] is '0' so nothing rounds, and the result is integer
// "1234" and fraction "50".
Digits roundedDigits(double magnitude, int decimals) {
    Digits result;
    if (magnitude == 0.0 || !std::isfinite(magnitude)) {
        result.fraction.fill(u'0', decimals);
        return result;
    }
    // 15 significant digits: value = 0.d1d2...d15 x 10^pointPos.
    const QString scientific = QString::number(magnitude, 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(1) + scientific.mid(2, e - 2);
    int pointPos = scientific.mid(e + 1).toInt() + 1;
    const int keep = pointPos + decimals;
    // The value lies more than one place below the last decimal, so it rounds to nothing: 0.0004
    // with 2 decimals has pointPos -3 and keep -1.
    if (keep < 0) {
        digits.clear();
    } else if (keep < digits.size()) {
        const bool up = digits[keep] >= u'5';
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == u'9')
                digits[i--] = u'0';
            if (i >= 0) {
                digits[i] = QChar(digits[i].unicode() + 1);
            } else {
                digits.prepend(u'1');
                ++pointPos;
            }
        }
    }
    // Place the point: pad with zeros on either side as needed.
    if (pointPos <= 0) {
        digits.prepend(QString(-pointPos, u'0'));
        pointPos = 0;
    }
    // Fewer significant digits than places needed: zeros are added on the right.
    if (digits.size() < pointPos + decimals)
        digits.append(QString(pointPos + decimals - digits.size(), u'0'));
    result.integer = digits.left(pointPos);
    result.fraction = digits.mid(pointPos, decimals);
    while (result.integer.startsWith(u'0'))
        result.integer.remove(0, 1);
    return result;
}

QString write(const Picture& picture, Digits digits, const FormatSettings& settings) {
    QString integer = digits.integer;
    if (integer.size() < picture.minIntegerDigits)
        integer.prepend(QString(picture.minIntegerDigits - integer.size(), u'0'));
    QString fraction = digits.fraction;
    // Zeros past minDecimals are dropped: with "0.0#", 2.50 writes "2,5" and 2.00 writes "2,0".
    while (fraction.size() > picture.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);

    QString out;
    const qsizetype length = integer.size();
    auto digit = [&](qsizetype index) {
        out.append(integer[index]);
        const qsizetype fromRight = length - 1 - index;
        // A separator follows each digit that has a positive multiple of three digits to its
        // right, so 1234567 gives "1.234.567".
        if (picture.thousands && fromRight > 0 && fromRight % 3 == 0)
            out.append(settings.thousandSeparator);
    };
    int integerSlot = 0;
    int decimalSlot = 0;
    for (const Picture::Token& token : picture.tokens) {
        switch (token.kind) {
        case Picture::Kind::Literal:
            out.append(token.text);
            break;
        case Picture::Kind::IntegerDigit: {
            // Digits are aligned to the right of the placeholders; the first placeholder
            // also takes every digit that has no placeholder of its own.
            const qsizetype index = length - picture.integerPlaceholders + integerSlot;
            if (integerSlot == 0) {
                for (qsizetype i = 0; i <= index; ++i)
                    digit(i);
            } else if (index >= 0) {
                digit(index);
            }
            ++integerSlot;
            break;
        }
        case Picture::Kind::DecimalPoint:
            // With no integer placeholders (".00"), the integer digits are written at the point so
            // none are lost: 12.5 gives "12,50".
            if (picture.integerPlaceholders == 0)
                for (qsizetype i = 0; i < length; ++i)
                    digit(i);
            // No separator once trimming emptied the fraction: "#.##" writes 3 as "3".
            if (!fraction.isEmpty())
                out.append(settings.decimalSeparator);
            break;
        case Picture::Kind::DecimalDigit:
            if (decimalSlot < fraction.size())
                out.append(fraction[decimalSlot]);
            ++decimalSlot;
            break;
        }
    }
    return out;
}

} // namespace

QString formatFloat(QStringView format, double value, const FormatSettings& settings) {
    const QList<QStringView> sections = splitSections(format);
    const bool negative = value < 0;
    // An empty second section counts as absent: with "0.00;;0" a negative value uses the first
    // section and gets '-'.
    const bool hasNegativeSection = sections.size() > 1 && !sections[1].isEmpty();

    Picture picture = parse(negative && hasNegativeSection ? sections[1] : sections[0]);
    const Digits digits = roundedDigits(std::fabs(value), picture.decimals);
    // The zero test looks at the rounded digits, so -0.004 with "0.00" takes this branch and is
    // written unsigned as "0,00".
    if (digits.isZero()) {
        const bool hasZeroSection = sections.size() > 2 && !sections[2].isEmpty();
        const Picture zero = parse(hasZeroSection ? sections[2] : sections[0]);
        // The zero section's own decimals decide how many zeros are produced; write then keeps
        // only those its '0' placeholders require.
        return write(zero, roundedDigits(0.0, zero.decimals), settings);
    }
    QString out = write(picture, digits, settings);
    if (negative && !hasNegativeSection)
        out.prepend(u'-');
    return out;
}

} // namespace platform::format
