# Writes the site's service worker from its template: the list of the site's files with the
# SHA-256 of each, and a version named by the hash of them all, so every change of any file
# makes a new worker and a new cache.
# Usage: cmake -DSITE=dir -DTEMPLATE=file.in -DOUTPUT=file -DFILES="a;b;c" -P service_worker.cmake
set(entries "")
set(all "")
foreach(name IN LISTS FILES)
  file(SHA256 "${SITE}/${name}" hash)
  list(APPEND entries "  ['${name}', '${hash}']")
  string(APPEND all "${name} ${hash}\n")
endforeach()
list(JOIN entries ",\n" SITE_FILES)
set(SITE_FILES "[\n${SITE_FILES},\n]")
string(SHA256 SITE_HASH "${all}")
string(SUBSTRING "${SITE_HASH}" 0 16 SITE_HASH)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
