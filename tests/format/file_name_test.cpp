// The file names the product proposes: one name on every file system, within its length.
#include "platform/format/file_name.h"

#include <gtest/gtest.h>

namespace {

using platform::format::maxFileNameBytes;
using platform::format::validFileName;

// Reserved characters, NUL and DEL become '-'. Newline and tab become spaces, with repeated spaces
// merged. Both ends lose spaces and dots, and a name trimmed to nothing becomes 'sem nome'. A lone
// '/' becomes '-', which is kept. The suffix is always appended.
TEST(ValidFileName, EveryCharacterAFileSystemRefusesIsReplacedAndTheEndsTrimmed) {
    struct Caso {
        QString nome;
        QString esperado;
    };
    const Caso casos[] = {
        {u"Registro de Apuração ICMS/IPI - Livro Entradas"_qs,
         u"Registro de Apuração ICMS-IPI - Livro Entradas.pdf"_qs},
        {u"a\\b:c*d?e\"f<g>h|i"_qs, u"a-b-c-d-e-f-g-h-i.pdf"_qs},
        {u"linha\num\tdois  três"_qs, u"linha um dois três.pdf"_qs},
        {u"nul"_qs + QChar(0) + u"x"_qs + QChar(0x7f) + u"y"_qs, u"nul-x-y.pdf"_qs},
        {u"  .oculto. . "_qs, u"oculto.pdf"_qs},
        {u".."_qs, u"sem nome.pdf"_qs},
        {u"/"_qs, u"-.pdf"_qs},
        {QString(), u"sem nome.pdf"_qs},
        {u"Açúcar & Cia - 001 - 11-2026"_qs, u"Açúcar & Cia - 001 - 11-2026.pdf"_qs},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(validFileName(caso.nome, u".pdf"_qs), caso.esperado) << caso.nome.toStdString();
}

TEST(ValidFileName, ANameIsCutBetweenWholeCharactersToFitWithItsSuffix) {
    const QString sufixo = u".pdf"_qs;
    // cabe is the byte room left after the 4 bytes of '.pdf'. Names are measured in UTF-8 bytes
    // and cut only between whole characters.
    const int cabe = maxFileNameBytes - 4;
    struct Caso {
        const char* nome;
        QString texto;
        QString esperado;
    };
    const QString justo(cabe, u'a');
    // After cabe - 1 letters, a 2-byte 'ç' would need cabe + 1 bytes, so it is dropped whole. The
    // 4-byte emoji after cabe - 2 letters, a surrogate pair in QString, is dropped the same way. A
    // space left at the cut is trimmed.
    const Caso casos[] = {
        {"one byte below", QString(cabe - 1, u'a'), QString(cabe - 1, u'a')},
        {"at the limit", justo, justo},
        {"one byte past", justo + u'b', justo},
        {"a two-byte letter across the limit", QString(cabe - 1, u'a') + u'ç',
         QString(cabe - 1, u'a')},
        {"a four-byte character across the limit", QString(cabe - 2, u'a') + u"😀"_qs,
         QString(cabe - 2, u'a')},
        {"a space left at the cut", QString(cabe - 1, u'a') + u" bc"_qs, QString(cabe - 1, u'a')},
    };
    for (const Caso& caso : casos) {
        const QString nome = validFileName(caso.texto, sufixo);
        EXPECT_EQ(nome, caso.esperado + sufixo) << caso.nome;
        EXPECT_LE(nome.toUtf8().size(), maxFileNameBytes) << caso.nome;
    }
}

} // namespace
