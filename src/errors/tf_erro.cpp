/*
 * Builds the frameless error dialog, whose layout scales with the screen's dpi, and routes each
 * exception through Translate. An ordinary error is shown modally as the database's wording of its
 * text. An error whose text carries the on-line accounting marker instead records the accounting
 * inconsistencies, lists them in their own window and clears them. The raw technical text is kept
 * in sMensagemTecnica, so that the memo's context menu can copy both texts to the clipboard.
 */
#include "errors/tf_erro.h"

#include "datamodule/idioma_janelas.h"
#include "errors/mensagem_banco.h"
#include "forms/tf_processar_contabilizacao_inconsistencia.h"
#include "forms/traducoes_formularios.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/error.h"
#include "platform/ui/component_texts.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/library_application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/silent_abort.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace livros {

QPointer<TF_Erro> F_Erro;

namespace {

using platform::db::Query;

// The dialog's background: white, a thin navy frame and a navy band down the left side that
// holds the dialog's icon.
QPixmap fundo(QSize tamanho, int larguraFaixa) {
    QPixmap imagem(tamanho);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    QLinearGradient faixa(0, 0, 0, tamanho.height());
    faixa.setColorAt(0, QColor(0x1f, 0x3a, 0x78));
    faixa.setColorAt(1, QColor(0x4a, 0x6f, 0xb0));
    pintor.fillRect(QRect(0, 0, larguraFaixa, tamanho.height()), faixa);
    pintor.setPen(QColor(Qt::darkBlue));
    // The size is reduced by one pixel so that the frame's right and bottom edges fall inside the
    // pixmap.
    pintor.drawRect(QRect(QPoint(0, 0), tamanho - QSize(1, 1)));
    return imagem;
}

// Runs one of the host's accounting-inconsistency procedures.
void executaProcedimento(const platform::db::SqlText& procedimento) {
    Query query;
    // The call statement comes from the profile of the query's database and is not written here.
    query.setSql({query.database().profile().callProcedure(procedimento, "")});
    query.open();
}

} // namespace

