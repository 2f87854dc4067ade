#pragma once

#include "registers/apuracao_valores.h"

#include <QStringList>
#include <QVariant>
#include <vector>

namespace livros {

// The boxes of the ICMS assessment as rows for its pages: each row belongs to a box (QUADRO,
// in printing order, with its caption TITULO) of one form (FORMA): 'O' the operations by CFOP,
// 'A' the assessment's items, 'T' text. ESTILO: 'L' a line, 'S' a subtotal or total (bold),
// 'D' an adjustment listed under its item. CODIGO, DESCRICAO and the amounts V1 to V5 (O:
// accounting value, base, tax, exempt, other; A: auxiliary column and sum), null where none
// prints.
class QuadrosApuracao {
public:
    static QStringList campos();

    // The operations of the entries ("ENTRADAS": digits 1, 2, 3) or of the exits ("SAÍDAS": 5,
    // 6, 7): each CFOP, the subtotal of each origin or destination after its lines, the total.
    void operacoes(const QString& titulo, const QList<LinhaCfop>& linhas,
                   const QList<std::pair<int, QString>>& subtotais);
    // The three boxes of the items (DÉBITO DO IMPOSTO, CRÉDITO DO IMPOSTO, APURAÇÃO DOS
    // SALDOS), each adjustment under its item; `prefixo` goes before each caption.
    void itens(const QString& prefixo, const ItensApuracao& itens,
               const QList<AjusteApuracao>& ajustes);
    // A box of described amounts in the sum column, without item codes.
    void valores(const QString& titulo, const QList<std::pair<QString, Centavos>>& linhas);
    // A box of paragraphs.
    void texto(const QString& titulo, const QStringList& paragrafos);

    const std::vector<QVariantList>& linhas() const { return m_linhas; }

private:
    void linha(const QString& titulo, char forma, char estilo, const QString& codigo,
               const QString& descricao, const QList<QVariant>& valores);

    int m_quadro = 0;
    std::vector<QVariantList> m_linhas;
};

// An amount as the book prints it: "1.234,56", "-12,00".
QString formataValor(Centavos valor);

} // namespace livros
