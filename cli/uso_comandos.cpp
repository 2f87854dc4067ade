/*
 * Holds the command line's help texts and assembles them. Each command's text is one table entry,
 * with its name and a flag that says whether it takes a database. usoCompleto prints the header,
 * then every entry in table order, then the database paragraph once at the end. usoDoComando finds
 * a single entry by name and adds the database paragraph only when that entry's flag is set.
 */
#include "uso_comandos.h"

#include <QLatin1StringView>
#include <iterator>

namespace cli {

namespace {

// One row of the help table. comando is the exact name usoDoComando compares against, and texto is
// the indented block printed for it. Both are string literals with static storage.
struct UsoComando {
    const char* comando;
    const char* texto;
    // Whether the command takes a database: its usage ends with what BANCO may be.
    bool banco;
};

// The header of the full help. ajuda and --version appear only here and not in the table, so
// usoDoComando has no entry for them.
const char textoInicio[] = "uso: livros-fiscais COMANDO ...\n"
                           "  ajuda [COMANDO]\n"
                           "      esta ajuda, ou a de um comando (também --help ou -h)\n"
                           "  --version\n"
                           "      a versão do programa\n";

// Entries print in this order in the full help. The texts are decoded as UTF-8 because they carry
// accented letters, while the names stay plain ASCII for the Latin-1 comparison in usoDoComando.
// contratos is the only entry with banco false, so it is the only single-command usage without
// textoBanco. A command missing from this table gets an empty usage from usoDoComando.
const UsoComando usosComandos[] = {
    {"demo-db",
     "  demo-db BANCO [--documentos N] [--semente S] [--substituir]\n"
     "      cria um banco de dados do host com os dados de demonstração, ou com N documentos\n"
     "      sintéticos por livro (até 250000); um banco do host que já existe só é\n"
     "      substituído com --substituir; um banco PostgreSQL que o servidor não tem é criado\n",
     true},
    {"sessao",
     "  sessao BANCO\n"
     "      executa o ciclo de sessão da biblioteca num banco de dados do host e mostra cada "
     "passo\n",
     true},
    {"instalar",
     "  instalar BANCO\n"
     "      cria num banco de dados do host os objetos da biblioteca que faltam (o registro das\n"
     "      emissões, a configuração dos livros e, no PostgreSQL, a função usuario_sessao()) e\n"
     "      mostra cada um; um banco que já os tem fica como está\n",
     true},
    {"entrada",
     "  entrada BANCO --empresa N --inicio DD/MM/AAAA --fim DD/MM/AAAA --livro N --folha N\n"
     "          [--usuario U] [--cfop C,C...] [--categoria C,C...] [--uf UF]\n"
     "          [--resumos uf,cfop,st] (--pdf ARQUIVO | --txt ARQUIVO) [--idioma 1|2|3]\n"
     "          [--continuar] [--reemitir] [--pular-folhas] [--substituir] [--espera SEGUNDOS]\n"
     "          [--linhas-por-documento]\n"
     "      o Registro de Entradas do grupo da empresa no período (até um ano, de 01/01/2000\n"
     "      a um ano depois de hoje), em PDF/A ou em texto; --cfop toma códigos de quatro\n"
     "      dígitos de entrada (1, 2 ou 3 no início) ou só 0 (todos), --categoria códigos\n"
     "      cadastrados; --continuar segue da última folha emitida do livro (no lugar de\n"
     "      --livro e --folha), --reemitir emite folhas ou um período já emitidos,\n"
     "      --pular-folhas emite mesmo que folhas fiquem sem uso antes da primeira,\n"
     "      --substituir substitui um arquivo que já existe, --espera aguarda até SEGUNDOS (30)\n"
     "      o livro que outra sessão emite; o livro 9.999 e a folha 99.999 são os últimos\n",
     true},
    {"saida",
     "  saida BANCO (as opções de entrada, só com --pdf ARQUIVO)\n"
     "      o Registro de Saídas do grupo da empresa no período, em PDF/A; --cfop toma códigos\n"
     "      de saída (5, 6 ou 7 no início)\n",
     true},
    {"apuracao",
     "  apuracao BANCO --empresa N --mes MM/AAAA (--livro N --folha N | --continuar)\n"
     "           [--saldo-anterior V] [--substituicao] --pdf ARQUIVO [--usuario U]\n"
     "           [--idioma 1|2|3] [--reemitir] [--pular-folhas] [--substituir]\n"
     "           [--espera SEGUNDOS]\n"
     "      o Registro de Apuração do ICMS (modelo 9) do grupo da empresa no mês, em PDF/A;\n"
     "      --saldo-anterior dá o saldo credor do período anterior (até 9.999.999.999.999,99)\n"
     "      quando nenhuma apuração emitida o transporta, --substituicao acrescenta a página\n"
     "      da substituição tributária\n",
     true},
    {"ajustes",
     "  ajustes BANCO --empresa N --mes MM/AAAA [--incluir ITEM VALOR DESCRIÇÃO [--codigo C]\n"
     "          | --excluir ID | --guia NÚMERO VENCIMENTO VALOR ÓRGÃO | --excluir-guia ID]\n"
     "          [--usuario U]\n"
     "      os ajustes da apuração do mês (itens 002, 003, 006, 007 e 012, VALOR como 1.234,56,\n"
     "      acima de zero e até 9.999.999.999.999,99, com o código da tabela de ajustes do\n"
     "      estado) e as guias de recolhimento: inclui ou exclui um e lista os do mês\n",
     true},
    {"emissoes",
     "  emissoes BANCO [--empresa N] [--usuario U] [--anular ID --motivo TEXTO]\n"
     "      os registros emitidos (livro, período, folhas, situação, usuário, arquivo) e as\n"
     "      folhas sem uso de cada livro, do grupo da empresa ou de todos os grupos que o\n"
     "      usuário vê; --anular marca a emissão ID como anulada, com o motivo\n",
     true},
    {"termos",
     "  termos (entrada|saida|apuracao) BANCO --empresa N --livro N [--folhas N]\n"
     "         [--data DD/MM/AAAA] --pdf ARQUIVO [--substituir] [--usuario U] [--idioma 1|2|3]\n"
     "      os termos de abertura e de encerramento do livro N do grupo da empresa, em PDF/A;\n"
     "      o livro tem as folhas da configuração da numeração, ou --folhas N (até elas)\n",
     true},
    {"volume",
     "  volume (entrada|saida|apuracao) BANCO --empresa N --livro N --pdf ARQUIVO\n"
     "         [--data DD/MM/AAAA] [--substituir] [--usuario U]\n"
     "      o volume do livro N do grupo da empresa, em PDF/A: o termo de abertura, as páginas\n"
     "      de cada cópia emitida, conferida pelo seu SHA-256, e o termo de encerramento com\n"
     "      as folhas utilizadas, anuladas e sem uso; registrado no registro de emissões\n",
     true},
    {"verificar",
     "  verificar ARQUIVO.pdf BANCO [--usuario U]\n"
     "      se o arquivo é uma cópia emitida ou um volume do registro de emissões (código 0)\n"
     "      ou não (código 1), e o que o registro diz dele\n",
     true},
    {"contratos",
     "  contratos (--resumo | --wsdl DIRETORIO)\n"
     "      os contratos de serviço registrados: um resumo por módulo, na ordem de registro, ou\n"
     "      um documento WSDL 1.1 por interface (INTERFACE.wsdl), o endereço de cada serviço um\n"
     "      marcador a substituir\n",
     false},
};

// Describes the accepted forms of BANCO. It is appended once after all commands in the full help,
// and after the text of each single command whose banco flag is set.
const char textoBanco[] =
    "BANCO é um arquivo SQLite ou postgresql://usuario@servidor:porta/banco[?parametro=valor...]\n"
    "ou 'host=servidor dbname=banco ...' (os parâmetros de conexão do PostgreSQL, como\n"
    "sslmode); a senha vem de PGPASSWORD ou do\n"
    "arquivo de senhas (~/.pgpass): escrita na linha de comando, todo usuário da máquina a vê\n"
    "na lista de processos\n";

} // namespace

// Rebuilt on every call by concatenation: the header, then the text of every table entry in order,
// then textoBanco, each decoded from UTF-8.
QString usoCompleto() {
    QString texto = QString::fromUtf8(textoInicio);
    for (const UsoComando& uso : usosComandos)
        texto += QString::fromUtf8(uso.texto);
    return texto + QString::fromUtf8(textoBanco);
}

// A linear search for an exact, case-sensitive match of the name. For example, "contratos" yields
// "uso:", a newline and its text with no BANCO paragraph. "termos" yields the same layout with
// textoBanco after its text.
QString usoDoComando(const QString& comando) {
    for (const UsoComando& uso : usosComandos)
        if (comando == QLatin1StringView(uso.comando))
            return QStringLiteral("uso:\n") + QString::fromUtf8(uso.texto) +
                   (uso.banco ? QString::fromUtf8(textoBanco) : QString());
    // An unknown name, including ajuda and --version, yields an empty QString, which a caller can
    // detect with isEmpty.
    return {};
}

} // namespace cli