TF_Erro::TF_Erro(QWidget* parent) : Guarded<QDialog>(parent) {
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The design's pixels at 96 dpi, more on a screen of a higher resolution.
    const double escala = logicalDpiY() / 96.0;
    const auto px = [escala](int pixels) { return qRound(pixels * escala); };
    // At 144 dpi the scale is 1.5, so the 479x208 design becomes qRound(718.5) = 719 by 312
    // pixels.
    setFixedSize(px(479), px(208));
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    QFont fonte = font();
    fonte.setPointSize(8);
    setFont(fonte);

    const int larguraFaixa = px(140);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Image1 is created first and covers the whole dialog, so every later child is stacked above
    // the background.
    Image1->setGeometry(rect());
    Image1->setPixmap(fundo(size(), larguraFaixa));

    const int icone = px(48);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    // At 96 dpi this centres the icon in the band: x = (140 - 48) / 2 = 46 and y = (208 - 48) / 2
    // = 80.
    Image2->setGeometry((larguraFaixa - icone) / 2, (height() - icone) / 2, icone, icone);
    Image2->setPixmap(platform::ui::actionIcon(u"error").pixmap(icone, icone));

    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setGeometry(px(159), px(14), px(305), px(22));
    QFont titulo = lblTitulo->font();
    titulo.setBold(true);
    titulo.setPointSize(10);
    lblTitulo->setFont(titulo);
    lblTitulo->setStyleSheet(QStringLiteral("color: navy;"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(px(159), px(40), px(305), px(121));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));

    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(px(262), px(169), px(100), px(25));
    SpeedButton1->setDefault(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont negrito = SpeedButton1->font();
    negrito.setBold(true);
    SpeedButton1->setFont(negrito);
    QPalette azul = SpeedButton1->palette();
    azul.setColor(QPalette::ButtonText, Qt::darkBlue);
    SpeedButton1->setPalette(azul);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Fechar1 is added to Memo1 with a widget-context shortcut, so Return and Enter close the
    // dialog while the memo has the focus.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WidgetShortcut);
    Memo1->addAction(Fechar1);
    // With a custom policy, the memo's own menu is replaced by PopupMenu1, which the lambda bound
    // below opens at the click point.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    platform::ui::bind(SpeedButton1, &QPushButton::clicked, this, &TF_Erro::SpeedButton1Click);
    platform::ui::bind(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    platform::ui::bind(Copiarinformaestcnicas1, &QAction::triggered, this,
                       &TF_Erro::Copiarinformaestcnicas1Click);
    platform::ui::bind(Memo1, &QWidget::customContextMenuRequested, this,
                       [this](const QPoint& onde) { PopupMenu1->popup(Memo1->mapToGlobal(onde)); });
    // The captions set above are the catalogue's source texts; the translator swaps them for the
    // active language and does so again on every change of language.
    traduzJanela(this, {&traducoesFormularios()});
}

void TF_Erro::Translate(const std::exception& E) {
    const QString M = platform::ui::errorMessage(E);
    // The marker may occur anywhere in the text; when it does, the message itself is never shown.
    if (!M.contains(QStringLiteral("CTB_ONLINE"))) {
        mostrar(M);
        return;
    }
    // A SilentAbort from the inconsistency path ends it quietly, and no dialog appears.
    try {
        mostrarInconsistencias();
    } catch (const platform::ui::SilentAbort&) {
    } catch (const std::exception& falha) {
        // The list could not be recorded, shown or cleared: that failure is what the user
        // sees, worded like any other; the marked message itself never is.
        mostrar(platform::ui::errorMessage(falha));
    }
}

void TF_Erro::mostrar(const QString& M) {
    // The raw text is stored before the dialog is shown, because the memo receives the reworded
    // text and the copy action needs both.
    sMensagemTecnica = M;
    // The title is fetched on every showing, not once in the constructor; the window title copies
    // it even though the frameless dialog draws no title bar.
    lblTitulo->setText(platform::ui::componentText(platform::ui::ComponentText::ErrorTitle));
    setWindowTitle(lblTitulo->text());
    Memo1->setPlainText(mensagemDoBanco(M));
    // On a 1920x1080 primary screen the screen's centre is (959,539) and the dialog's centre at 96
    // dpi is (239,103), so the dialog moves to (720,436); with no screen it stays where it was.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
    // exec blocks until accept runs, through the OK button or Fechar1.
    exec();
}

void TF_Erro::mostrarInconsistencias() {
    // This call is outside the try, so if recording throws, the clean-up below does not run.
    executaProcedimento("pkg_inconsistencia_contabil_grava_inconsistencia");
    // A QPointer lets the clean-up skip the deletion when creation failed or the window is already
    // gone.
    QPointer<TF_ProcessarContabilizacaoInconsistencia> lista;
    // Whether or not the list could be shown, the recorded inconsistencies are cleared.
    const auto liberaELimpa = [&lista] {
        if (lista)
            lista->deleteLater();
        // The procedure runs first, then every row of INCONSISTENCIA_CONTABILIZACAO is deleted. If
        // either step throws inside the catch, that exception propagates in place of the original.
        executaProcedimento("pkg_inconsistencia_contabil_zera_inconsistencia");
        Query limpa;
        limpa.setSql({"DELETE FROM INCONSISTENCIA_CONTABILIZACAO"});
        limpa.execSql();
    };
    try {
        lista = platform::ui::LibraryApplication::instance()
                    .create<TF_ProcessarContabilizacaoInconsistencia>();
        lista->abreLista();
        // An empty list is never shown, but it is still cleared.
        if (lista->linhas() > 0)
            lista->exec();
    } catch (...) {
        liberaELimpa();
        // The failure is rethrown so that Translate shows its message.
        throw;
    }
    liberaELimpa();
}

void TF_Erro::SpeedButton1Click() {
    accept();
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    // With "X" shown and "Y" technical, the clipboard receives the two headers with X, then a
    // blank line, then Y, each line ended by "\r\n".
    const QStringList linhas = {QStringLiteral("****** Mensagem Exibida ******"),
                                Memo1->toPlainText(), QString(),
                                QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString texto;
    for (const QString& linha : linhas)
        texto += linha + QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(texto);
}

} // namespace livros
