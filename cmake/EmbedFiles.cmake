# brisolde_embed_files(TARGET target NAMESPACE ns FUNCTION fn HEADER header FILES files...)
# adds to `target` a generated source that builds the files into the executable as a table of
# rt::EmbeddedResource, returned by `ns::fn()` as declared in `header`. The files stay plain
# files in the source tree; a change to one of them remakes the table.
function(brisolde_embed_files)
  cmake_parse_arguments(EMBED "" "TARGET;NAMESPACE;FUNCTION;HEADER" "FILES" ${ARGN})
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${EMBED_FUNCTION}_embedded.cpp")
  # A list would be split into several arguments on its way to the script.
  string(REPLACE ";" "|" files "${EMBED_FILES}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${output}" "-DNAMESPACE=${EMBED_NAMESPACE}"
            "-DFUNCTION=${EMBED_FUNCTION}" "-DHEADER=${EMBED_HEADER}" "-DFILES=${files}"
            -P "${PROJECT_SOURCE_DIR}/cmake/embed_files.cmake"
    DEPENDS ${EMBED_FILES} "${PROJECT_SOURCE_DIR}/cmake/embed_files.cmake"
    COMMENT "Building ${EMBED_FUNCTION} into the executable"
    VERBATIM)
  target_sources(${EMBED_TARGET} PRIVATE "${output}")
endfunction()
