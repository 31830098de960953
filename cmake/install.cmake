# SPDX-License-Identifier: MIT
# cmake --install BUILD --prefix PREFIX (make install PREFIX=...): the
# programs in bin/, the screen-shot archive in share/ziruvazi/, where the
# programs find it from bin/, and for the window a desktop entry and the
# icon in the freedesktop places.
install(TARGETS ziruvazi-play ziruvazi-tool ziruvazi-export RUNTIME DESTINATION bin)
install(FILES ${ISSUE_ARCHIVE} DESTINATION share/ziruvazi)
if(TARGET ziruvazi)
  install(TARGETS ziruvazi RUNTIME DESTINATION bin)
  install(FILES ${CMAKE_SOURCE_DIR}/platform/sdl/ziruvazi.desktop DESTINATION share/applications)
  foreach(size ${ZIRUVAZI_ICON_SIZES})
    install(FILES ${ZIRUVAZI_ICON_DIR}/ziruvazi-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ziruvazi.png)
  endforeach()
endif()
