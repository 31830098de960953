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

# The numbers with a name are written only where the name is defined (a
# line with constexpr): the page sizes, the key encoding, the sort types,
# the menu numbers and the depth of the menus.
function(forbid_literal folders pattern why)
  foreach(folder ${folders})
    file(GLOB_RECURSE files ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
    foreach(file ${files})
      file(STRINGS ${file} lines REGEX "${pattern}")
      foreach(line ${lines})
        if(NOT line MATCHES "constexpr")
          file(RELATIVE_PATH name ${ROOT} ${file})
          set(failures "${failures}${name}: ${line} (${why})\n" PARENT_SCOPE)
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
set(NAMED_FOLDERS ${ENGINE_FOLDERS} tools/export)
forbid_literal("${NAMED_FOLDERS}" "(^|[^0-9A-Za-z_.])(64000|4000|4006|768)([^0-9A-Za-z_]|$)"
  "a page size: FrameBytes, TextPageBytes, DacBytes")
forbid_literal("${NAMED_FOLDERS}" "640 *[*] *400" "the text screen: TextPixelWidth, TextPixelHeight")
forbid_literal("${NAMED_FOLDERS}" "(^|[^0-9A-Za-z_])25[56] *[+]|[+] *25[56] *($|[;,)])" "a key code: extended_key_code")
forbid_literal("${NAMED_FOLDERS}" "sort_type *[=!]= *[0-9]|sort_type = [0-9]" "a sort type: SortType")
forbid_literal("${NAMED_FOLDERS}" "(current_menu|menu_depth|menu) *([<>]=?|[=!]=) *[1-9]|current_menu = [1-9]"
  "a menu number or the depth: menus/menu_numbers.h")
forbid_literal("${NAMED_FOLDERS}" "(MenuStack|ChosenItems)[[][0-9]|(append_menu_item|menu_item|add_all)[(][0-9]"
  "a menu number or the depth: menus/menu_numbers.h")

if(failures)
  message(FATAL_ERROR "include direction or named numbers broken:\n${failures}")
endif()
file(TOUCH ${STAMP})
