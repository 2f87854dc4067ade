-- Host database objects, SQLite: one file holds every host schema's objects under their own
-- names. The host's functions and procedures are C++ functions that the host registers on
-- each connection, together with the session's private objects (see host_functions.cpp).
-- Installation settings: one row.
CREATE TABLE config_vorda (
    numero_pagina_livro_entrada  NUMERIC(6),
    pagina_inicial_livro_entrada NUMERIC(6)
);

-- Database roles that the library enables with a password of the installation's setting;
-- only a hash of the password is kept. A role without a hash needs no password.
CREATE TABLE papel (
    nome       VARCHAR(30) PRIMARY KEY,
    senha_hash VARCHAR(64)
);

CREATE TABLE mensagem_erro (
    sequencia INTEGER PRIMARY KEY,
    padrao    VARCHAR(200) NOT NULL,
    mensagem  VARCHAR(2000)
);

CREATE TABLE empresa (
    codigo_empresa     INTEGER PRIMARY KEY,
    razao_social       VARCHAR(150) NOT NULL,
    cgc                VARCHAR(18) NOT NULL,
    inscricao_estadual VARCHAR(20),
    tipo_pessoa        CHAR(1) NOT NULL DEFAULT 'J',
    uf                 CHAR(2) NOT NULL,
    incide_ipi         INTEGER NOT NULL DEFAULT 0,
    endereco           VARCHAR(100),
    numero             VARCHAR(10),
    complemento        VARCHAR(60),
    bairro             VARCHAR(60),
    municipio          VARCHAR(60),
    cep                VARCHAR(9)
);

-- Which companies each user of the host may work with.
CREATE TABLE usuario_empresa (
    usuario        VARCHAR(60) NOT NULL,
    codigo_empresa INTEGER NOT NULL REFERENCES empresa(codigo_empresa),
    PRIMARY KEY (usuario, codigo_empresa)
);

CREATE TABLE estado (
    uf   CHAR(2) PRIMARY KEY,
    nome VARCHAR(60) NOT NULL
);

