# Writes the service worker (cmake -P): TEMPLATE with @SITE_FILES@, the site's files as a
# JavaScript list, and @SITE_VERSION@, a digest of their contents. SITE_DIR holds the files,
# FILES names them (separated by commas, relative to SITE_DIR), OUTPUT is the worker.
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(SITE_FILES "")
foreach(name ${FILES})
  file(SHA256 ${SITE_DIR}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  if(SITE_FILES)
    string(APPEND SITE_FILES ", ")
  endif()
  string(APPEND SITE_FILES "\"${name}\"")
endforeach()
string(SHA256 SITE_VERSION "${digests}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
