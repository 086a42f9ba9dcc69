# Carries every file under assets/ inside the program: one .incbin per file in
# a generated assembly source, and a generated table of names (backslash as
# separator, as the game opens them) pointing at the blocks.
# Not embedded: documentation (*.md) and the window icon, read beside the program.

set(ASSET_ROOT ${CMAKE_SOURCE_DIR}/assets)
file(GLOB_RECURSE ASSET_FILES CONFIGURE_DEPENDS RELATIVE ${ASSET_ROOT} ${ASSET_ROOT}/*)
list(FILTER ASSET_FILES EXCLUDE REGEX "(\\.md$|^zunda\\.ico$|(^|/)\\.)")
list(SORT ASSET_FILES)

set(asm "/* Generated from assets/ at configure time. */\n.section .rodata\n")
set(table "// Generated from assets/ at configure time.\n#include \"frame/embedded_files.h\"\n\n")
set(entries "")
set(index 0)
set(asset_paths "")
foreach(rel ${ASSET_FILES})
  set(abs ${ASSET_ROOT}/${rel})
  list(APPEND asset_paths ${abs})
  string(REPLACE "/" "\\\\" name "${rel}")
  string(APPEND asm ".balign 16\n.global wordhive_asset_${index}\nwordhive_asset_${index}:\n.incbin \"${abs}\"\n.global wordhive_asset_${index}_end\nwordhive_asset_${index}_end:\n.byte 0\n")
  string(APPEND table "extern \"C\" const unsigned char wordhive_asset_${index}[];\nextern \"C\" const unsigned char wordhive_asset_${index}_end[];\n")
  string(APPEND entries "    {\"${name}\", wordhive_asset_${index}, static_cast<size_t>(wordhive_asset_${index}_end - wordhive_asset_${index})},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND asm ".section .note.GNU-stack,\"\",@progbits\n")
if(index EQUAL 0)
  string(APPEND table "\nconst EmbeddedFile embeddedFiles[1] = {{nullptr, nullptr, 0}};\nconst size_t embeddedFileCount = 0;\n")
else()
  string(APPEND table "\nconst EmbeddedFile embeddedFiles[] = {\n${entries}};\nconst size_t embeddedFileCount = ${index};\n")
endif()

set(EMBED_ASM ${CMAKE_BINARY_DIR}/generated/embedded_assets.S)
set(EMBED_TABLE ${CMAKE_BINARY_DIR}/generated/embedded_assets.cpp)
file(WRITE ${EMBED_ASM}.new "${asm}")
file(WRITE ${EMBED_TABLE}.new "${table}")
file(COPY_FILE ${EMBED_ASM}.new ${EMBED_ASM} ONLY_IF_DIFFERENT)
file(COPY_FILE ${EMBED_TABLE}.new ${EMBED_TABLE} ONLY_IF_DIFFERENT)

add_library(wordhive_assets STATIC ${EMBED_ASM} ${EMBED_TABLE})
target_include_directories(wordhive_assets PUBLIC ${CMAKE_SOURCE_DIR})
set_source_files_properties(${EMBED_ASM} PROPERTIES OBJECT_DEPENDS "${asset_paths}")
