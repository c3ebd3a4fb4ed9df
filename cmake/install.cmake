# Installing and packaging the game the way Debian lays games out: both
# binaries in games/ under the prefix (/usr/games for the package), the manual
# in section 6, the licence where Debian looks for a package's copyright.
include(GNUInstallDirs)
set(NUBO_INSTALL_GAMESDIR "games" CACHE PATH "Where the game binaries go, under the prefix")

install(TARGETS nubo nubo-utf8 RUNTIME DESTINATION ${NUBO_INSTALL_GAMESDIR})
install(FILES docs/nubo.6 docs/nubo-utf8.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nubo)
set(CPACK_PACKAGE_VENDOR "Estudio Nubolandia")
set(CPACK_PACKAGE_CONTACT "Estudio Nubolandia")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "short comic and surreal text adventure in Spanish")
set(CPACK_PACKAGE_DESCRIPTION "\
Nubolandia is a short, comic and surreal branching text adventure in Spanish \
for an 80-column terminal: read the pages, press Enter, and type the key \
letter of an option at each menu. nubo writes ISO-8859-1 text, nubo-utf8 the \
same game in UTF-8.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
include(CPack)
