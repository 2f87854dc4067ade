#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

namespace livros {

// What the spreadsheet export asks of a spreadsheet application: a new workbook of one
// worksheet, its column widths, typed cells, saving under a name and quitting. Rows and
// columns count from 1, widths are in characters.
class AplicativoPlanilha {
public:
    virtual ~AplicativoPlanilha() = default;

    virtual void adicionaPasta() = 0;
    virtual double larguraColuna(int coluna) const = 0;
    virtual void defineLarguraColuna(int coluna, double largura) = 0;
    virtual void escreveNumero(int linha, int coluna, double valor) = 0;
    virtual void escreveDataHora(int linha, int coluna, const QDateTime& valor) = 0;
    virtual void escreveTexto(int linha, int coluna, const QString& texto) = 0;
    virtual void salvaComo(const QString& caminho) = 0;
    virtual void sai() = 0;
};

// A new instance of the spreadsheet application: here, one that writes the workbook as an
// Office Open XML file when it is saved.
std::unique_ptr<AplicativoPlanilha> iniciaAplicativoPlanilha();

} // namespace livros
