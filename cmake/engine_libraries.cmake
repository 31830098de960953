# SPDX-License-Identifier: MIT
# The engine's libraries: one a folder, or two where a folder's lower part
# is used by a folder below its screens. Each names what it links; the link
# check (cmake/check_links.cmake) reads what every library defines and uses
# once they are built and stops the build when one uses another it does not
# link, directly or through what it links. So the layers hold by linking.
#
#   ziruvazi_library(NAME SOURCES file... LINKS library...)
#
# What the programs choose at link time (the machine's backend, the file
# calls, the issue's data) is a seam: an interface library that a library
# links to say it calls through it, and the target that implements it in
# the plain programs, whose definitions the check reads.
#
#   ziruvazi_seam(NAME IMPLEMENTED_BY target)
function(ziruvazi_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
  add_library(${name} STATIC ${arg_SOURCES})
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
  add_dependencies(${name} include_direction)
  set_property(GLOBAL APPEND PROPERTY ZIRUVAZI_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY ZIRUVAZI_LINKS_${name} "${arg_LINKS}")
endfunction()

function(ziruvazi_seam name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "IMPLEMENTED_BY" "")
  add_library(${name} INTERFACE)
  set_property(GLOBAL APPEND PROPERTY ZIRUVAZI_SEAMS ${name})
  set_property(GLOBAL PROPERTY ZIRUVAZI_SEAM_${name} ${arg_IMPLEMENTED_BY})
endfunction()

# The check itself, once every library is declared: a build step that runs
# after all of them are built.
function(ziruvazi_link_check)
  get_property(libraries GLOBAL PROPERTY ZIRUVAZI_LIBRARIES)
  get_property(seams GLOBAL PROPERTY ZIRUVAZI_SEAMS)
  set(description "")
  foreach(library ${libraries})
    get_property(links GLOBAL PROPERTY ZIRUVAZI_LINKS_${library})
    string(REPLACE ";" "," links "${links}")
    string(APPEND description "library ${library} $<TARGET_FILE:${library}> ${links}\n")
  endforeach()
  foreach(seam ${seams})
    get_property(implementation GLOBAL PROPERTY ZIRUVAZI_SEAM_${seam})
    string(APPEND description "seam ${seam} $<JOIN:$<TARGET_OBJECTS:${implementation}>,$<COMMA>>\n")
  endforeach()
  set(layers ${CMAKE_BINARY_DIR}/link_layers.txt)
  file(GENERATE OUTPUT ${layers} CONTENT "${description}")
  set(stamp ${CMAKE_BINARY_DIR}/link_layers.stamp)
  set(depends ${libraries})
  foreach(seam ${seams})
    get_property(implementation GLOBAL PROPERTY ZIRUVAZI_SEAM_${seam})
    list(APPEND depends ${implementation} $<TARGET_OBJECTS:${implementation}>)
  endforeach()
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYERS=${layers} -DNM=${CMAKE_NM} -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/check_links.cmake
    DEPENDS ${depends} ${layers} ${CMAKE_SOURCE_DIR}/cmake/check_links.cmake
    COMMENT "Checking that each engine library uses only what it links")
  add_custom_target(link_layers ALL DEPENDS ${stamp})
endfunction()
