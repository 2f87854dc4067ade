-- The fiscal views, one row per tax line of a document. Shared by both engines: each script
-- puts its own CREATE VIEW line before these bodies.
-- @view v_nota_entrada_icms
SELECT n.id_nota_fiscal, n.codigo_empresa, n.data_saida_entrada, n.data_emissao, n.especie,
       n.serie, CAST(n.documento AS VARCHAR(20)) AS documento, n.modelo, n.chave_acesso,
       p.cpf_cnpj, p.rg_inscricao, p.razao_social, p.uf, n.valor_total,
       n.observacoes_livros, n.situacao_nfe, i.cfop, n.categoria, i.valor_contabil,
       i.base_calculo_icms, i.aliquota_icms, i.valor_icms, i.valor_icms_isentas,
       i.valor_icms_outras, i.base_calculo_ipi, i.aliquota_ipi, i.vlr_ipi_item,
       i.valor_ipi_isentas, i.valor_ipi_outras, i.valor_icms_diferencial,
       i.base_calculo_icms_st, i.valor_icms_st
  FROM nota_entrada n
  JOIN nota_entrada_item i ON i.id_nota_fiscal = n.id_nota_fiscal
  JOIN participante p ON p.codigo_participante = n.codigo_participante;
-- @view v_nota_saida_icms
SELECT n.id_nota_fiscal, n.codigo_empresa, n.data_emissao, n.especie, n.serie,
       CAST(n.documento AS VARCHAR(20)) AS documento, n.modelo, n.chave_acesso, p.cpf_cnpj,
       p.rg_inscricao, p.uf, n.valor_total, n.observacoes_livros, n.situacao_nfe, i.cfop,
       n.categoria, n.cupom_fiscal, n.isenta_valor_contabil, 0 AS exibe_obs_nota_anterior,
       i.valor_fundersul, i.valor_contabil, i.base_calculo_icms, i.aliquota_icms,
       i.valor_icms, i.valor_icms_isentas, i.valor_icms_outras, i.base_calculo_ipi,
       i.aliquota_ipi, i.vlr_ipi_item, i.valor_ipi_isentas, i.valor_ipi_outras,
       i.base_calculo_icms_st, i.valor_icms_st
  FROM nota_saida n
  JOIN nota_saida_item i ON i.id_nota_fiscal = n.id_nota_fiscal
  JOIN participante p ON p.codigo_participante = n.codigo_participante
UNION ALL
SELECT n.id_nota_fiscal, n.codigo_empresa, n.data_emissao, n.especie, r.serie_anterior,
       CAST(r.documento_anterior AS VARCHAR(20)), n.modelo, n.chave_acesso, p.cpf_cnpj,
       p.rg_inscricao, p.uf, n.valor_total, n.observacoes_livros, n.situacao_nfe, r.cfop,
       n.categoria, n.cupom_fiscal, n.isenta_valor_contabil, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
       0, 0, 0, 0, 0
  FROM nota_saida n
  JOIN nota_saida_referencia r ON r.id_nota_fiscal = n.id_nota_fiscal
  JOIN participante p ON p.codigo_participante = n.codigo_participante;
