-- Host database objects, PostgreSQL. Schemas as the host names them; the host's sessions put
-- them on their search_path, so statements name the objects without a schema.
CREATE SCHEMA IF NOT EXISTS vorda;
CREATE SCHEMA IF NOT EXISTS vorda_fis;
CREATE SCHEMA IF NOT EXISTS vorda_mat;
CREATE SCHEMA IF NOT EXISTS vorda_ven;
CREATE SCHEMA IF NOT EXISTS vorda_pdv;
SET search_path = vorda, vorda_fis, vorda_mat, vorda_ven, vorda_pdv, public;

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vorda_user') THEN
        CREATE ROLE vorda_user NOLOGIN;
    END IF;
END $$;

-- Installation settings: one row.
CREATE TABLE vorda.config_vorda (
    numero_pagina_livro_entrada  NUMERIC(6),
    pagina_inicial_livro_entrada NUMERIC(6)
);

-- Database roles that the library enables with a password of the installation's setting;
-- only a hash of the password is kept. A role without a hash needs no password.
CREATE TABLE vorda.papel (
    nome       VARCHAR(30) PRIMARY KEY,
    senha_hash VARCHAR(64)
);

CREATE TABLE vorda.mensagem_erro (
    sequencia INTEGER PRIMARY KEY,
    padrao    VARCHAR(200) NOT NULL,
    mensagem  VARCHAR(2000)
);