CREATE TABLE natureza_operacao (
    codigo_natureza_operacao NUMERIC(6, 2) PRIMARY KEY,
    nome                     VARCHAR(200) NOT NULL,
    operacao                 CHAR(1) NOT NULL CHECK (operacao IN ('E', 'S')),
    ativo                    INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE categoria_nota_entrada (
    sequencial_categoria_entrada INTEGER PRIMARY KEY,
    descricao                    VARCHAR(100) NOT NULL
);

CREATE TABLE categoria_pedido (
    sequencial_categoria_pedido INTEGER PRIMARY KEY,
    descricao                   VARCHAR(100) NOT NULL
);

CREATE TABLE parametros (
    codigo_empresa          INTEGER PRIMARY KEY REFERENCES empresa(codigo_empresa),
    serie_materia_prima     VARCHAR(3),
    serie_devolucao_saida   VARCHAR(3),
    serie_nota_frete        VARCHAR(3),
    serie_devolucao_entrada VARCHAR(3),
    serie_dev_materia_prima VARCHAR(3)
);

-- Suppliers and customers of the documents.
CREATE TABLE participante (
    codigo_participante INTEGER PRIMARY KEY,
    razao_social        VARCHAR(150) NOT NULL,
    cpf_cnpj            VARCHAR(18),
    rg_inscricao        VARCHAR(20),
    uf                  CHAR(2) NOT NULL
);

CREATE TABLE nota_entrada (
    id_nota_fiscal      INTEGER PRIMARY KEY,
    codigo_empresa      INTEGER NOT NULL REFERENCES empresa(codigo_empresa),
    codigo_participante INTEGER NOT NULL REFERENCES participante(codigo_participante),
    data_emissao        DATE NOT NULL,
    data_saida_entrada  DATE NOT NULL,
    especie             VARCHAR(5) NOT NULL,
    modelo              VARCHAR(2) NOT NULL,
    serie               VARCHAR(3),
    documento           INTEGER NOT NULL,
    chave_acesso        VARCHAR(44),
    situacao_nfe        CHAR(1) NOT NULL DEFAULT 'A',
    categoria           INTEGER NOT NULL,
    valor_total         NUMERIC(15, 2) NOT NULL,
    observacoes_livros  VARCHAR(2000)
);

CREATE TABLE nota_entrada_item (
    id_nota_fiscal         INTEGER NOT NULL REFERENCES nota_entrada(id_nota_fiscal),
    sequencia              INTEGER NOT NULL,
    cfop                   INTEGER NOT NULL,
    valor_contabil         NUMERIC(15, 2) NOT NULL,
    base_calculo_icms      NUMERIC(15, 2) NOT NULL DEFAULT 0,
    aliquota_icms          NUMERIC(5, 2) NOT NULL DEFAULT 0,
    valor_icms             NUMERIC(15, 2) NOT NULL DEFAULT 0,
    valor_icms_isentas     NUMERIC(15, 2) NOT NULL DEFAULT 0,
    valor_icms_outras      NUMERIC(15, 2) NOT NULL DEFAULT 0,
    base_calculo_ipi       NUMERIC(15, 2) NOT NULL DEFAULT 0,
    aliquota_ipi           NUMERIC(5, 2) NOT NULL DEFAULT 0,
    vlr_ipi_item           NUMERIC(15, 2) NOT NULL DEFAULT 0,
    valor_ipi_isentas      NUMERIC(15, 2) NOT NULL DEFAULT 0,
    valor_ipi_outras       NUMERIC(15, 2) NOT NULL DEFAULT 0,
    valor_icms_diferencial NUMERIC(15, 2) NOT NULL DEFAULT 0,
    base_calculo_icms_st   NUMERIC(15, 2) NOT NULL DEFAULT 0,
    valor_icms_st          NUMERIC(15, 2) NOT NULL DEFAULT 0,
    PRIMARY KEY (id_nota_fiscal, sequencia)
);

CREATE TABLE nota_saida (
    id_nota_fiscal        INTEGER PRIMARY KEY,
    codigo_empresa        INTEGER NOT NULL REFERENCES empresa(codigo_empresa),
    codigo_participante   INTEGER NOT NULL REFERENCES participante(codigo_participante),
    data_emissao          DATE NOT NULL,
    especie               VARCHAR(5) NOT NULL,
    modelo                VARCHAR(2) NOT NULL,
    serie                 VARCHAR(3),
    documento             INTEGER NOT NULL,
    chave_acesso          VARCHAR(44),
    situacao_nfe          CHAR(1) NOT NULL DEFAULT 'A',
    categoria             INTEGER NOT NULL,
    cupom_fiscal          INTEGER NOT NULL DEFAULT 0,
    isenta_valor_contabil INTEGER NOT NULL DEFAULT 0,
    valor_total           NUMERIC(15, 2) NOT NULL,
    observacoes_livros    VARCHAR(2000)
);

CREATE TABLE nota_saida_item (
    id_nota_fiscal       INTEGER NOT NULL REFERENCES nota_saida(id_nota_fiscal),
    sequencia            INTEGER NOT NULL,
    cfop                 INTEGER NOT NULL,
    valor_contabil       NUMERIC(15, 2) NOT NULL,
    base_calculo_icms    NUMERIC(15, 2) NOT NULL DEFAULT 0,
    aliquota_icms        NUMERIC(5, 2) NOT NULL DEFAULT 0,
    valor_icms           NUMERIC(15, 2) NOT NULL DEFAULT 0,
    valor_icms_isentas   NUMERIC(15, 2) NOT NULL DEFAULT 0,
    valor_icms_outras    NUMERIC(15, 2) NOT NULL DEFAULT 0,
    base_calculo_ipi     NUMERIC(15, 2) NOT NULL DEFAULT 0,
    aliquota_ipi         NUMERIC(5, 2) NOT NULL DEFAULT 0,
    vlr_ipi_item         NUMERIC(15, 2) NOT NULL DEFAULT 0,
    valor_ipi_isentas    NUMERIC(15, 2) NOT NULL DEFAULT 0,
    valor_ipi_outras     NUMERIC(15, 2) NOT NULL DEFAULT 0,
    base_calculo_icms_st NUMERIC(15, 2) NOT NULL DEFAULT 0,
    valor_icms_st        NUMERIC(15, 2) NOT NULL DEFAULT 0,
    valor_fundersul      NUMERIC(15, 2) NOT NULL DEFAULT 0,
    PRIMARY KEY (id_nota_fiscal, sequencia)
);

-- A return or complement that refers to an earlier document of the company.
CREATE TABLE nota_saida_referencia (
    id_nota_fiscal     INTEGER NOT NULL REFERENCES nota_saida(id_nota_fiscal),
    cfop               INTEGER NOT NULL,
    documento_anterior INTEGER NOT NULL,
    serie_anterior     VARCHAR(3)
);

CREATE TABLE inutilizacao_nfe (
    id_inutilizacao_nfe INTEGER PRIMARY KEY,
    codigo_empresa      INTEGER NOT NULL REFERENCES empresa(codigo_empresa),
    data_criacao        TIMESTAMP(0) NOT NULL,
    serie               VARCHAR(3) NOT NULL,
    numero_inicial      INTEGER NOT NULL,
    numero_final        INTEGER NOT NULL,
    numero_protocolo    VARCHAR(20),
    id_pdv              INTEGER
);

CREATE TABLE nfce_inutilizacao (
    id_nfce_inutilizacao INTEGER PRIMARY KEY,
    codigo_empresa       INTEGER NOT NULL REFERENCES empresa(codigo_empresa),
    data_criacao         TIMESTAMP(0) NOT NULL,
    serie                VARCHAR(3) NOT NULL,
    numero_inicial       INTEGER NOT NULL,
    numero_final         INTEGER NOT NULL,
    numero_protocolo     VARCHAR(20)
);

CREATE INDEX nota_entrada_periodo ON nota_entrada (codigo_empresa, data_saida_entrada);
CREATE INDEX nota_saida_periodo ON nota_saida (codigo_empresa, data_emissao);
-- The exit view's two branches filtered by day alone (a company list cannot reach into them).
CREATE INDEX nota_saida_emissao ON nota_saida (data_emissao);

CREATE VIEW empresas_permitidas AS
    SELECT codigo_empresa FROM empresa WHERE permissao_empresa(codigo_empresa) = 1;
