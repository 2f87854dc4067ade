-- The session's private objects, made on every connection of the host's process: temporary
-- tables that no other connection sees. Dates written as text in the short date format
-- (dd/mm/yyyy) are stored as ISO dates, as the server converts them.
PRAGMA case_sensitive_like = ON;
PRAGMA foreign_keys = ON;
CREATE TEMP TABLE IF NOT EXISTS vorda_session (
    name    VARCHAR(100) NOT NULL,
    c_value VARCHAR(4000),
    n_value NUMERIC
);
CREATE TEMP TABLE IF NOT EXISTS clausula_in (
    chave    INTEGER NOT NULL,
    numero   NUMERIC,
    data     TIMESTAMP,
    caracter VARCHAR(4000)
);
CREATE TEMP TRIGGER IF NOT EXISTS clausula_in_data AFTER INSERT ON clausula_in
WHEN NEW.data LIKE '__/__/____%'
BEGIN
    UPDATE clausula_in
       SET data = substr(NEW.data, 7, 4) || '-' || substr(NEW.data, 4, 2) || '-' ||
                  substr(NEW.data, 1, 2) || substr(NEW.data, 11)
     WHERE rowid = NEW.rowid;
END;

-- Accounting inconsistencies: the on-line accounting leaves them pending; the error handling
-- records them for the list and clears them afterwards. The connection's own, so that a user's
-- list never shows nor clears another user's.
CREATE TEMP TABLE IF NOT EXISTS inconsistencia_contabil_pendente (
    codigo_empresa INTEGER NOT NULL,
    data           DATE NOT NULL,
    chave          INTEGER,
    especie        VARCHAR(60),
    documento      VARCHAR(60),
    descricao_erro VARCHAR(4000)
);
CREATE TEMP TABLE IF NOT EXISTS inconsistencia_contabilizacao (
    codigo_empresa INTEGER NOT NULL,
    data           DATE NOT NULL,
    chave          INTEGER,
    especie        VARCHAR(60),
    documento      VARCHAR(60),
    descricao_erro VARCHAR(4000)
);