CREATE TABLE vorda_fis.empresa (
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
CREATE TABLE vorda.usuario_empresa (
    usuario        VARCHAR(60) NOT NULL,
    codigo_empresa INTEGER NOT NULL REFERENCES vorda_fis.empresa,
    PRIMARY KEY (usuario, codigo_empresa)
);

CREATE TABLE vorda_mat.estado (
    uf   CHAR(2) PRIMARY KEY,
    nome VARCHAR(60) NOT NULL
);

CREATE TABLE vorda_mat.natureza_operacao (
    codigo_natureza_operacao NUMERIC(6, 2) PRIMARY KEY,
    nome                     VARCHAR(200) NOT NULL,
    operacao                 CHAR(1) NOT NULL CHECK (operacao IN ('E', 'S')),
    ativo                    INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE vorda_mat.categoria_nota_entrada (
    sequencial_categoria_entrada INTEGER PRIMARY KEY,
    descricao                    VARCHAR(100) NOT NULL
);

CREATE TABLE vorda_ven.categoria_pedido (
    sequencial_categoria_pedido INTEGER PRIMARY KEY,
    descricao                   VARCHAR(100) NOT NULL
);

CREATE TABLE vorda_ven.parametros (
    codigo_empresa          INTEGER PRIMARY KEY REFERENCES vorda_fis.empresa,
    serie_materia_prima     VARCHAR(3),
    serie_devolucao_saida   VARCHAR(3),
    serie_nota_frete        VARCHAR(3),
    serie_devolucao_entrada VARCHAR(3),
    serie_dev_materia_prima VARCHAR(3)
);

-- Suppliers and customers of the documents.
CREATE TABLE vorda_fis.participante (
    codigo_participante INTEGER PRIMARY KEY,
    razao_social        VARCHAR(150) NOT NULL,
    cpf_cnpj            VARCHAR(18),
    rg_inscricao        VARCHAR(20),
    uf                  CHAR(2) NOT NULL
);

CREATE TABLE vorda_fis.nota_entrada (
    id_nota_fiscal      INTEGER PRIMARY KEY,
    codigo_empresa      INTEGER NOT NULL REFERENCES vorda_fis.empresa,
    codigo_participante INTEGER NOT NULL REFERENCES vorda_fis.participante,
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

CREATE TABLE vorda_fis.nota_entrada_item (
    id_nota_fiscal         INTEGER NOT NULL REFERENCES vorda_fis.nota_entrada,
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

CREATE TABLE vorda_fis.nota_saida (
    id_nota_fiscal        INTEGER PRIMARY KEY,
    codigo_empresa        INTEGER NOT NULL REFERENCES vorda_fis.empresa,
    codigo_participante   INTEGER NOT NULL REFERENCES vorda_fis.participante,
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

CREATE TABLE vorda_fis.nota_saida_item (
    id_nota_fiscal       INTEGER NOT NULL REFERENCES vorda_fis.nota_saida,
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
CREATE TABLE vorda_fis.nota_saida_referencia (
    id_nota_fiscal     INTEGER NOT NULL REFERENCES vorda_fis.nota_saida,
    cfop               INTEGER NOT NULL,
    documento_anterior INTEGER NOT NULL,
    serie_anterior     VARCHAR(3)
);

CREATE TABLE vorda_mat.inutilizacao_nfe (
    id_inutilizacao_nfe INTEGER PRIMARY KEY,
    codigo_empresa      INTEGER NOT NULL REFERENCES vorda_fis.empresa,
    data_criacao        TIMESTAMP(0) NOT NULL,
    serie               VARCHAR(3) NOT NULL,
    numero_inicial      INTEGER NOT NULL,
    numero_final        INTEGER NOT NULL,
    numero_protocolo    VARCHAR(20),
    id_pdv              INTEGER
);

CREATE TABLE vorda_pdv.nfce_inutilizacao (
    id_nfce_inutilizacao INTEGER PRIMARY KEY,
    codigo_empresa       INTEGER NOT NULL REFERENCES vorda_fis.empresa,
    data_criacao         TIMESTAMP(0) NOT NULL,
    serie                VARCHAR(3) NOT NULL,
    numero_inicial       INTEGER NOT NULL,
    numero_final         INTEGER NOT NULL,
    numero_protocolo     VARCHAR(20)
);

CREATE INDEX nota_entrada_periodo ON vorda_fis.nota_entrada (codigo_empresa, data_saida_entrada);
CREATE INDEX nota_saida_periodo ON vorda_fis.nota_saida (codigo_empresa, data_emissao);
-- The exit view's two branches filtered by day alone (a company list cannot reach into them).
CREATE INDEX nota_saida_emissao ON vorda_fis.nota_saida (data_emissao);

-- Session state ----------------------------------------------------------------------------

CREATE FUNCTION vorda.usuario_sessao() RETURNS TEXT LANGUAGE sql STABLE AS $$
    SELECT COALESCE(NULLIF(current_setting('vorda.usuario', true), ''), session_user::text)
$$;

CREATE FUNCTION vorda.pkg_vorda_set_usuario(p_usuario TEXT) RETURNS VOID LANGUAGE sql AS $$
    SELECT set_config('vorda.usuario', p_usuario, false);
$$;

CREATE FUNCTION vorda.pkg_vorda_get_empresa() RETURNS INTEGER LANGUAGE sql STABLE AS $$
    SELECT NULLIF(current_setting('vorda.empresa', true), '')::INTEGER
$$;

CREATE FUNCTION vorda.pkg_vorda_set_empresa(p_empresa NUMERIC) RETURNS VOID LANGUAGE sql AS $$
    SELECT set_config('vorda.empresa', TRUNC(p_empresa)::INTEGER::TEXT, false);
$$;

-- Opens the session's private objects (the session table, the IN-lists and the accounting
-- inconsistencies live as temporary tables, so no other session sees their rows) and sets the session's date and number style.
CREATE FUNCTION vorda.set_nls_parameters() RETURNS VOID LANGUAGE plpgsql AS $$
BEGIN
    CREATE TEMP TABLE IF NOT EXISTS vorda_session (
        name    VARCHAR(100) NOT NULL,
        c_value VARCHAR(4000),
        n_value NUMERIC
    );
    CREATE TEMP TABLE IF NOT EXISTS clausula_in (
        chave    INTEGER NOT NULL,
        numero   NUMERIC,
        data     TIMESTAMP(0),
        caracter VARCHAR(4000)
    );
    -- Accounting inconsistencies: the on-line accounting leaves them pending; the error
    -- handling records them for the list and clears them afterwards. The session's own, so
    -- that a user's list never shows nor clears another user's.
    CREATE TEMP TABLE IF NOT EXISTS inconsistencia_contabil_pendente (
        codigo_empresa INTEGER NOT NULL,
        data           DATE NOT NULL,
        chave          INTEGER,
        especie        VARCHAR(60),
        documento      VARCHAR(60),
        descricao_erro VARCHAR(4000)
    );
    CREATE TEMP TABLE IF NOT EXISTS inconsistencia_contabilizacao
        (LIKE inconsistencia_contabil_pendente INCLUDING ALL);
    PERFORM set_config('DateStyle', 'ISO, DMY', false);
END $$;

CREATE FUNCTION vorda.hash_senha(p_senha TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$
    SELECT encode(sha256(convert_to(p_senha, 'UTF8')), 'hex')
$$;

-- Enables a role for the session when the password matches the installation's.
CREATE FUNCTION vorda.habilita_papel(p_papel TEXT, p_senha TEXT) RETURNS VOID
LANGUAGE plpgsql AS $$
DECLARE
    v_hash TEXT;
BEGIN
    SELECT senha_hash INTO v_hash FROM vorda.papel WHERE nome = upper(p_papel);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Papel % não existe', upper(p_papel);
    END IF;
    IF v_hash IS NOT NULL AND v_hash <> vorda.hash_senha(COALESCE(p_senha, '')) THEN
        RAISE EXCEPTION 'Senha inválida para o papel %', upper(p_papel);
    END IF;
    EXECUTE format('SET ROLE %I', lower(p_papel));
END $$;

-- Companies --------------------------------------------------------------------------------

CREATE FUNCTION vorda.permissao_empresa(p_empresa NUMERIC) RETURNS INTEGER
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM vorda.usuario_empresa
                             WHERE usuario = vorda.usuario_sessao()
                               AND codigo_empresa = p_empresa) THEN 1 ELSE 0 END
$$;

CREATE VIEW vorda.empresas_permitidas AS
    SELECT codigo_empresa FROM vorda_fis.empresa WHERE vorda.permissao_empresa(codigo_empresa) = 1;

CREATE FUNCTION vorda.so_numero(p_texto TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$
    SELECT NULLIF(regexp_replace(COALESCE(p_texto, ''), '[^0-9]', '', 'g'), '')
$$;

CREATE FUNCTION vorda.formata_cnpj(p_cnpj TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE length(vorda.so_numero(p_cnpj))
        WHEN 14 THEN regexp_replace(vorda.so_numero(p_cnpj),
                                    '(\d{2})(\d{3})(\d{3})(\d{4})(\d{2})', '\1.\2.\3/\4-\5')
        WHEN 11 THEN regexp_replace(vorda.so_numero(p_cnpj),
                                    '(\d{3})(\d{3})(\d{3})(\d{2})', '\1.\2.\3-\4')
        ELSE p_cnpj END
$$;

-- A state registration as each state writes it; ISENTO and unknown layouts stay as they are.
CREATE FUNCTION vorda.formata_rg_inscricao(p_inscricao TEXT, p_tipo_pessoa TEXT, p_uf TEXT)
RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN p_inscricao IS NULL OR vorda.so_numero(p_inscricao) IS NULL THEN p_inscricao
        WHEN p_tipo_pessoa = 'F' THEN p_inscricao
        WHEN p_uf = 'SP' AND length(vorda.so_numero(p_inscricao)) = 12 THEN
            regexp_replace(vorda.so_numero(p_inscricao), '(\d{3})(\d{3})(\d{3})(\d{3})',
                           '\1.\2.\3.\4')
        WHEN p_uf = 'MS' AND length(vorda.so_numero(p_inscricao)) = 9 THEN
            regexp_replace(vorda.so_numero(p_inscricao), '(\d{2})(\d{3})(\d{3})(\d{1})',
                           '\1.\2.\3-\4')
        WHEN p_uf IN ('PR') AND length(vorda.so_numero(p_inscricao)) = 10 THEN
            regexp_replace(vorda.so_numero(p_inscricao), '(\d{8})(\d{2})', '\1-\2')
        WHEN p_uf IN ('MG') AND length(vorda.so_numero(p_inscricao)) = 13 THEN
            regexp_replace(vorda.so_numero(p_inscricao), '(\d{3})(\d{3})(\d{3})(\d{4})',
                           '\1.\2.\3/\4')
        ELSE p_inscricao END
$$;

-- Messages and accounting inconsistencies --------------------------------------------------

-- The user's wording of an error: the message of the first pattern the technical text holds
-- (a pattern without a message words it as nothing); without one, the technical text itself.
CREATE FUNCTION vorda.pkg_erro_mensagem_erro(p_texto TEXT) RETURNS TEXT
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_mensagem TEXT;
BEGIN
    SELECT m.mensagem INTO v_mensagem FROM vorda.mensagem_erro m
     WHERE strpos(upper(p_texto), upper(m.padrao)) > 0
     ORDER BY m.sequencia LIMIT 1;
    IF FOUND THEN
        RETURN v_mensagem;
    END IF;
    RETURN p_texto;
END $$;

-- Over the session's own inconsistency tables (set_nls_parameters makes them).
CREATE FUNCTION vorda_fis.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS VOID
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO pg_temp.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM pg_temp.inconsistencia_contabil_pendente;
END $$;

CREATE FUNCTION vorda_fis.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS VOID
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM pg_temp.inconsistencia_contabil_pendente;
END $$;
