# Installing and packaging the game the way Debian lays games out: the
# binaries in games/ under the prefix (/usr/games for the package), the
# manuals in section 6, compressed, and the systemd units that serve it,
# installed but not enabled. The Debian package adds what Debian asks of one
# (packaging/).
include(GNUInstallDirs)
set(NUBO_INSTALL_GAMESDIR "games" CACHE PATH "Where the game binaries go, under the prefix")

install(TARGETS ${nubo_games} RUNTIME DESTINATION ${NUBO_INSTALL_GAMESDIR})

# Debian compresses manual pages and changelogs, with no name or time stamp in
# the gzip header so that the package is the same bytes from build to build.
# The UTF-8 game's page is the Spanish game's, by a link; each translated game
# has a page of its own, docs/nubo-LANGUAGE.6.
set(nubo_packed ${PROJECT_BINARY_DIR}/packed)
set(nubo_packed_files)
set(nubo_manuals docs/nubo.6)
foreach(language IN LISTS nubo_translations)
  list(APPEND nubo_manuals docs/nubo-${language}.6)
endforeach()
foreach(file IN ITEMS ${nubo_manuals} packaging/changelog)
  get_filename_component(name ${file} NAME)
  add_custom_command(
    OUTPUT ${nubo_packed}/${name}.gz
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/${file} > ${nubo_packed}/${name}.gz
    DEPENDS ${file}
    COMMENT "Compressing ${file}"
    VERBATIM)
  list(APPEND nubo_packed_files ${nubo_packed}/${name}.gz)
endforeach()
add_custom_target(nubo_packed_docs ALL DEPENDS ${nubo_packed_files})
file(MAKE_DIRECTORY ${nubo_packed})
file(CREATE_LINK nubo.6.gz ${nubo_packed}/nubo-utf8.6.gz SYMBOLIC)
list(TRANSFORM nubo_manuals REPLACE "^docs/(.*)" "${nubo_packed}/\\1.gz" OUTPUT_VARIABLE nubo_packed_manuals)
install(FILES ${nubo_packed_manuals} ${nubo_packed}/nubo-utf8.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The licence in the form Debian reads a copyright file in, from LICENSE itself.
file(READ LICENSE nubo_license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" nubo_holder "${nubo_license}")
set(nubo_holder "${CMAKE_MATCH_1}")
string(FIND "${nubo_license}" "Permission" nubo_terms)
string(SUBSTRING "${nubo_license}" ${nubo_terms} -1 nubo_license)
string(REGEX REPLACE "\n+$" "" nubo_license "${nubo_license}")
string(REPLACE "\n\n" "\n.\n" nubo_license "${nubo_license}")
string(REPLACE "\n" "\n " nubo_license "${nubo_license}")
file(WRITE ${nubo_packed}/copyright "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${nubo_holder}
License: Expat
 ${nubo_license}
")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)
install(FILES ${nubo_packed}/copyright ${nubo_packed}/changelog.gz packaging/README.Debian
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME nubo)

# The units name the packaged game, /usr/games/nubo-utf8; an install under
# another prefix gets units that name the game it installed.
set(nubo_units ${nubo_packed}/nubo.socket ${nubo_packed}/nubo@.service)
install(CODE "
  foreach(unit nubo.socket nubo@.service)
    file(READ \"${PROJECT_SOURCE_DIR}/serve/\${unit}\" text)
    string(REPLACE /usr/games/ \"\${CMAKE_INSTALL_PREFIX}/${NUBO_INSTALL_GAMESDIR}/\" text \"\${text}\")
    file(WRITE \"${nubo_packed}/\${unit}\" \"\${text}\")
  endforeach()")
install(FILES ${nubo_units} DESTINATION lib/systemd/system)

# Each translated game, with its language as its catalogue's team names it.
set(nubo_translated_games_said)
foreach(language IN LISTS nubo_translations)
  file(STRINGS po/${language}.po team REGEX "^\"Language-Team: " LIMIT_COUNT 1)
  string(REGEX REPLACE "^\"Language-Team: ([^<\\]*[^ <\\]).*" "\\1" team "${team}")
  list(APPEND nubo_translated_games_said "nubo-${language} the same game in ${team}")
endforeach()
list(JOIN nubo_translated_games_said ", " nubo_translated_games_said)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nubo)
set(CPACK_PACKAGE_VENDOR "Estudio Nubolandia")
set(CPACK_PACKAGE_CONTACT "Estudio Nubolandia <nubo@nubolandia.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "short comic and surreal text adventure in Spanish and English")
# Lines as apt shows them, within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "\
Nubolandia is a short, comic, and surreal branching text adventure for an
80-column terminal: read the pages, press Enter, and type the key letter
of an option at each menu. Fifty scenes, fifteen menus and nineteen
endings.

nubo tells it in Spanish in ISO-8859-1 text, nubo-utf8 the same game in
UTF-8, and ${nubo_translated_games_said}. All are
in /usr/games (not on root's PATH). The systemd units that serve one game
per TCP connection are installed but not enabled: see README.Debian.")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS socat)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
include(CPack)
