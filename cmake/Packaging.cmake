# The Debian package: `scripts/package` (cpack -G DEB in the build folder) makes
# matchwright_<version>_<arch>.deb, with its Depends worked out by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME matchwright)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Matchwright authors")
set(CPACK_PACKAGE_CONTACT "The Matchwright authors <matchwright@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and toolbox for Espanso match files")
# The long description; CPack puts the summary above it and indents every line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Matchwright edits the match files of Espanso, the open-source text expander,
with an editor that knows Espanso's keys, shows parser errors with line and
column, builds new matches from templates, sorts and reformats whole files,
lists and counts matches, finds duplicate triggers, imports snippets from
seven other text expanders and runs Espanso's own commands.

matchwright-cli offers the same checks and rewrites for scripts and CI.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/matchwright/matchwright")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Debian wants a copyright file and a changelog in the package's documentation folder.
set(package_doc ${CMAKE_BINARY_DIR}/package-doc)
file(MAKE_DIRECTORY ${package_doc})
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${package_doc}/copyright COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${package_doc}/changelog @ONLY)
add_custom_command(
  OUTPUT ${package_doc}/changelog.gz
  COMMAND gzip -9nc ${package_doc}/changelog > ${package_doc}/changelog.gz
  DEPENDS ${package_doc}/changelog)
add_custom_target(package_changelog ALL DEPENDS ${package_doc}/changelog.gz)
install(FILES ${package_doc}/copyright ${package_doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/matchwright)

include(CPack)
