#include "platform/options/arguments.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using platform::options::Arguments;
using platform::options::UsageError;

// Reads the arguments as a command with a flag, a bounded number, a value and one positional
// value does, and tells what it read or the message it refused them with.
QString leitura(const QStringList& argumentos) {
    Arguments arguments(argumentos);
    try {
        const bool substituir = arguments.flag(QStringLiteral("--substituir"));
        const qint64 documentos = arguments.integer(QStringLiteral("--documentos"), 10, 0, 250000);
        const std::optional<QString> banco = arguments.value(QStringLiteral("--banco"));
        const QStringList resto = arguments.positional({QStringLiteral("BANCO")});
        return QStringLiteral("substituir=%1 documentos=%2 banco=%3 BANCO=%4")
            .arg(int(substituir))
            .arg(documentos)
            .arg(banco.value_or(QStringLiteral("-")), resto.at(0));
    } catch (const UsageError& erro) {
        return erro.message();
    }
}

TEST(OptionReader, ReadsEachFormAndRefusesWhatItCannotRead) {
    const struct {
        QStringList argumentos;
        const char* lido;
    } casos[] = {
        {{"x"}, "substituir=0 documentos=10 banco=- BANCO=x"},
        {{"--banco", "b", "x", "--substituir"}, "substituir=1 documentos=10 banco=b BANCO=x"},
        {{"--banco=", "x"}, "substituir=0 documentos=10 banco= BANCO=x"},
        // The number's bounds: each one taken, the next one out refused.
        {{"--documentos=0", "x"}, "substituir=0 documentos=0 banco=- BANCO=x"},
        {{"--documentos", "250000", "x"}, "substituir=0 documentos=250000 banco=- BANCO=x"},
        {{"--documentos", "-1", "x"},
         "valor inválido para --documentos: \"-1\" (um número inteiro de 0 a 250000)"},
        {{"--documentos", "250001", "x"},
         "valor inválido para --documentos: \"250001\" (um número inteiro de 0 a 250000)"},
        {{"--documentos=12abc", "x"},
         "valor inválido para --documentos: \"12abc\" (um número inteiro de 0 a 250000)"},
        {{"--documentos", " 12", "x"},
         "valor inválido para --documentos: \" 12\" (um número inteiro de 0 a 250000)"},
        // A flag takes no value, joined or not.
        {{"--substituir=sim", "x"}, "opção desconhecida: --substituir=sim"},
        {{"--substituir", "sim", "x"}, "argumento a mais: \"x\""},
        // Twice, in either form.
        {{"--documentos=1", "--documentos", "2", "x"},
         "a opção --documentos foi dada mais de uma vez"},
        {{"--substituir", "x", "--substituir"}, "a opção --substituir foi dada mais de uma vez"},
        // An option's value is never the next option, nor a missing word.
        {{"--banco", "--substituir", "x"}, "a opção --banco precisa de um valor"},
        {{"x", "--banco"}, "a opção --banco precisa de um valor"},
        {{"--banco", "x"}, "falta o argumento BANCO"},
        {{"--bancos=y", "x"}, "opção desconhecida: --bancos=y"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(u' ').toStdString());
        EXPECT_EQ(leitura(caso.argumentos), QString::fromUtf8(caso.lido));
    }
}

TEST(OptionReader, AWholeNumberIsItsDigitsWithinItsBoundsAndNeverWrapsAround) {
    constexpr qint64 maior = std::numeric_limits<qint64>::max();
    const struct {
        const char* texto;
        qint64 minimo;
        qint64 maximo;
        std::optional<qint64> numero;
    } casos[] = {
        {"-3", -5, 5, -3},
        {"-5", -5, 5, -5},
        {"-6", -5, 5, std::nullopt},
        {"+3", -5, 5, std::nullopt},
        {"999999999999999999", 0, maior, 999999999999999999},
        // Past 18 digits a number may not fit: refused, never read as 0 or wrapped.
        {"9223372036854775808", 0, maior, std::nullopt},
        {"", 0, 5, std::nullopt},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        try {
            EXPECT_EQ(platform::options::wholeNumber(QStringLiteral("--n"),
                                                     QString::fromUtf8(caso.texto), caso.minimo,
                                                     caso.maximo),
                      caso.numero);
        } catch (const UsageError&) {
            EXPECT_FALSE(caso.numero.has_value());
        }
    }
}

} // namespace
