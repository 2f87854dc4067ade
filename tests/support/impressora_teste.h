#pragma once

#include "forms/tf_preview_impressao.h"

#include <QPointer>
#include <QPrinter>
#include <QString>
#include <QWidget>

// Stands in for the person at the print dialog: the printer becomes a PDF file and the pages
// chosen are given beforehand. Installed for its lifetime.
struct ImpressoraTeste : livros::DialogoImpressao {
    QString arquivo;
    livros::FaixaPaginas faixa;
    int chamadas = 0;
    // The window the last dialog was shown over.
    QPointer<QWidget> janela;
    // What the dialog was last opened with: the document's name, the file and the printer.
    QString nomeProposto;
    QString arquivoProposto;
    QString impressoraProposta;
    livros::DialogoImpressao* anterior;

    ImpressoraTeste(QString arquivoPdf, livros::FaixaPaginas paginas)
        : arquivo(std::move(arquivoPdf)), faixa(paginas),
          anterior(livros::setDialogoImpressao(this)) {}
    ~ImpressoraTeste() override { livros::setDialogoImpressao(anterior); }

    bool escolhe(QPrinter& impressora, livros::FaixaPaginas& escolhida, int,
                 QWidget* sobre) override {
        ++chamadas;
        janela = sobre;
        nomeProposto = impressora.docName();
        arquivoProposto = impressora.outputFileName();
        impressoraProposta = impressora.printerName();
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivo);
        escolhida = faixa;
        return true;
    }
};
