/*
 * Writes the host database's fixed reference tables and the rows of a FiscalData (companies, book
 * settings, user grants, participants, entry and exit documents with their items and references,
 * and ranges of unused numbers) as SQL INSERT statements. Each value becomes SQL text through
 * Literal, and a Batch per table gathers rows into multi-row INSERTs of up to 500 rows. A batch
 * whose rows point at another table's rows flushes that table's pending rows before its own, so
 * parent rows always reach the database first. Each table is written inside its own braces, and
 * its batches flush the remaining rows when they go out of scope there. writeFiscalData looks up
 * each document's participant or company by code, so every one of those codes must be present in
 * the same FiscalData.
 */
#include "fiscal_data.h"

#include "fiscal_numbers.h"
#include "host_database.h"

#include <QCryptographicHash>
#include <QHash>
#include <exception>

namespace host {
namespace {

// A literal of generated data (never of typed input): numbers as they are, text quoted.
struct Literal {
    // The SQL text of the value, put into the statement as it is.
    QString text;
    Literal(int value) : text(QString::number(value)) {}
    Literal(qint64 value) : text(QString::number(value)) {}
    // A null QString becomes NULL, while an empty one becomes ''; embedded single quotes are
    // doubled, so O'Brien becomes 'O''Brien'.
    Literal(const QString& value)
        : text(value.isNull()
                   ? QStringLiteral("NULL")
                   : u'\'' + QString(value).replace(u'\'', QStringLiteral("''")) + u'\'') {}
    Literal(const char* value) : Literal(QString::fromUtf8(value)) {}
    Literal(const QDate& value) : Literal(value.toString(Qt::ISODate)) {}
    Literal(const QDateTime& value)
        : Literal(value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) {}
    // Cents as a decimal with two places, the sign written apart because the parts are taken from
    // the absolute value: -1234 gives -12.34 and 5 gives 0.05.
    static Literal money(qint64 cents) {
        Literal literal(0);
        literal.text = QStringLiteral("%1%2.%3")
                           .arg(cents < 0 ? QStringLiteral("-") : QString())
                           .arg(qAbs(cents) / 100)
                           .arg(qAbs(cents) % 100, 2, 10, QChar(u'0'));
        return literal;
    }
    // Named constructor for NULL, which no QString overload can produce when the column is
    // numeric.
    static Literal null() {
        Literal literal(0);
        literal.text = QStringLiteral("NULL");
        return literal;
    }
};

// Rows of one table, written as multi-row INSERT statements. A batch of rows that refer to
// another table's rows writes that table's pending rows first.
class Batch {
public:
    // referenced must outlive this batch, because flush calls through the pointer; declaring the
    // parent batch first makes it be destroyed after its children.
    Batch(HostDatabase& database, const char* table, const char* columns,
          Batch* referenced = nullptr)
        : m_database(database), m_referenced(referenced),
          m_head(QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                     .arg(QLatin1String(table), QLatin1String(columns))) {}
    // Writes what is left, unless an error is already on its way.
    ~Batch() noexcept(false) {
        // If an exception is unwinding the stack that was not already unwinding when the batch was
        // built, the rows are dropped so the enclosing transaction can roll back; otherwise the
        // last rows are written, and noexcept(false) lets a failure there propagate.
        if (std::uncaught_exceptions() == m_uncaught)
            flush();
    }

    void add(std::initializer_list<Literal> values) {
        QStringList row;
        for (const Literal& value : values)
            row << value.text;
        m_rows << u'(' + row.join(u',') + u')';
        // At 500 rows the statement is sent, which keeps each INSERT's text bounded however many
        // rows the data has.
        if (m_rows.size() == 500)
            flush();
    }

