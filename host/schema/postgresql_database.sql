-- Every session of the host's database finds the host objects without naming their schema.
DO $$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET search_path = vorda, vorda_fis, vorda_mat, vorda_ven, '
                   'vorda_pdv, public', current_database());
END $$;
