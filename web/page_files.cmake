# SPDX-License-Identifier: MIT
# Puts the page's files in OUT, the program's files and the screen-shot
# archive under names that carry their content's hash (so that a host may
# keep them for good), writes the manifest, the headers file for static
# hosts and the service worker's list of files, and precompresses every
# file the page serves: FILE.gz always, FILE.br where brotli is installed.
# The loading indicator's total is the size of the program's code, and the
# page's title and the archive's name are the issue's (GENERATED/issue.cmake,
# written by the issue builder), written into the page here; the icons are
# the native build's (GENERATED/icons).
#   cmake -DSOURCE=web -DPROGRAM=DIR -DGENERATED=DIR -DOUT=DIR -DGZIP=gzip [-DBROTLI=brotli] -P page_files.cmake
include(${SOURCE}/page_policy.cmake)
include(${GENERATED}/issue.cmake)
set(ARCHIVE ${GENERATED}/${ZIRUVAZI_ISSUE_ARCHIVE})
set(ICONS ${GENERATED}/icons)

# NAME.EXT as NAME.HASH.EXT, HASH the first 16 hex digits of its SHA-256.
function(hashed_name file result)
  file(SHA256 ${file} hash)
  string(SUBSTRING ${hash} 0 16 hash)
  get_filename_component(stem ${file} NAME_WLE)
  get_filename_component(extension ${file} LAST_EXT)
  set(${result} "${stem}.${hash}${extension}" PARENT_SCOPE)
endfunction()

