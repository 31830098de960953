# SPDX-License-Identifier: MIT
# The name of the issue's screen-shot archive, which the build places beside
# the programs and installs: the "archive" line of the issue's issue.txt.
# The issue builder checks the line and writes the archive under that name;
# an edit of issue.txt configures the build again.
function(ziruvazi_issue_archive ISSUE_DIR OUT)
  set(identity ${ISSUE_DIR}/issue.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${identity})
  if(NOT EXISTS ${identity})
    message(FATAL_ERROR "${identity}: missing (the issue's number, date, title and archive name)")
  endif()
  file(STRINGS ${identity} lines REGEX "^[ \t]*archive[ \t]*:")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${identity}: one \"archive: NAME\" line expected, found ${count}")
  endif()
  string(REGEX REPLACE "^[ \t]*archive[ \t]*:[ \t]*" "" name "${lines}")
  string(STRIP "${name}" name)
  set(${OUT} ${name} PARENT_SCOPE)
endfunction()
