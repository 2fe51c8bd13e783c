# cmake -DDIST=DIR -DFILES=a,b -DTEMPLATE=service-worker.js.in -P write_service_worker.cmake
# Writes DIR/service-worker.js: the SHA-256 of each file it keeps, and a build name made from
# them, so that a changed file makes a new cache and a cache never mixes two builds.
string(REPLACE "," ";" FILES "${FILES}")
set(list "")
set(all "")
foreach(file ${FILES})
  file(SHA256 ${DIST}/${file} hash)
  string(APPEND list "  '${file}': '${hash}',\n")
  string(APPEND all "${file} ${hash}\n")
endforeach()
string(SHA256 build "${all}")
string(SUBSTRING ${build} 0 16 DV_BUILD)
set(DV_FILES "${list}")
configure_file(${TEMPLATE} ${DIST}/service-worker.js @ONLY)