# The files of an earlier build, whose names (hashes) this one need not make.
file(GLOB stale ${OUT}/ziruvazi.* ${OUT}/*.DAT ${OUT}/*.DAT.gz ${OUT}/*.DAT.br ${OUT}/*.js.gz ${OUT}/*.js.br
     ${OUT}/*.html.gz ${OUT}/*.html.br ${OUT}/*.css.gz ${OUT}/*.css.br ${OUT}/*.webmanifest.* ${OUT}/icon-*.png)
if(stale)
  file(REMOVE ${stale})
endif()

hashed_name(${PROGRAM}/ziruvazi.wasm ZIRUVAZI_PROGRAM_WASM)
hashed_name(${PROGRAM}/ziruvazi.js ZIRUVAZI_PROGRAM_JS)
hashed_name(${ARCHIVE} ZIRUVAZI_ARCHIVE_URL)
configure_file(${PROGRAM}/ziruvazi.wasm ${OUT}/${ZIRUVAZI_PROGRAM_WASM} COPYONLY)
configure_file(${PROGRAM}/ziruvazi.js ${OUT}/${ZIRUVAZI_PROGRAM_JS} COPYONLY)
configure_file(${ARCHIVE} ${OUT}/${ZIRUVAZI_ARCHIVE_URL} COPYONLY)
file(SIZE ${PROGRAM}/ziruvazi.wasm ZIRUVAZI_WASM_BYTES)

set(ZIRUVAZI_POLICY "${PAGE_POLICY}")
set(ZIRUVAZI_DESCRIPTION "A disk magazine about the month's new PC games: reviews with their scores, release lists, \
the groups' rankings, articles, adverts and screen shots.")
set(ZIRUVAZI_THEME_COLOUR "#000000")
string(REPLACE "&" "&amp;" ZIRUVAZI_PAGE_TITLE "${ZIRUVAZI_ISSUE_TITLE}")
string(REPLACE "<" "&lt;" ZIRUVAZI_PAGE_TITLE "${ZIRUVAZI_PAGE_TITLE}")
string(REPLACE ">" "&gt;" ZIRUVAZI_PAGE_TITLE "${ZIRUVAZI_PAGE_TITLE}")
string(REPLACE "\"" "&quot;" ZIRUVAZI_PAGE_TITLE "${ZIRUVAZI_PAGE_TITLE}")
configure_file(${SOURCE}/index.html ${OUT}/index.html @ONLY)
set(PAGE_SCRIPTS page.js address.js frames.js input.js loader.js painter.js program.js screen.js sound.js words.js)
foreach(file ${PAGE_SCRIPTS} page.css)
  configure_file(${SOURCE}/${file} ${OUT}/${file} COPYONLY)
endforeach()

# The licences of what the page carries, beside it as text (linked from it).
foreach(notice LICENSE ISSUE-LICENSE THIRD-PARTY.md TERMINUS-OFL.txt BITMAP-OFL.txt)
  get_filename_component(name ${notice} NAME_WLE)
  if(EXISTS ${GENERATED}/licences/${notice})
    configure_file(${GENERATED}/licences/${notice} ${OUT}/licences/${name}.txt COPYONLY)
  endif()
endforeach()

# The installed page's name is the issue's title.
string(REPLACE "\\" "\\\\" ZIRUVAZI_NAME "${ZIRUVAZI_ISSUE_TITLE}")
string(REPLACE "\"" "\\\"" ZIRUVAZI_NAME "${ZIRUVAZI_NAME}")
set(ICON_FILES icon-180.png icon-192.png icon-512.png icon-maskable-512.png)
foreach(size 180 192 512)
  configure_file(${ICONS}/ziruvazi-${size}.png ${OUT}/icon-${size}.png COPYONLY)
endforeach()
configure_file(${ICONS}/ziruvazi-maskable-512.png ${OUT}/icon-maskable-512.png COPYONLY)
configure_file(${SOURCE}/manifest.webmanifest ${OUT}/manifest.webmanifest @ONLY)

# The headers a host sends with each file, in the headers file that
# Netlify and Cloudflare Pages read and `make web-serve` follows (DEPLOY.md
# gives the same for nginx): the policy with what it governs (the page and
# the scripts that run as workers); the files named by their content kept
# for good, every other file asked for again each time. No header is given
# twice for one path (such hosts would join the values).
set(headers "# The page's headers, written by the build; not to be edited.\n/*\n")
string(APPEND headers "  X-Content-Type-Options: nosniff\n  Referrer-Policy: no-referrer\n  Vary: Accept-Encoding\n")
set(POLICY_HEADER "  Content-Security-Policy: ${PAGE_POLICY_SENT}\n")
foreach(file / /index.html /service_worker.js /painter.js)
  string(APPEND headers "${file}\n  Cache-Control: no-cache\n${POLICY_HEADER}")
endforeach()
list(REMOVE_ITEM PAGE_SCRIPTS painter.js)
foreach(file page.css manifest.webmanifest ${PAGE_SCRIPTS} ${ICON_FILES})
  string(APPEND headers "/${file}\n  Cache-Control: no-cache\n")
endforeach()
list(APPEND PAGE_SCRIPTS painter.js)
foreach(file ${ZIRUVAZI_PROGRAM_WASM} ${ZIRUVAZI_PROGRAM_JS} ${ZIRUVAZI_ARCHIVE_URL})
  string(APPEND headers "/${file}\n  Cache-Control: public, max-age=31536000, immutable\n")
endforeach()
file(WRITE ${OUT}/_headers "${headers}")

# The service worker keeps every file the page uses, under a cache named by
# all of them together.
set(KEPT ./ page.css ${PAGE_SCRIPTS} manifest.webmanifest ${ICON_FILES} ${ZIRUVAZI_PROGRAM_WASM}
    ${ZIRUVAZI_PROGRAM_JS} ${ZIRUVAZI_ARCHIVE_URL})
set(contents "")
foreach(file index.html page.css ${PAGE_SCRIPTS} manifest.webmanifest ${ICON_FILES} ${ZIRUVAZI_PROGRAM_WASM}
        ${ZIRUVAZI_PROGRAM_JS} ${ZIRUVAZI_ARCHIVE_URL})
  file(SHA256 ${OUT}/${file} hash)
  string(APPEND contents "${hash} ${file}\n")
endforeach()
string(SHA256 cache "${contents}")
string(SUBSTRING ${cache} 0 16 cache)
set(ZIRUVAZI_CACHE "ziruvazi-${cache}")
list(JOIN KEPT " " ZIRUVAZI_FILES)
configure_file(${SOURCE}/service_worker.js ${OUT}/service_worker.js @ONLY)

# Pictures are compressed already.
foreach(file index.html page.css ${PAGE_SCRIPTS} manifest.webmanifest service_worker.js ${ZIRUVAZI_PROGRAM_WASM}
        ${ZIRUVAZI_PROGRAM_JS} ${ZIRUVAZI_ARCHIVE_URL})
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${OUT}/${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${OUT}/${file} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "brotli failed on ${file}")
    endif()
  endif()
endforeach()
