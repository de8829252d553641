# QScintilla 2.13.3 built from Debian's source with one fix of ours
# (third_party/qscintilla/accessibility-offsets.patch): the stock library converts a byte position
# to a character offset by counting every character from the start of the document, on every
# edit and caret move, even when no assistive technology is listening. In an 11 MB file that is
# 60 to 120 ms per keystroke. The patched library skips the conversion for edits while
# accessibility is off and otherwise counts within the line through Scintilla's per-line
# character index. The download is pinned by its SHA-256; configure with
# -DMATCHWRIGHT_BUNDLED_QSCINTILLA=OFF to use the system library instead.
include(FetchContent)
FetchContent_Declare(
  qscintilla
  URL http://deb.debian.org/debian/pool/main/q/qscintilla2/qscintilla2_2.13.3+dfsg.orig.tar.gz
  URL_HASH SHA256=ac0ad6e9fe452b56d8b6fd887a685edde4494b76ce40535a13073bcd45befdf1
  DOWNLOAD_EXTRACT_TIMESTAMP ON
  PATCH_COMMAND patch -p1 --forward --input
                ${PROJECT_SOURCE_DIR}/third_party/qscintilla/accessibility-offsets.patch)
FetchContent_GetProperties(qscintilla)
if(NOT qscintilla_POPULATED)
  FetchContent_Populate(qscintilla)
endif()

set(qsci ${qscintilla_SOURCE_DIR})
file(GLOB qsci_sources CONFIGURE_DEPENDS ${qsci}/src/*.cpp ${qsci}/scintilla/src/*.cpp
     ${qsci}/scintilla/lexlib/*.cpp ${qsci}/scintilla/lexers/*.cpp)
# The headers with Q_OBJECT live apart from their sources: list them for moc.
file(GLOB qsci_headers CONFIGURE_DEPENDS ${qsci}/src/Qsci/*.h ${qsci}/src/*.h)
add_library(qscintilla_bundled STATIC ${qsci_sources} ${qsci_headers})
target_include_directories(qscintilla_bundled PRIVATE ${qsci}/src ${qsci}/scintilla/include
                                                      ${qsci}/scintilla/lexlib ${qsci}/scintilla/src)
target_include_directories(qscintilla_bundled SYSTEM INTERFACE ${qsci}/src)
target_compile_definitions(qscintilla_bundled PRIVATE SCINTILLA_QT SCI_LEXER
                                                      INCLUDE_DEPRECATED_FEATURES)
# Third-party code: its own warnings are not ours to fix.
target_compile_options(qscintilla_bundled PRIVATE -w)
set_target_properties(qscintilla_bundled PROPERTIES CXX_STANDARD 17 CXX_EXTENSIONS OFF
                                                    POSITION_INDEPENDENT_CODE ON AUTOMOC ON)
target_link_libraries(qscintilla_bundled PUBLIC Qt6::Widgets Qt6::PrintSupport)

set(QSCINTILLA_LIBRARY qscintilla_bundled)
set(QSCINTILLA_INCLUDE_DIR ${qsci}/src)
