# SPDX-License-Identifier: MIT
# The Debian package (make package: cpack -G DEB in the package build): the
# installed tree, stripped, with its dependencies worked out from the
# libraries the programs link (dpkg-shlibdeps), the copyright file, the
# changelog and the description a distribution asks for.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ziruvazi)
set(CPACK_PACKAGE_VENDOR "The ziruvazi developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The ziruvazi developers <ziruvazi@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "1993 disk magazine about new PC games, re-created")
set(CPACK_PACKAGE_DESCRIPTION
  "Digital Release Review, issue 6 of August 1993: a disk magazine for the PC,
re-created in C++20. One program presents the issue: a start-up report in
colour text mode, a title picture, a keyboard-driven menu tree in 320x200
with 256 colours, articles, release lists by group or by game type, release
pages with their reviews and score bars, group rankings, picture adverts,
screen shots, an options screen, a scroller and a closing screen.
.
The package holds the magazine in a window (ziruvazi), the headless player
that renders any screen to PNG (ziruvazi-play), the archive export of the
whole issue as text and pictures (ziruvazi-export) and the tools that build
an issue from its sources (ziruvazi-tool).")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# Files and folders as root owns them, whoever builds the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
