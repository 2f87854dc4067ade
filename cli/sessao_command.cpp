#include "sessao_command.h"

#include "datamodule/data_module_library.h"
#include "demo_data.h"
#include "host_database.h"
#include "plugin/lifecycle.h"
#include "session/clausula_in.h"
#include "session/consultas.h"

#include <QUrl>
#include <stdexcept>

int runSessao(const QStringList& arguments, QTextStream& out) {
    if (arguments.size() != 1)
        throw std::invalid_argument("usage: livros-fiscais sessao (FILE | postgresql://URL)");
    const QString target = arguments.first();
    host::HostDatabase database(target);
    database.openSession(host::demoUsuario, host::demoEmpresa);
    database.writeSessionRows(
        {{QStringLiteral("SERVER NAME"), QUrl(target).toString(QUrl::RemovePassword)},
         {QStringLiteral("DEFAULT COMPANY"), QString::number(host::demoEmpresa)},
         {QStringLiteral("LANGUAGE"), QStringLiteral("1")}});

    livros::startUp();
    out << "start-up: data module created, database Data_Base not connected\n";
    livros::dbSync(database.handle());
    const auto& db = *livros::DataModule_Library->Database1;
    out << "DBSync: attached to the host's connection; parameters: " << db.params().join(u"; ")
        << "; language " << livros::DataModule_Library->siLangDispatcher_Main->activeLanguage()
        << '\n';
    out << "DataHoraServidor: "
        << livros::DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) << '\n';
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
    out << "InsereClausulaIn: companies 1, 2, 3 under key 9\n";
    livros::libExit();
    out << "LibExit: instances released\n";
    return 0;
}
