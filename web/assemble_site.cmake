# Builds site/ afresh: every file a page load fetches more than once carries a
# hash of its content in its name, so a host can let browsers keep it for ever;
# index.html and the service worker name them, and only they must stay fresh.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})

function(copy_hashed source stem extension out_name)
  file(SHA256 ${source} digest)
  string(SUBSTRING ${digest} 0 12 digest)
  set(name ${stem}.${digest}.${extension})
  configure_file(${source} ${SITE}/${name} COPYONLY)
  set(${out_name} ${name} PARENT_SCOPE)
endfunction()

copy_hashed(${GAME_JS} nubo js NUBO_GAME_JS)
copy_hashed(${GAME_WASM} nubo wasm NUBO_GAME_WASM)
copy_hashed(${SOURCE}/page.js page js NUBO_PAGE_JS)
copy_hashed(${SOURCE}/page.css page css NUBO_PAGE_CSS)
configure_file(${SOURCE}/manifest.webmanifest ${SITE}/manifest.webmanifest COPYONLY)
configure_file(${SOURCE}/icon.svg ${SITE}/icon.svg COPYONLY)

# The worker's cache is named after everything it keeps, so a new build
# replaces it whole.
string(SHA256 NUBO_CACHE_NAME "${NUBO_GAME_JS}${NUBO_GAME_WASM}${NUBO_PAGE_JS}${NUBO_PAGE_CSS}")
string(SUBSTRING ${NUBO_CACHE_NAME} 0 12 NUBO_CACHE_NAME)
set(NUBO_VERSION ${VERSION})
configure_file(${SOURCE}/index.html.in ${SITE}/index.html @ONLY)
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
