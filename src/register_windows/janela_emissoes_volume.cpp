// The volume and the verification of the window of the books issued.
#include "platform/ui/busy_cursor.h"
#include "platform/ui/message_box.h"
#include "platform/ui/silent_abort.h"
#include "register_windows/janela_emissoes.h"
#include "registers/emissor_registro.h"
#include "registers/validacao_registro.h"
#include "volume/verificacao_arquivo.h"
#include "volume/volume_livro.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTableWidget>

namespace livros {

namespace {

// The file the user chose in the window's own dialog (named, so that it can be answered), or
// empty.
QString escolheArquivo(QWidget* janela, const QString& nome, const QString& titulo, bool grava,
                       const QString& sugerido) {
    // Qt's own dialog is used instead of the native one, so the object name set next belongs to a
    // widget that can be found.
    QFileDialog dialogo(janela, titulo);
    dialogo.setObjectName(nome);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(grava ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // In save mode any new name is accepted; in open mode only an existing file is.
    dialogo.setFileMode(grava ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    // A name typed without an extension gets .pdf.
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    if (!sugerido.isEmpty())
        dialogo.selectFile(sugerido);
    // Cancelling, or accepting with nothing selected, returns an empty string, which both callers
    // take as doing nothing.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().first();
}

} // namespace

void TF_Livros_Emitidos::B_VolumeClick() {
    const int linha = gridEmissoes->currentRow();
    // Only an issue with folios has a book number to build a volume from, so an issue without
    // folios is refused just like no selection.
    if (linha < 0 || linha >= m_emissoes.size() || !m_emissoes[linha].folhas) {
        platform::ui::showWarning(
            QStringLiteral("Selecione uma emissão com folhas do livro cujo volume montar."));
        throw platform::ui::SilentAbort();
    }
    // A copy, so it stays valid while the dialogs below run.
    const EmissaoLivro e = m_emissoes[linha];
    ParametrosVolume p;
    p.livro = e.livro;
    // Rows exist only after recarrega has read the combo's current group, so this index is in
    // range here.
    p.grupo = m_grupos[Lkcb_Empresa->currentIndex()];
    // The book is the one that holds the issue's first folio; for example, folios starting in book
    // 3 give volume-3.pdf as the suggested name.
    p.numeroLivro = e.folhas->primeira.livro;
    p.arquivo = escolheArquivo(this, QStringLiteral("dlgVolume"),
                               QStringLiteral("Volume do livro %1 do %2")
                                   .arg(formataNumeroLivro(*p.numeroLivro), nomeLivro(p.livro)),
                               true, QStringLiteral("volume-%1.pdf").arg(qint64(*p.numeroLivro)));
    if (p.arquivo.isEmpty())
        return;
    // The dialog asked before keeping an existing file's name.
    p.substituir = QFileInfo::exists(p.arquivo);
    VolumeRegistrado v;
    try {
        platform::ui::BusyCursor ampulheta;
        // Either refusal is shown as a warning and ends the click, with no volume reported.
        v = montaVolume(p);
    } catch (const VolumeRecusado& recusa) {
        platform::ui::showWarning(recusa.message());
        throw platform::ui::SilentAbort();
    } catch (const EmissaoRecusada& recusa) {
        platform::ui::showWarning(recusa.message());
        throw platform::ui::SilentAbort();
    }
    platform::ui::showInformation(
        QStringLiteral("Volume gravado em %1: %2 páginas, com %3 emissões.")
            .arg(v.destino, QString::number(v.paginas), QString::number(v.emissoes.size())),
        QStringLiteral("Montar volume"));
}

void TF_Livros_Emitidos::B_VerificarClick() {
    const QString caminho = escolheArquivo(this, QStringLiteral("dlgVerificar"),
                                           QStringLiteral("Verificar arquivo"), false, {});
    if (caminho.isEmpty())
        return;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        platform::ui::showWarning(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                      .arg(caminho, arquivo.errorString()));
        throw platform::ui::SilentAbort();
    }
    VerificacaoArquivo v;
    {
        platform::ui::BusyCursor ampulheta;
        // The whole file is read into memory and checked against every group the window has
        // loaded.
        v = verificaArquivo(arquivo.readAll(), caminho, m_grupos);
    }
    const QString texto = v.linhas.join(u'\n');
    // The same lines are shown as information for a registered file and as a warning for any other
    // file.
    if (v.registrado)
        platform::ui::showInformation(texto, QStringLiteral("Verificar arquivo"));
    else
        platform::ui::showWarning(texto);
}

} // namespace livros
