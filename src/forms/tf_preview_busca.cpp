// The preview's search over the produced pages.
#include "forms/busca_paginas.h"
#include "forms/tf_preview.h"
#include "forms/tf_preview_localizar.h"
#include "platform/db/statement_cancelling.h"
#include "platform/report/report_document.h"
#include "platform/ui/component_texts.h"

#include <QLabel>
#include <QScopeGuard>
#include <climits>

namespace livros {

using platform::ui::ComponentText;
using platform::ui::componentText;

std::vector<QRectF> TF_Preview::ocorrenciasDaPagina() {
    m_textoOcorrencias = Panel_Localizar->texto().trimmed();
    const auto& pagina = ppViewer1->paginaMostrada();
    if (!pagina || !m_relatorio)
        return {};
    return ocorrencias(*pagina, m_relatorio->documento.fonts(), m_textoOcorrencias);
}

void TF_Preview::mostraOcorrencias(std::vector<QRectF> achadas, int atual) {
    const int quantas = int(achadas.size());
    ppViewer1->destaca(std::move(achadas), atual);
    if (atual >= 0)
        Panel_Localizar->mostraResultado(
            componentText(ComponentText::PreviewOccurrence).arg(atual + 1).arg(quantas), true);
}

void TF_Preview::esqueceOcorrencias() {
    m_textoOcorrencias.clear();
    ppViewer1->destaca({}, -1);
}

void TF_Preview::localiza(bool paraFrente) {
    const QString texto = Panel_Localizar->texto().trimmed();
    if (texto.isEmpty() || !m_relatorio || m_pagina == 0 || procurando())
        return;
    // On the page shown first: its next (or previous) occurrence, or its first (or last) one
    // when the text is new.
    const bool mesmoTexto = texto == m_textoOcorrencias;
    const int atual = mesmoTexto ? ppViewer1->destaqueAtual() : -1;
    std::vector<QRectF> achadas = mesmoTexto ? ppViewer1->destaques() : ocorrenciasDaPagina();
    const int quantas = int(achadas.size());
    int seguinte = -1;
    if (!mesmoTexto || atual < 0)
        seguinte = paraFrente ? 0 : quantas - 1;
    else
        seguinte = atual + (paraFrente ? 1 : -1);
    if (seguinte >= 0 && seguinte < quantas) {
        mostraOcorrencias(std::move(achadas), seguinte);
        return;
    }
    // Then on through the other pages, round to this one.
    m_producao.stop();
    m_adiante = false;
    m_procura = Procura{texto, paraFrente, m_pagina, paraFrente ? m_pagina + 1 : m_pagina - 1};
    m_passoProcura.start();
    atualizaStatus();
}

void TF_Preview::procuraUma() {
    m_passoProcura.stop();
    if (!m_procura || !m_relatorio)
        return;
    platform::report::ReportDocument& documento = m_relatorio->documento;
    // While a page waits for the server, Cancel (and nothing else) can end its statement.
    platform::db::StatementCancelling cancelamento(B_Cancelar);
    m_cancelamento = &cancelamento;
    const auto fim = qScopeGuard([this] { m_cancelamento = nullptr; });
    std::shared_ptr<const platform::report::Page> pagina;
    try {
        if (m_procura->pagina < 1) {
            // Back past the first page: on from the last one, once the count is known.
            if (!documento.isFinished()) {
                documento.page(std::max(documento.position(), documento.pageCount()) + 1);
                m_passoProcura.start();
                atualizaStatus();
                return;
            }
            m_procura->pagina = documento.pageCount();
        }
        pagina = documento.page(m_procura->pagina);
    } catch (const platform::db::StatementCancelled&) {
        documento.rewind();
        m_procura.reset();
        atualizaStatus();
        return;
    } catch (...) {
        m_procura.reset();
        atualizaStatus();
        throw;
    }
    // Cancel may have ended the search while the page was produced.
    if (!m_procura)
        return;
    if (!pagina) {
        if (documento.isCancelled() || !documento.isFinished() || documento.pageCount() == 0) {
            m_procura.reset();
            atualizaStatus();
            return;
        }
        // Past the last page: on from the first.
        m_procura->pagina = 1;
        m_passoProcura.start();
        return;
    }
    std::vector<QRectF> achadas = ocorrencias(*pagina, documento.fonts(), m_procura->texto);
    const Procura procura = *m_procura;
    if (!achadas.empty()) {
        m_procura.reset();
        exibe(procura.pagina, Posicao::Topo);
        m_textoOcorrencias = procura.texto;
        const int quantas = int(achadas.size());
        mostraOcorrencias(std::move(achadas), procura.paraFrente ? 0 : quantas - 1);
        return;
    }
    if (procura.pagina == procura.inicio) {
        m_procura.reset();
        Panel_Localizar->mostraResultado(
            componentText(ComponentText::PreviewNotFound).arg(procura.texto), false);
        atualizaStatus();
        return;
    }
    m_procura->pagina += procura.paraFrente ? 1 : -1;
    m_passoProcura.start();
    atualizaStatus();
}

} // namespace livros
