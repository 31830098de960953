# SPDX-License-Identifier: MIT
# The include direction, checked at build time:
#   cmake -DROOT=<repository> -DSTAMP=<file> -P check_includes.cmake
# The engine and the platform never include the host tools, and the codecs
# include nothing of the engine: a host tool may use the engine, never the
# other way round.
cmake_minimum_required(VERSION 3.20)
set(failures "")
function(forbid folders pattern why)
  foreach(folder ${folders})
    file(GLOB_RECURSE files ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
    foreach(file ${files})
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"${pattern}")
      foreach(line ${lines})
        file(RELATIVE_PATH name ${ROOT} ${file})
        set(failures "${failures}${name}: ${line} (${why})\n" PARENT_SCOPE)
      endforeach()
    endforeach()
  endforeach()
endfunction()

set(ENGINE_FOLDERS codecs shell display resources menus pages releases stats shots options platform)
forbid("${ENGINE_FOLDERS}" "tools/" "the engine and the platform never include the host tools")
# A page and a backend tell or follow the reader's place through
# shell/reader_place.h and platform/platform.h, never through the menus.
forbid("pages;platform" "menus/" "the reader's place is told through shell/reader_place.h")
# The codecs stand alone: each includes only the codecs' own headers.
file(GLOB codec_files ${ROOT}/codecs/*.cpp ${ROOT}/codecs/*.h)
foreach(file ${codec_files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    if(NOT line MATCHES "\"codecs/[^/\"]*\"")
      file(RELATIVE_PATH name ${ROOT} ${file})
      set(failures "${failures}${name}: ${line} (a codec includes only the codecs)\n")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "include direction broken:\n${failures}")
endif()
file(TOUCH ${STAMP})
