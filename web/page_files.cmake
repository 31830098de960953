# SPDX-License-Identifier: MIT
# Puts the page's files beside the program in OUT and precompresses every
# file the page serves: FILE.gz always, FILE.br where brotli is installed.
# The loading indicator's total is the size of the program's code, and the
# page's title and the archive's name are the issue's (GENERATED/issue.cmake,
# written by the issue builder), written into the page here.
#   cmake -DSOURCE=web -DGENERATED=DIR -DOUT=DIR -DGZIP=gzip [-DBROTLI=brotli] -P page_files.cmake
file(SIZE ${OUT}/ziruvazi.wasm ZIRUVAZI_WASM_BYTES)
include(${GENERATED}/issue.cmake)
string(REPLACE "&" "&amp;" ZIRUVAZI_PAGE_TITLE "${ZIRUVAZI_ISSUE_TITLE}")
string(REPLACE "<" "&lt;" ZIRUVAZI_PAGE_TITLE "${ZIRUVAZI_PAGE_TITLE}")
string(REPLACE ">" "&gt;" ZIRUVAZI_PAGE_TITLE "${ZIRUVAZI_PAGE_TITLE}")
string(REPLACE "\"" "&quot;" ZIRUVAZI_PAGE_TITLE "${ZIRUVAZI_PAGE_TITLE}")
configure_file(${SOURCE}/index.html ${OUT}/index.html @ONLY)
configure_file(${SOURCE}/page.js ${OUT}/page.js COPYONLY)
configure_file(${GENERATED}/${ZIRUVAZI_ISSUE_ARCHIVE} ${OUT}/${ZIRUVAZI_ISSUE_ARCHIVE} COPYONLY)
# An older build's archive package is no longer part of the page.
file(REMOVE ${OUT}/ziruvazi.data ${OUT}/ziruvazi.data.gz ${OUT}/ziruvazi.data.br)
foreach(served index.html page.js ziruvazi.js ziruvazi.wasm ${ZIRUVAZI_ISSUE_ARCHIVE})
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${OUT}/${served} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${served}")
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${OUT}/${served} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "brotli failed on ${served}")
    endif()
  endif()
endforeach()
