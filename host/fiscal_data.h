#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace host {

class HostDatabase;

// The host's fiscal records as the demo and the synthetic generator build them.

// Where a company is; blank parts are left empty (NULL).
struct Endereco {
    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    QString municipio;
    QString cep;
};

struct Empresa {
    int codigo;
    QString razaoSocial;
    QString cgc;
    QString inscricaoEstadual;
    QString uf;
    int incideIpi;
    bool permitida = true; // the host's user may work with it
    Endereco endereco = {};
};

// A setting of the library (LIVRO_CONFIGURACAO); company 0 holds for every company.
struct ConfiguracaoLivro {
    int empresa;
    QString chave;
    QString valor;
};

struct Participante {
    int codigo;
    QString razaoSocial;
    QString cpfCnpj;
    QString rgInscricao;
    QString uf;
};

// One tax line of a document. Amounts in cents.
struct ItemNota {
    int cfop;
    qint64 valorContabil;
    qint64 baseIcms = 0;
    int aliquotaIcms = 0;
    qint64 isentasIcms = 0;
    qint64 outrasIcms = 0;
    qint64 baseIpi = 0;
    int aliquotaIpi = 0;
    qint64 isentasIpi = 0;
    qint64 outrasIpi = 0;
    qint64 icmsDiferencial = 0;
    qint64 baseIcmsSt = 0;
    qint64 icmsSt = 0;
    qint64 fundersul = 0;
};

struct ReferenciaNota {
    int cfop;
    int documentoAnterior;
    QString serieAnterior;
};

struct Nota {
    int id;
    int empresa;
    int participante;
    QDate emissao;
    QDate entrada = {}; // entry documents only
    QString especie;
    int modelo;
    int serie;
    int documento;
    QString situacao = QStringLiteral("A");
    int categoria;
    int cupomFiscal = 0;
    int isentaValorContabil = 0;
    QString observacoes = {};
    QList<ItemNota> itens = {};
    QList<ReferenciaNota> referencias = {}; // exit documents only
};

struct Inutilizacao {
    int id;
    int empresa;
    QDateTime criacao;
    QString serie;
    int inicial;
    int final;
    QString protocolo;
    int idPdv = 0;
};

struct FiscalData {
    QList<Empresa> empresas;
    QList<Participante> participantes;
    QList<Nota> entradas;
    QList<Nota> saidas;
    QList<Inutilizacao> inutilizacoesNfe;
    QList<Inutilizacao> inutilizacoesNfce;
    QList<ConfiguracaoLivro> configuracoes;
};

// The tax amount of a base at a rate in percent, rounded to the cent.
qint64 imposto(qint64 base, int aliquota);

// The reference data every host database has: states, CFOP natures, categories, messages,
// the role, the folio settings.
void writeReferenceData(HostDatabase& database);
// Companies (with their addresses, series parameters and the user's permissions), the
// library's settings, participants, documents and voided ranges, in batches.
void writeFiscalData(HostDatabase& database, const FiscalData& data, const QString& usuario);

} // namespace host
