#pragma once

#include <QStringList>
#include <QTextStream>

// livros-fiscais apuracao BANCO --empresa N --mes MM/AAAA (--livro N --folha N | --continuar)
// [--saldo-anterior V] [--substituicao] --pdf ARQUIVO ...: the ICMS assessment of the company's
// group for the month, written to a PDF/A and recorded as the registers are, with the window's
// validation and messages. Input refused: the message on standard error and exit code 2,
// nothing written.
int runApuracao(const QStringList& arguments, QTextStream& out, QTextStream& err);

// livros-fiscais ajustes BANCO --empresa N --mes MM/AAAA [--incluir ITEM VALOR DESCRIÇÃO
// [--codigo C] | --excluir ID | --guia NÚMERO VENCIMENTO VALOR ÓRGÃO | --excluir-guia ID]:
// includes or removes one adjustment or payment guide of the group's month, then lists the
// month's adjustments and guides.
int runAjustes(const QStringList& arguments, QTextStream& out);
