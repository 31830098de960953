# SPDX-License-Identifier: MIT
# The source lists the native build and the web page share. ROOT is the
# repository's root folder.
#   CODEC_SOURCES            the unpacker, the GIF decoder, the PC character set
#   ENGINE_SOURCES           the magazine's screens and their data, without the codecs
#                            and without the programs' file calls
#   FILE_CALL_SOURCES        the programs' file calls (the tests link their own)
#   PAGE_LAYOUT_SOURCES      how a release page's lines are made and how far a text
#                            reaches, which the issue builder checks its sources by
#   PLATFORM_COMMON_SOURCES  what every backend links
function(ziruvazi_sources ROOT)
  set(codecs
    ${ROOT}/resources/implode.cpp
    ${ROOT}/shots/gif_decode_core.cpp
    ${ROOT}/display/cp437.cpp)
  file(GLOB engine CONFIGURE_DEPENDS
    ${ROOT}/shell/*.cpp ${ROOT}/display/*.cpp ${ROOT}/resources/*.cpp ${ROOT}/menus/*.cpp
    ${ROOT}/pages/*.cpp ${ROOT}/releases/*.cpp ${ROOT}/stats/*.cpp ${ROOT}/shots/*.cpp
    ${ROOT}/options/*.cpp)
  set(file_calls ${ROOT}/shell/file_calls.cpp)
  set(page_layout
    ${ROOT}/releases/release_facts.cpp
    ${ROOT}/releases/number_formats.cpp
    ${ROOT}/releases/game_types.cpp
    ${ROOT}/display/text_extent.cpp)
  list(REMOVE_ITEM engine ${codecs} ${file_calls} ${page_layout})
  file(GLOB common CONFIGURE_DEPENDS ${ROOT}/platform/common/*.cpp)
  set(CODEC_SOURCES ${codecs} PARENT_SCOPE)
  set(ENGINE_SOURCES ${engine} PARENT_SCOPE)
  set(FILE_CALL_SOURCES ${file_calls} PARENT_SCOPE)
  set(PAGE_LAYOUT_SOURCES ${page_layout} PARENT_SCOPE)
  set(PLATFORM_COMMON_SOURCES ${common} PARENT_SCOPE)
endfunction()
