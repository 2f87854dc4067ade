/*
 * Turns any text into a single portable file name. Forbidden characters become '-', white space
 * collapses, and spaces and dots are trimmed from both ends. The name is then chopped until its
 * UTF-8 bytes plus the suffix's fit in maxFileNameBytes.
 */
#include "platform/format/file_name.h"

namespace platform::format {

namespace {

bool proibido(char32_t c) {
    return c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) ||
           QStringView(u"/\\:*?\"<>|").contains(QChar(c));
}

QString aparado(const QString& texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    const auto margem = [](QChar c) { return c == u' ' || c == u'.'; };
    while (inicio < fim && margem(texto[inicio]))
        ++inicio;
    while (fim > inicio && margem(texto[fim - 1]))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

} // namespace

QString validFileName(const QString& name, const QString& suffix) {
    QString limpo;
    for (const char32_t c : name.toUcs4()) {
        if (QChar::isSpace(c))
            limpo += u' ';
        else
            limpo += proibido(c) ? QString(u'-') : QString::fromUcs4(&c, 1);
    }
    limpo = aparado(limpo.simplified());
    const qsizetype cabe = maxFileNameBytes - suffix.toUtf8().size();
    while (limpo.toUtf8().size() > cabe) {
        // A trailing low surrogate means a character outside the BMP, so both units go together
        // and no half character is left. Trimming again keeps a cut from ending in a space or dot.
        limpo.chop(limpo.size() >= 2 && limpo.back().isLowSurrogate() ? 2 : 1);
        limpo = aparado(limpo);
    }
    if (limpo.isEmpty())
        limpo = QStringLiteral("sem nome");
    return limpo + suffix;
}

} // namespace platform::format
