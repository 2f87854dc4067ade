-- The library's own connections work under the role VORDA_USER.
GRANT USAGE ON SCHEMA vorda, vorda_fis, vorda_mat, vorda_ven, vorda_pdv TO vorda_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA vorda, vorda_fis, vorda_mat,
    vorda_ven, vorda_pdv TO vorda_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA vorda, vorda_fis, vorda_mat, vorda_ven, vorda_pdv
    TO vorda_user;
