# SPDX-License-Identifier: MIT
# Puts the page's files beside the program in OUT and precompresses every
# file the page serves: FILE.gz always, FILE.br where brotli is installed.
# The loading indicator's total is the size of the program's code, written
# into the page here.
#   cmake -DSOURCE=web -DARCHIVE=KRO93-06.DAT -DOUT=DIR -DGZIP=gzip [-DBROTLI=brotli] -P page_files.cmake
file(SIZE ${OUT}/ziruvazi.wasm ZIRUVAZI_WASM_BYTES)
configure_file(${SOURCE}/index.html ${OUT}/index.html @ONLY)
configure_file(${SOURCE}/page.js ${OUT}/page.js COPYONLY)
configure_file(${ARCHIVE} ${OUT}/KRO93-06.DAT COPYONLY)
# An older build's archive package is no longer part of the page.
file(REMOVE ${OUT}/ziruvazi.data ${OUT}/ziruvazi.data.gz ${OUT}/ziruvazi.data.br)
foreach(served index.html page.js ziruvazi.js ziruvazi.wasm KRO93-06.DAT)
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
