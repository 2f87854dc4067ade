/*
 * Runs the sessao command, a walk through the library's session entry points on the named database
 * as the demo user and company. It opens the host session, writes its rows and starts the library.
 * It then binds the library to the connection and prints the result of each query helper. Finally
 * it fills the IN-clause list under key 9 and calls libExit, printing a line after each step.
 */
#include "sessao_command.h"

#include "datamodule/data_module_library.h"
#include "demo_data.h"
#include "host_database.h"
#include "platform/options/arguments.h"
#include "plugin/lifecycle.h"
#include "session/clausula_in.h"
#include "session/consultas.h"

int runSessao(const QStringList& arguments, QTextStream& out) {
    const QString target =
        platform::options::Arguments(arguments).positional({QStringLiteral("BANCO")}).first();
    host::HostDatabase database(target);
    database.openSession(host::demoUsuario, host::demoEmpresa);
    // The SERVER NAME row is written through HostDatabase::displayName of the target, while
    // SessaoBiblioteca writes the URL with its password removed.
    database.writeSessionRows(
        {{QStringLiteral("SERVER NAME"), host::HostDatabase::displayName(target)},
         {QStringLiteral("DEFAULT COMPANY"), QString::number(host::demoEmpresa)},
         {QStringLiteral("LANGUAGE"), QStringLiteral("1")}});

    livros::startUp();
    out << "início: módulo de dados criado, banco de dados Data_Base não conectado\n";
    livros::dbSync(database.handle());
    const auto& db = *livros::DataModule_Library->Database1;
    out << "DBSync: ligado à conexão do host; parâmetros: " << db.params().join(u"; ")
        << "; idioma " << livros::DataModule_Library->siLangDispatcher_Main->activeLanguage()
        << '\n';
    out << "DataHoraServidor: "
        << livros::DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) << '\n';
    // The session company is read once and used both as an int for printing and as a double for
    // NomeEmpresa.
    const QVariant empresa = livros::EmpresaSessao();
    out << "EmpresaSessao: " << empresa.toInt() << '\n';
    out << "NomeEmpresa: " << livros::NomeEmpresa(empresa.toDouble()) << '\n';
    out << "BuscaConfiguracao: numero_pagina_livro_entrada="
        << livros::BuscaConfiguracao("numero_pagina_livro_entrada").toString()
        << ", pagina_inicial_livro_entrada="
        << livros::BuscaConfiguracao("pagina_inicial_livro_entrada").toString() << '\n';
    out << "BuscaValor: estado MS = "
        << livros::BuscaValor("estado", "nome", "uf", "", QStringLiteral("MS")).toString() << '\n';
    livros::LimpaClausulaIn(9);
    for (int codigo : {1, 2, 3})
        livros::InsereClausulaIn(9, codigo);
    out << "InsereClausulaIn: empresas 1, 2, 3 na chave 9\n";
    livros::libExit();
    out << "LibExit: instâncias liberadas\n";
    return 0;
}
