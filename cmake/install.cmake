# SPDX-License-Identifier: MIT
# cmake --install BUILD [--prefix PREFIX] (make install PREFIX=...), DESTDIR
# honoured: installs what the build made, and builds nothing. The folders
# are GNUInstallDirs' (a distribution sets CMAKE_INSTALL_BINDIR=games and
# CMAKE_INSTALL_DATADIR=share/games): the programs in BINDIR, stripped; the
# screen-shot archive in DATADIR/ziruvazi, where the programs find it from
# BINDIR; the README and every licence notice in DOCDIR; the man pages and
# the bash completions written from the programs' option tables; and for the
# window the desktop entry, the AppStream metainfo and the icon.
option(ZIRUVAZI_INSTALL_STRIPPED "Strip the programs as they are installed" ON)
if(ZIRUVAZI_INSTALL_STRIPPED)
  # cmake --install strips only when asked (--strip); the programs are
  # always installed stripped, as a reader's system wants them.
  install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
endif()
set(PROGRAMS ziruvazi-play ziruvazi-tool ziruvazi-export)
if(TARGET ziruvazi)
  list(PREPEND PROGRAMS ziruvazi)
endif()
install(TARGETS ${PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ISSUE_ARCHIVE} DESTINATION ${ZIRUVAZI_DATA_DIR})

install(FILES README.md ${CMAKE_BINARY_DIR}/generated/package/copyright ${CMAKE_BINARY_DIR}/generated/package/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/generated/licences/ DESTINATION ${CMAKE_INSTALL_DOCDIR})
foreach(program ${PROGRAMS})
  install(FILES ${CMAKE_BINARY_DIR}/generated/man/${program}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${CMAKE_BINARY_DIR}/generated/completions/${program}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)
endforeach()

if(TARGET ziruvazi)
  install(FILES platform/sdl/ziruvazi.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/generated/package/${ZIRUVAZI_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
  foreach(size ${ZIRUVAZI_ICON_SIZES})
    install(FILES ${ZIRUVAZI_ICON_DIR}/ziruvazi-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps RENAME ziruvazi.png)
  endforeach()
endif()
