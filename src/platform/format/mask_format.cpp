/*
 * Lays a value's characters into the places of an edit-mask picture. The picture is the mask up to
 * its first unescaped ';', and cellsOf turns it into places and literals. formatMaskText then
 * fills the places left to right, or right to left for a picture starting with '!'. Characters
 * that find no place are kept rather than dropped.
 */
#include "platform/format/mask_format.h"

#include <QList>

namespace platform::format {

namespace {

// A position of the picture: a place for a value character, or a literal.
struct Slot {
    bool place;
    QChar literal;
};

bool isPlace(QChar c) {
    static const QString places = QStringLiteral("LlAaCc09#");
    return places.contains(c);
}

QList<Slot> cellsOf(QStringView picture, const FormatSettings& settings) {
    QList<Slot> cells;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        // A lone '\' at the end is no escape and falls through to the last branch, written as
        // itself.
        if (c == u'\\' && i + 1 < picture.size())
            cells.append({false, picture[++i]});
        else if (c == u'>' || c == u'<' || c == u'!')
            continue;
        else if (isPlace(c))
            cells.append({true, QChar()});
        else if (c == u'/')
            cells.append({false, settings.dateSeparator});
        else if (c == u':')
            cells.append({false, settings.timeSeparator});
        else if (c == u'_')
            cells.append({false, u' '});
        else
            cells.append({false, c});
    }
    return cells;
}

} // namespace

QString formatMaskText(QStringView mask, QStringView value, const FormatSettings& settings) {
    // The picture ends at the first ';' that is not escaped.
    qsizetype end = 0;
    // Stepping two after '\' keeps an escaped ';' inside the picture. The min below stops a
    // trailing '\' from pushing end past the size.
    while (end < mask.size() && mask[end] != u';')
        end += mask[end] == u'\\' ? 2 : 1;
    const QStringView picture = mask.left(std::min(end, mask.size()));
    const QList<Slot> cells = cellsOf(picture, settings);

    if (!picture.startsWith(u'!')) {
        QString out;
        qsizetype next = 0;
        for (const Slot& slot : cells) {
            if (!slot.place)
                out.append(slot.literal);
            else
                out.append(next < value.size() ? value[next++] : QChar(u' '));
        }
        // Characters past the last place follow the picture: "99-9" with "12345" gives "12-345".
        out.append(value.mid(next));
        return out;
    }
    // Filled from the right: the value's last character goes to the last place.
    QString out;
    qsizetype next = value.size();
    for (qsizetype i = cells.size() - 1; i >= 0; --i) {
        const Slot& slot = cells[i];
        if (!slot.place)
            out.prepend(slot.literal);
        else
            out.prepend(next > 0 ? value[--next] : QChar(u' '));
    }
    // From the right, leftover characters stay at the front: "!99-9" with "12345" gives "1234-5",
    // and with "7" gives "  -7".
    out.prepend(value.left(next));
    return out;
}

} // namespace platform::format
