// The export routines of the report-parameter window: spreadsheets from a query's rows, a PDF
// from a report, and opening a written sheet.
#include "forms/exportacao_planilha.h"
#include "forms/exportacao_texto_local.h"
#include "forms/tf_print_form5.h"
#include "platform/db/query.h"
#include "platform/format/value_format.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/message_box.h"
#include "platform/xlsx/workbook_writer.h"

#include <QFileInfo>

namespace livros {

using platform::db::Query;

namespace {

// Overwrite prompt and success message shared by the spreadsheet and PDF exports.
const QString sobrescrever =
    QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");
const QString exportado = QStringLiteral("Relatório exportado com sucesso");

// True at once for a new path; for an existing file, only when the user answers yes.
bool podeEscrever(const QString& caminho) {
    return !QFileInfo::exists(caminho) || platform::ui::askYesNo(sobrescrever);
}

// Only these integer types count as whole numbers; any other type falls to the later checks.
bool ehInteiro(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool ehFracionario(const QVariant& valor) {
    return valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float;
}

bool ehData(const QVariant& valor) {
    return valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime;
}

// A cell of the automation export: what the field's text reads as in the local format.
void escreveComoTexto(AplicativoPlanilha& excel, int linha, int coluna, const QVariant& valor,
                      const QString& texto) {
    // Real numeric and date values are written as they are; only other values have their formatted
    // text tried as a local number, then as a local date, and are written as text when neither
    // reads.
    if (ehFracionario(valor) || ehInteiro(valor)) {
        excel.escreveNumero(linha, coluna, valor.toDouble());
    } else if (ehData(valor)) {
        excel.escreveDataHora(linha, coluna, valor.toDateTime());
    } else if (const auto numero = numeroLocal(texto)) {
        excel.escreveNumero(linha, coluna, *numero);
    } else if (const auto data = dataLocal(texto)) {
        excel.escreveDataHora(linha, coluna, *data);
    } else {
        excel.escreveTexto(linha, coluna, texto);
    }
}

// A cell of the writer's export: by the field's data type.
void escrevePorTipo(platform::xlsx::WorkbookWriter& XLS, int linha, int coluna,
                    const QVariant& valor) {
    // Fractional types are checked first; integers become integer cells through toLongLong, and
    // any other value is written as its formatted text.
    if (ehFracionario(valor))
        XLS.writeNumber(linha, coluna, valor.toDouble());
    else if (ehInteiro(valor))
        XLS.writeInteger(linha, coluna, valor.toLongLong());
    else if (ehData(valor))
        XLS.writeDateTime(linha, coluna, valor.toDateTime());
    else
        XLS.writeText(linha, coluna, platform::format::formatValue(valor));
}

} // namespace

void TF_Print_Form5::exportar_excel(Query& Q_Registro, const QString& caminho,
                                    int NumeroTotalColunas) {
    // Declining the overwrite returns before the spreadsheet program is started.
    if (!podeEscrever(caminho))
        return;
    const std::unique_ptr<AplicativoPlanilha> excel = iniciaAplicativoPlanilha();
    excel->adicionaPasta();
    {
        // The busy cursor lasts only while the query is read and the cells are filled; saving runs
        // after it.
        platform::ui::BusyCursor espera(platform::ui::BusyCursor::Kind::SqlWait);
        Q_Registro.open();
        const int campos = Q_Registro.fieldCount();
        // With 8 fields, NumeroTotalColunas 5 gives 5 columns, while 0, a negative value or 12
        // gives all 8.
        const int colunas = NumeroTotalColunas <= 0 ? campos : std::min(NumeroTotalColunas, campos);
        // Rows count from 1: the headers go on row 1 while the first record is read, and record n
        // goes to row n + 1, so a query with no rows writes no headers.
        for (int linha = 1; !Q_Registro.eof(); ++linha, Q_Registro.next()) {
            for (int coluna = 1; coluna <= colunas; ++coluna) {
                if (linha == 1) {
                    const QString titulo = Q_Registro.fieldName(coluna - 1);
                    // Column widths only grow: a title sets its length + 3 and a value its length
                    // + 10, so a 12-character value in a column 8 wide widens it to 22.
                    if (excel->larguraColuna(coluna) < titulo.size())
                        excel->defineLarguraColuna(coluna, titulo.size() + 3);
                    excel->escreveTexto(1, coluna, titulo);
                }
                const platform::db::Field campo = Q_Registro.field(coluna - 1);
                // A null field leaves its cell empty.
                if (campo.isNull())
                    continue;
                const QString texto = platform::format::formatValue(campo.value());
                if (excel->larguraColuna(coluna) < texto.size())
                    excel->defineLarguraColuna(coluna, texto.size() + 10);
                escreveComoTexto(*excel, linha + 1, coluna, campo.value(), texto);
            }
        }
    }
    excel->salvaComo(caminho);
    // The program is closed only after the save; the success message follows.
    excel->sai();
    platform::ui::showInformation(exportado);
}

void TF_Print_Form5::exportar_excel2(Query& Q_Registro, const QString& caminho) {
    try {
        // Rows and columns count from 0 here: the headers go on row 0, records start at row 1, and
        // every field is written. Any std::exception from opening, writing or saving goes to the
        // catch below.
        platform::xlsx::WorkbookWriter XLS(caminho);
        XLS.addSheet(QStringLiteral("Relatório"));
        Q_Registro.open();
        for (int coluna = 0; coluna < Q_Registro.fieldCount(); ++coluna)
            XLS.writeText(0, coluna, Q_Registro.fieldName(coluna));
        for (int linha = 1; !Q_Registro.eof(); ++linha, Q_Registro.next()) {
            for (int coluna = 0; coluna < Q_Registro.fieldCount(); ++coluna) {
                const QVariant valor = Q_Registro.field(coluna).value();
                if (!valor.isNull())
                    escrevePorTipo(XLS, linha, coluna, valor);
            }
        }
        XLS.save();
    } catch (const std::exception& erro) {
        // The sheet is written without the spreadsheet program: the failure is the file's,
        // and the message says which file and why.
        platform::ui::showInformation(
            QStringLiteral("Erro ao Gerar Arquivo! Não foi possível gravar a planilha \"%1\".\n%2")
                .arg(caminho, platform::ui::errorMessage(erro)));
        return;
    }
    // The offer to open the sheet comes only after a successful save.
    if (platform::ui::askYesNo(
            QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"),
            QStringLiteral(".:: Processo Concluído ::.")))
        AbrirPlanilha(caminho);
}

void TF_Print_Form5::AbrirPlanilha(const QString& arquivo) {
    // m_abridor is whatever setAbridorPlanilha installed; a false return brings the warning.
    if (!m_abridor.open(arquivo))
        platform::ui::showWarning(
            QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                           "Verifique se algum destes softwares estão instalado!"),
            QStringLiteral(".:: Advertência ::."));
}

void TF_Print_Form5::exportar_pdf(Relatorio ppRelatorio, const QString& caminho) {
    if (!podeEscrever(caminho))
        return;
    {
        platform::ui::BusyCursor ampulheta;
        // The braces end the busy cursor once the file is written, so the success message shows
        // with the normal cursor.
        platform::report::writePdf(ppRelatorio.documento, caminho, ppRelatorio.definicao.name());
    }
    platform::ui::showInformation(exportado);
}

} // namespace livros
