#include "forms/tf_preview_impressao.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "platform/report/text_components.h"
#include "support/impressora_teste.h"
#include "support/pdf_words.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The answer tells the caller whether the whole job left: a print cancelled while its pages
// are produced leaves no file behind and says false.
TEST(ImprimeRelatorio, SaysTrueOnlyWhenTheWholeJobIsHandedOver) {
    struct Caso {
        int cancelaNaPagina;
        bool entregue;
    };
    for (const Caso caso : {Caso{0, true}, Caso{2, false}}) {
        SCOPED_TRACE(caso.cancelaNaPagina);
        using namespace platform::report;
        MemoryPipeline linhas{{QStringLiteral("N")}, {{1}, {2}, {3}}};
        Report definicao(QStringLiteral("Teste"));
        definicao.setPipeline(&linhas);
        definicao.detail().setHeight(250);
        definicao.detail().add<FieldText>(QStringLiteral("txtN"), QRectF(0, 0, 20, 5),
                                          QStringLiteral("N"), arial(10));
        ReportDocument documento(definicao);
        documento.setProgress([&](int pagina) {
            if (pagina == caso.cancelaNaPagina)
                documento.cancel();
        });
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("impresso.pdf"));
        ImpressoraTeste impressora(arquivo, {});

        EXPECT_EQ(livros::imprimeRelatorio(documento, nullptr), caso.entregue);
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(),
                  caso.entregue ? 1 : 0);
        if (caso.entregue) {
            EXPECT_EQ(readPdf(arquivo).size(), 3u);
        }
    }
}

// The dialog proposes the report's file under the window's title, made a file name (a "/"
// would make it a folder), or under the name and in the folder the caller proposes; without a
// folder it starts on a printer, not on a file. (A printer the caller names is taken only when
// the print system has it: none here.)
TEST(ImprimeRelatorio, TheDialogProposesAValidFileNameTheFolderAndThePrinter) {
    using namespace platform::report;
    MemoryPipeline linhas{{QStringLiteral("N")}, {{1}}};
    Report definicao(QStringLiteral("Teste"));
    definicao.setPipeline(&linhas);
    ReportDocument documento(definicao);
    QTemporaryDir pasta;
    ImpressoraTeste impressora(pasta.filePath(QStringLiteral("x.pdf")), {});
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("Registro de Apuração ICMS/IPI - Livro Entradas"));

    struct Caso {
        livros::PropostaImpressao proposta;
        QString nome;
        QString arquivo;
    };
    const QString livro = QStringLiteral("Registro de Entradas - 001 - 11-2026.pdf");
    const Caso casos[] = {
        {{}, QStringLiteral("Registro de Apuração ICMS-IPI - Livro Entradas"), QString()},
        {{livro, pasta.path(), QString()},
         QStringLiteral("Registro de Entradas - 001 - 11-2026"),
         QDir(pasta.path()).filePath(livro)},
        {{livro, QString(), QStringLiteral("fila-fiscal")},
         QStringLiteral("Registro de Entradas - 001 - 11-2026"),
         QString()},
    };
    for (const Caso& caso : casos) {
        ASSERT_TRUE(livros::escolheImpressao(documento, &janela, caso.proposta));
        EXPECT_EQ(impressora.nomeProposto, caso.nome);
        EXPECT_EQ(impressora.arquivoProposto, caso.arquivo);
    }
}

} // namespace