    void flush() {
        if (m_rows.isEmpty())
            return;
        // Parent rows go first even when the parent holds fewer than 500, so a child row never
        // refers to a row not yet inserted.
        if (m_referenced)
            m_referenced->flush();
        m_database.exec(m_head + m_rows.join(u','));
        m_rows.clear();
    }

private:
    HostDatabase& m_database;
    Batch* m_referenced;
    QString m_head;
    QStringList m_rows;
    // Count of exceptions in flight at construction, compared by the destructor.
    int m_uncaught = std::uncaught_exceptions();
};

struct Natureza {
    int cfop;
    const char* nome;
};

// Operation codes with their names; below 5000 each one is read as an entry and from 5000 as an
// exit in writeReferenceData.
const Natureza naturezas[] = {
    {1101, "Compra para industrialização"},
    {1102, "Compra para comercialização"},
    {1202, "Devolução de venda de mercadoria adquirida ou recebida de terceiros"},
    {1401, "Compra para industrialização em operação com mercadoria sujeita a ST"},
    {1403, "Compra para comercialização em operação com mercadoria sujeita a ST"},
    {1556, "Compra de material para uso ou consumo"},
    {1653, "Compra de combustível ou lubrificante por consumidor ou usuário final"},
    {2101, "Compra para industrialização"},
    {2102, "Compra para comercialização"},
    {2403, "Compra para comercialização em operação com mercadoria sujeita a ST"},
    {2556, "Compra de material para uso ou consumo"},
    {3101, "Compra para industrialização"},
    {3102, "Compra para comercialização"},
    {3556, "Compra de material para uso ou consumo"},
    {5101, "Venda de produção do estabelecimento"},
    {5102, "Venda de mercadoria adquirida ou recebida de terceiros"},
    {5202, "Devolução de compra para comercialização"},
    {5401, "Venda de produção do estabelecimento em operação com produto sujeito a ST"},
    {5403, "Venda de mercadoria adquirida ou recebida de terceiros, sujeita a ST, como "
           "contribuinte substituto"},
    {5405, "Venda de mercadoria adquirida ou recebida de terceiros, sujeita a ST, como "
           "contribuinte substituído"},
    {5949, "Outra saída de mercadoria ou prestação de serviço não especificado"},
    {6101, "Venda de produção do estabelecimento"},
    {6102, "Venda de mercadoria adquirida ou recebida de terceiros"},
    {6108, "Venda de mercadoria adquirida ou recebida de terceiros, destinada a não "
           "contribuinte"},
    {6403, "Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria "
           "sujeita a ST"},
    {7101, "Venda de produção do estabelecimento"},
    {7102, "Venda de mercadoria adquirida ou recebida de terceiros"},
};

const std::pair<const char*, const char*> estados[] = {
    {"AC", "Acre"},
    {"AL", "Alagoas"},
    {"AM", "Amazonas"},
    {"AP", "Amapá"},
    {"BA", "Bahia"},
    {"CE", "Ceará"},
    {"DF", "Distrito Federal"},
    {"ES", "Espírito Santo"},
    {"GO", "Goiás"},
    {"MA", "Maranhão"},
    {"MG", "Minas Gerais"},
    {"MS", "Mato Grosso do Sul"},
    {"MT", "Mato Grosso"},
    {"PA", "Pará"},
    {"PB", "Paraíba"},
    {"PE", "Pernambuco"},
    {"PI", "Piauí"},
    {"PR", "Paraná"},
    {"RJ", "Rio de Janeiro"},
    {"RN", "Rio Grande do Norte"},
    {"RO", "Rondônia"},
    {"RR", "Roraima"},
    {"RS", "Rio Grande do Sul"},
    {"SC", "Santa Catarina"},
    {"SE", "Sergipe"},
    {"SP", "São Paulo"},
    {"TO", "Tocantins"},
    {"EX", "Exterior"},
};

// Hex SHA-256 of the environment variable's bytes, or a null QString when the variable is unset or
// empty.
QString hashOfSetting(const char* variable) {
    const QByteArray password = qgetenv(variable);
    if (password.isEmpty())
        return {};
    return QString::fromLatin1(
        QCryptographicHash::hash(password, QCryptographicHash::Sha256).toHex());
}

// The document total is the sum of its items' valorContabil, in cents.
qint64 soma(const QList<ItemNota>& itens) {
    qint64 total = 0;
    for (const ItemNota& item : itens)
        total += item.valorContabil;
    return total;
}

} // namespace

// Tax in cents from a base in cents and a whole-percent rate, rounded half up: base 1050 at 17
// gives (17850 + 50) / 100 = 179. For a negative base the division truncates toward zero, so
// -178.5 gives -178.
qint64 imposto(qint64 base, int aliquota) {
    return (base * aliquota + 50) / 100;
}

void writeReferenceData(HostDatabase& database) {
    {
        Batch batch(database, "estado", "uf, nome");
        for (const auto& [uf, nome] : estados)
            batch.add({uf, nome});
    }
    {
        Batch batch(database, "natureza_operacao",
                    "codigo_natureza_operacao, nome, operacao, ativo");
        for (const Natureza& natureza : naturezas)
            batch.add({natureza.cfop, natureza.nome, natureza.cfop < 5000 ? "E" : "S", 1});
        // An inactive extra row, alongside the active ones from the table above.
        batch.add({1949, "Outra entrada de mercadoria (desativada)", "E", 0});
    }
    {
        Batch batch(database, "categoria_nota_entrada", "sequencial_categoria_entrada, descricao");
        batch.add({1, "Compra para revenda"});
        batch.add({2, "Compra de matéria-prima"});
        batch.add({3, "Material de uso e consumo"});
        batch.add({4, "Devolução de venda"});
        batch.add({5, "Importação"});
    }
    {
        Batch batch(database, "categoria_pedido", "sequencial_categoria_pedido, descricao");
        batch.add({1, "Venda a contribuinte"});
        batch.add({2, "Venda a consumidor final"});
        batch.add({3, "Remessa"});
        batch.add({4, "Devolução de compra"});
        batch.add({5, "Exportação"});
    }
    {
        Batch batch(database, "mensagem_erro", "sequencia, padrao, mensagem");
        batch.add({1, "unique", "Este registro já está cadastrado."});
        batch.add({2, "foreign key",
                   "Este registro está sendo usado por outro cadastro e não "
                   "pode ser alterado nem excluído."});
        batch.add({3, "permission denied", "Você não tem permissão para esta operação."});
        batch.add({4, "no such table",
                   "Objeto do banco de dados não encontrado. Atualize o "
                   "banco de dados do sistema."});
        batch.add({5, "does not exist",
                   "Objeto do banco de dados não encontrado. Atualize o "
                   "banco de dados do sistema."});
    }
    // The role's password hash is bound rather than quoted, and comes from the environment.
    database.exec(QStringLiteral("INSERT INTO papel (nome, senha_hash) VALUES ('VORDA_USER', ?)"),
                  {hashOfSetting("LIVROS_FISCAIS_SENHA_PAPEL")});
    database.exec(QStringLiteral("INSERT INTO config_vorda (numero_pagina_livro_entrada, "
                                 "pagina_inicial_livro_entrada) VALUES (500, 2)"));
}

void writeFiscalData(HostDatabase& database, const FiscalData& data, const QString& usuario) {
    // Pointers into data's lists, valid only while data is unchanged; writeFiscalData keeps no
    // copies.
    QHash<int, const Empresa*> empresas;
    QHash<int, const Participante*> participantes;
    {
        Batch batch(database, "empresa",
                    "codigo_empresa, razao_social, cgc, inscricao_estadual, tipo_pessoa, uf, "
                    "incide_ipi, endereco, numero, complemento, bairro, municipio, cep");
        // Refers to the company batch, so the companies are inserted before their parameters
        // whenever either flushes.
        Batch parametros(database, "parametros",
                         "codigo_empresa, serie_materia_prima, serie_devolucao_saida, "
                         "serie_nota_frete, serie_devolucao_entrada, serie_dev_materia_prima",
                         &batch);
        for (const Empresa& e : data.empresas) {
            empresas.insert(e.codigo, &e);
            const Endereco& a = e.endereco;
            batch.add({e.codigo, e.razaoSocial, e.cgc, e.inscricaoEstadual, "J", e.uf, e.incideIpi,
                       a.logradouro, a.numero, a.complemento, a.bairro, a.municipio, a.cep});
            parametros.add({e.codigo, "1", "2", "5", "3", "4"});
        }
    }
    {
        Batch batch(database, "livro_configuracao", "codigo_empresa, chave, valor");
        for (const ConfiguracaoLivro& c : data.configuracoes)
            batch.add({c.empresa, c.chave, c.valor});
    }
    {
        // Only companies marked permitida are granted to the user; the others exist but stay
        // hidden from that user.
        Batch batch(database, "usuario_empresa", "usuario, codigo_empresa");
        for (const Empresa& e : data.empresas)
            if (e.permitida)
                batch.add({usuario, e.codigo});
    }
    {
        Batch batch(database, "participante",
                    "codigo_participante, razao_social, cpf_cnpj, rg_inscricao, uf");
        for (const Participante& p : data.participantes) {
            participantes.insert(p.codigo, &p);
            batch.add({p.codigo, p.razaoSocial, p.cpfCnpj, p.rgInscricao, p.uf});
        }
    }
    // Only models 55, 65 and 57 get an access key; any other model yields a null QString and so
    // NULL. The issuer's document is left-padded with zeros to 14 digits, so an 11-digit CPF gains
    // three leading zeros.
    const auto chave = [](const Nota& nota, const QString& uf, const QString& cnpj) {
        if (nota.modelo != 55 && nota.modelo != 65 && nota.modelo != 57)
            return QString();
        return accessKey(uf, nota.emissao, cnpj.rightJustified(14, u'0'), nota.modelo, nota.serie,
                         nota.documento, (nota.id * 7919) % 100000000);
    };
    // ICMS and IPI values are not stored in the item; they are computed from base and rate here.
    // Exit items end with ST and fundersul, entry items put the differential ICMS before ST,
    // matching the column suffixes added below.
    const auto itemRow = [](Batch& batch, const Nota& nota, int sequencia, const ItemNota& i,
                            bool saida) {
        const qint64 icms = imposto(i.baseIcms, i.aliquotaIcms);
        const qint64 ipi = imposto(i.baseIpi, i.aliquotaIpi);
        if (saida)
            batch.add({nota.id, sequencia, i.cfop, Literal::money(i.valorContabil),
                       Literal::money(i.baseIcms), i.aliquotaIcms, Literal::money(icms),
                       Literal::money(i.isentasIcms), Literal::money(i.outrasIcms),
                       Literal::money(i.baseIpi), i.aliquotaIpi, Literal::money(ipi),
                       Literal::money(i.isentasIpi), Literal::money(i.outrasIpi),
                       Literal::money(i.baseIcmsSt), Literal::money(i.icmsSt),
                       Literal::money(i.fundersul)});
        else
            batch.add({nota.id, sequencia, i.cfop, Literal::money(i.valorContabil),
                       Literal::money(i.baseIcms), i.aliquotaIcms, Literal::money(icms),
                       Literal::money(i.isentasIcms), Literal::money(i.outrasIcms),
                       Literal::money(i.baseIpi), i.aliquotaIpi, Literal::money(ipi),
                       Literal::money(i.isentasIpi), Literal::money(i.outrasIpi),
                       Literal::money(i.icmsDiferencial), Literal::money(i.baseIcmsSt),
                       Literal::money(i.icmsSt)});
    };
    // Ends with a comma and a space because each item table appends its own last three columns.
    const char* itemColumns =
        "id_nota_fiscal, sequencia, cfop, valor_contabil, base_calculo_icms, aliquota_icms, "
        "valor_icms, valor_icms_isentas, valor_icms_outras, base_calculo_ipi, aliquota_ipi, "
        "vlr_ipi_item, valor_ipi_isentas, valor_ipi_outras, ";
    {
        Batch notas(database, "nota_entrada",
                    "id_nota_fiscal, codigo_empresa, codigo_participante, data_emissao, "
                    "data_saida_entrada, especie, modelo, serie, documento, chave_acesso, "
                    "situacao_nfe, categoria, valor_total, observacoes_livros");
        const QByteArray columns =
            QByteArray(itemColumns) + "valor_icms_diferencial, base_calculo_icms_st, valor_icms_st";
        // Declared after notas so it is destroyed first; its final flush then writes any pending
        // documents ahead of their items.
        Batch itens(database, "nota_entrada_item", columns.constData(), &notas);
        for (const Nota& n : data.entradas) {
            // The participant must exist in data.participantes: a missing code gives a null
            // pointer that is then dereferenced.
            const Participante& p = *participantes.value(n.participante);
            notas.add({n.id, n.empresa, n.participante, n.emissao, n.entrada, n.especie,
                       QString::number(n.modelo), QString::number(n.serie), n.documento,
                       chave(n, p.uf, p.cpfCnpj), n.situacao, n.categoria,
                       Literal::money(soma(n.itens)), n.observacoes});
            // Item sequence numbers restart at 1 for each document.
            int sequencia = 0;
            for (const ItemNota& item : n.itens)
                itemRow(itens, n, ++sequencia, item, false);
        }
    }
    {
        Batch notas(database, "nota_saida",
                    "id_nota_fiscal, codigo_empresa, codigo_participante, data_emissao, especie, "
                    "modelo, serie, documento, chave_acesso, situacao_nfe, categoria, "
                    "cupom_fiscal, isenta_valor_contabil, valor_total, observacoes_livros");
        const QByteArray columns =
            QByteArray(itemColumns) + "base_calculo_icms_st, valor_icms_st, valor_fundersul";
        Batch itens(database, "nota_saida_item", columns.constData(), &notas);
        // References also point at the exit documents, so they too flush notas first.
        Batch referencias(database, "nota_saida_referencia",
                          "id_nota_fiscal, cfop, documento_anterior, serie_anterior", &notas);
        for (const Nota& n : data.saidas) {
            // Exit keys use the company's own state and CNPJ; the company must be in
            // data.empresas.
            const Empresa& e = *empresas.value(n.empresa);
            notas.add({n.id, n.empresa, n.participante, n.emissao, n.especie,
                       QString::number(n.modelo), QString::number(n.serie), n.documento,
                       chave(n, e.uf, e.cgc), n.situacao, n.categoria, n.cupomFiscal,
                       n.isentaValorContabil, Literal::money(soma(n.itens)), n.observacoes});
            int sequencia = 0;
            for (const ItemNota& item : n.itens)
                itemRow(itens, n, ++sequencia, item, true);
            for (const ReferenciaNota& r : n.referencias)
                referencias.add({n.id, r.cfop, r.documentoAnterior, r.serieAnterior});
        }
    }
    // Writes one table of unused-number ranges; only the NF-e table has the point-of-sale column,
    // where an idPdv of zero is written as NULL.
    const auto inutilizacoes = [&](const char* table, const char* columns,
                                   const QList<Inutilizacao>& ranges, bool nfe) {
        Batch batch(database, table, columns);
        for (const Inutilizacao& i : ranges) {
            if (nfe)
                batch.add({i.id, i.empresa, i.criacao, i.serie, i.inicial, i.final, i.protocolo,
                           i.idPdv ? Literal(i.idPdv) : Literal::null()});
            else
                batch.add({i.id, i.empresa, i.criacao, i.serie, i.inicial, i.final, i.protocolo});
        }
    };
    inutilizacoes("inutilizacao_nfe",
                  "id_inutilizacao_nfe, codigo_empresa, data_criacao, serie, numero_inicial, "
                  "numero_final, numero_protocolo, id_pdv",
                  data.inutilizacoesNfe, true);
    inutilizacoes("nfce_inutilizacao",
                  "id_nfce_inutilizacao, codigo_empresa, data_criacao, serie, numero_inicial, "
                  "numero_final, numero_protocolo",
                  data.inutilizacoesNfce, false);
}

} // namespace host
