# Turns the text tables (or data files) into one C++ source, so the core library needs no
# resource system. FUNCTION names the accessor (EmbeddedTextFiles by default).
if(NOT FUNCTION)
  set(FUNCTION EmbeddedTextFiles)
endif()
file(GLOB tables "${DIR}/*.tsv")
list(SORT tables)
set(body "")
foreach(t IN LISTS tables)
  get_filename_component(name "${t}" NAME_WE)
  file(READ "${t}" content)
  # Line ends as escapes between raw pieces: a line ending in a backslash and blanks would
  # otherwise read as a broken line splice to the compiler.
  string(REPLACE "\n" ")WTRTXT\" \"\\n\"\n      R\"WTRTXT(" content "${content}")
  string(APPEND body "    {\"${name}\", R\"WTRTXT(${content})WTRTXT\"},\n")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from ${DIR}; do not edit.\n#include \"core/texttable.h\"\nnamespace wattora {\nconst std::vector<EmbeddedTextFile>& ${FUNCTION}() {\n  static const std::vector<EmbeddedTextFile> files = {\n${body}  };\n  return files;\n}\n}  // namespace wattora\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
