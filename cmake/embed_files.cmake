# Writes OUTPUT, a C++ file that defines `std::span<const rt::EmbeddedResource> FUNCTION()` in
# namespace NAMESPACE, a table of the files FILES (a list) with their bytes unchanged, each named
# by its file name without the extension. Run as: cmake -DOUTPUT=... -DNAMESPACE=... -DFUNCTION=...
# -DHEADER=... -DFILES=a|b|... -P embed_files.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(arrays "")
set(entries "")
set(index 0)
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME_WE)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" length)
  math(EXPR size "${length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "// ${name}\nconst unsigned char file${index}[${size} + 1] = {\n    ${bytes}0};\n\n")
  string(APPEND entries "    {\"${name}\", {file${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new"
  "// Made by the build from the files it names; edit those files, not this one.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace {\n\n${arrays}}  // namespace\n\n"
  "namespace ${NAMESPACE} {\n\n"
  "std::span<const rt::EmbeddedResource> ${FUNCTION}() {\n"
  "  static const rt::EmbeddedResource resources[] = {\n${entries}  };\n"
  "  return resources;\n"
  "}\n\n"
  "}  // namespace ${NAMESPACE}\n")
# Only a changed table rebuilds what includes it.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
