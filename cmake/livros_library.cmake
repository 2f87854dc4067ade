# The product is built as one static library per area of src/, in layers: platform pieces,
# session and data module, forms and search, the registers' job, the register windows, the
# plug-in. A library's headers reach only the targets that link it: each library has an
# include root of its own in the build tree, where its area appears under its path in src/
# ("registers/...", "platform/db/..."), so a target that includes a header of a library it
# does not link fails to find it.

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

set(livros_include_roots ${CMAKE_BINARY_DIR}/include)

# Makes `path` (relative to src/) appear in the include root of `target`.
function(livros_expose target path)
    set(link ${livros_include_roots}/${target}/${path})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${path} ${link} SYMBOLIC)
endfunction()

# The Qt modules of each kind of target: libraries without windows, libraries of windows, and
# the test programs. A library of a kind links all of them, so that every target of a kind is
# compiled with the same definitions and reuses the kind's compiled headers.
set(livros_qt_qt Qt6::Core Qt6::Gui Qt6::Sql)
set(livros_qt_widgets ${livros_qt_qt} Qt6::Widgets Qt6::PrintSupport Qt6::Svg)
set(livros_qt_tests ${livros_qt_widgets} Qt6::Test GTest::gtest)
# Qt Test defines the test's source and build folders for QFINDTESTDATA, which the tests do not
# use; the definitions would differ from folder to folder and keep the tests from sharing
# their compiled headers.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

# The compiled headers of a kind of target.
function(livros_precompiled_headers kind)
    set(target livros_pch_${kind})
    file(WRITE ${CMAKE_BINARY_DIR}/${target}.cpp "// Compiles the headers of its kind.\n")
    add_library(${target} STATIC ${CMAKE_BINARY_DIR}/${target}.cpp)
    target_link_libraries(${target} PRIVATE ${livros_qt_${kind}})
    set(headers <QString> <QStringList> <QVariant> <QHash> <QList> <QDateTime> <QFile>
        <QRegularExpression> <QSqlDatabase> <QSqlQuery> <QObject> <QPainter> <QFont>
        <functional> <memory> <optional> <vector> <map>)
    if(kind STREQUAL "widgets" OR kind STREQUAL "tests")
        list(APPEND headers <QApplication> <QWidget> <QDialog> <QLineEdit> <QToolButton>
            <QLabel> <QLayout> <QTableView> <QComboBox> <QAction>)
    endif()
    if(kind STREQUAL "tests")
        list(APPEND headers <gtest/gtest.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
    livros_target_defaults(${target})
endfunction()

# A library of the area whose CMakeLists.txt calls it: the area's sources are added there with
# target_sources(). LINKS are the libraries it may use; WIDGETS marks a library of windows.
function(livros_library target)
    cmake_parse_arguments(PARSE_ARGV 1 library "WIDGETS" "" "LINKS")
    add_library(${target} STATIC)
    file(RELATIVE_PATH area ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    livros_expose(${target} ${area})
    target_include_directories(${target} PUBLIC ${livros_include_roots}/${target})
    set(kind qt)
    if(library_WIDGETS)
        set(kind widgets)
    endif()
    target_link_libraries(${target} PUBLIC ${library_LINKS} ${livros_qt_${kind}})
    livros_target_defaults(${target})
    target_precompile_headers(${target} REUSE_FROM livros_pch_${kind})
    # Compiled a dozen sources at a time: the Qt headers are read once per batch. A name in an
    # anonymous namespace is therefore unique within its library.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
endfunction()

# A program of a kind (widgets or tests): its Qt modules and compiled headers.
function(livros_program target kind)
    target_link_libraries(${target} PRIVATE ${livros_qt_${kind}})
    livros_target_defaults(${target})
    target_precompile_headers(${target} REUSE_FROM livros_pch_${kind})
endfunction()
