# SPDX-License-Identifier: MIT
# The source lists of the web page, which builds the engine in one program
# (the native build has a library a folder, in each folder's CMakeLists.txt),
# and of the backends. ROOT is the repository's root folder.
#   CODEC_SOURCES            the unpacker, the GIF decoder, the PC character set
#   ENGINE_SOURCES           the magazine's screens and their data, without the codecs
#                            and without the programs' file calls
#   FILE_CALL_SOURCES        the programs' file calls (the tests link their own)
#   PAGE_LAYOUT_SOURCES      kept empty: the page layout is among ENGINE_SOURCES
#   PLATFORM_COMMON_SOURCES  what every backend links
function(ziruvazi_sources ROOT)
  file(GLOB codecs CONFIGURE_DEPENDS ${ROOT}/codecs/*.cpp)
  file(GLOB engine CONFIGURE_DEPENDS
    ${ROOT}/shell/*.cpp ${ROOT}/display/*.cpp ${ROOT}/resources/*.cpp ${ROOT}/menus/*.cpp
    ${ROOT}/pages/*.cpp ${ROOT}/releases/*.cpp ${ROOT}/stats/*.cpp ${ROOT}/shots/*.cpp
    ${ROOT}/options/*.cpp)
  set(file_calls ${ROOT}/shell/file_calls.cpp)
  list(REMOVE_ITEM engine ${file_calls})
  file(GLOB common CONFIGURE_DEPENDS ${ROOT}/platform/common/*.cpp)
  set(CODEC_SOURCES ${codecs} PARENT_SCOPE)
  set(ENGINE_SOURCES ${engine} PARENT_SCOPE)
  set(FILE_CALL_SOURCES ${file_calls} PARENT_SCOPE)
  set(PAGE_LAYOUT_SOURCES "" PARENT_SCOPE)
  set(PLATFORM_COMMON_SOURCES ${common} PARENT_SCOPE)
endfunction()
