# The Debian package, livros-fiscais_VERSION_ARCH.deb, made by CPack's DEB generator from this
# build (`cpack` in the build folder): the files in Debian's layout below /usr, the documents
# compressed as Debian's policy asks, and Depends computed by dpkg-shlibdeps from the libraries
# the programs link, plus what they load at run time (Qt's SQL drivers and platform plugins,
# the fonts and Qt's translations).
set(livros_doc_dir share/doc/livros-fiscais)

install(TARGETS livros-fiscais livros-host RUNTIME DESTINATION bin)
install(TARGETS livrosfiscais LIBRARY DESTINATION ${livros_plugin_dir})
install(FILES include/livrosfiscais.h DESTINATION include/livrosfiscais)
install(FILES README.md docs/guia.md packaging/copyright DESTINATION ${livros_doc_dir})
install(FILES packaging/livros-fiscais.bash-completion
    DESTINATION share/bash-completion/completions RENAME livros-fiscais)

# Manual pages (with the version) and the changelog go compressed, without a time stamp, so the
# package is the same for the same sources.
set(livros_compressed)
foreach(document IN ITEMS livros-fiscais.1 livros-host.1 changelog)
    set(source ${CMAKE_SOURCE_DIR}/packaging/${document})
    if(EXISTS ${source}.in)
        configure_file(${source}.in ${CMAKE_BINARY_DIR}/packaging/${document} @ONLY)
        set(source ${CMAKE_BINARY_DIR}/packaging/${document})
    endif()
    set(compressed ${CMAKE_BINARY_DIR}/packaging/${document}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
        COMMAND gzip -9 -n -c ${source} > ${compressed}
        DEPENDS ${source} VERBATIM)
    list(APPEND livros_compressed ${compressed})
endforeach()
add_custom_target(livros_package_documents ALL DEPENDS ${livros_compressed})
install(FILES ${CMAKE_BINARY_DIR}/packaging/livros-fiscais.1.gz
    ${CMAKE_BINARY_DIR}/packaging/livros-host.1.gz DESTINATION share/man/man1)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${livros_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME livros-fiscais)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The maintainer written into the package; a distributor sets its own (-DLIVROS_PACKAGE_CONTACT=).
set(LIVROS_PACKAGE_CONTACT "Equipe dos Livros Fiscais <livros-fiscais@example.com>"
    CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_CONTACT ${LIVROS_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "livros fiscais de ICMS e IPI para um ERP")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Biblioteca de plug-in (liblivrosfiscais.so) que um ERP carrega para
emitir os livros fiscais de um grupo de empresas: o Registro de Entradas, o
Registro de Saídas e o Registro de Apuração do ICMS, com a numeração de livros
e folhas, os termos de abertura e de encerramento e o log das emissões, em
SQLite ou PostgreSQL.

O pacote traz também a linha de comando livros-fiscais, que emite os mesmos
livros em PDF/A, e o host de demonstração livros-host.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation, qt6-translations-l10n, qt6-qpa-plugins, libqt6sql6-sqlite, libqt6sql6-psql")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
