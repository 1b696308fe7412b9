# Compiles the sprite sheets into C++ in the build tree and adds it to zorban_program.
# Included from src/CMakeLists.txt so that the generating rule belongs to the target's folder.
set(SPRITE_UNITS 8)
set(SPRITE_OUT ${CMAKE_BINARY_DIR}/generated/sprites)
set(SPRITE_CATALOGUE ${PROJECT_SOURCE_DIR}/tools/art/catalogue.json)
set(SPRITE_SHEET_DIR ${PROJECT_SOURCE_DIR}/assets/sprites)
file(GLOB SPRITE_SHEETS CONFIGURE_DEPENDS ${SPRITE_SHEET_DIR}/*.png)

set(SPRITE_OUTPUTS ${SPRITE_OUT}/sprite_numbers.h ${SPRITE_OUT}/palettes.h
  ${SPRITE_OUT}/sprite_table.cpp)
math(EXPR last_unit "${SPRITE_UNITS} - 1")
foreach(unit RANGE ${last_unit})
  list(APPEND SPRITE_OUTPUTS ${SPRITE_OUT}/sprite_routines_${unit}.cpp)
  list(APPEND SPRITE_WIDE_UNITS ${SPRITE_OUT}/sprite_routines_wide_${unit}.cpp)
endforeach()

add_custom_command(
  OUTPUT ${SPRITE_OUTPUTS} ${SPRITE_WIDE_UNITS}
  COMMAND spritec ${SPRITE_CATALOGUE} ${SPRITE_SHEET_DIR} ${SPRITE_OUT} ${SPRITE_UNITS}
  DEPENDS spritec ${SPRITE_CATALOGUE} ${SPRITE_SHEETS}
  COMMENT "Compiling the sprite sheets"
  VERBATIM)

target_sources(zorban_program PRIVATE ${SPRITE_OUTPUTS})
target_include_directories(zorban_program PUBLIC ${CMAKE_BINARY_DIR}/generated)
# The generated routines are straight-line stores: debug information only slows their build.
# Under the sanitizers, their stores are checked by AddressSanitizer; the check of each
# constant offset's pointer arithmetic against overflow (which a routine's offsets, under
# 64 KiB, cannot reach) would take over half of their build.
set(SPRITE_ROUTINE_OPTIONS -g0 $<$<BOOL:${ZORBAN_HARDEN}>:-fno-sanitize=pointer-overflow>)
set(SPRITE_ROUTINE_UNITS ${SPRITE_OUTPUTS})
list(FILTER SPRITE_ROUTINE_UNITS INCLUDE REGEX "sprite_routines_")
set_source_files_properties(${SPRITE_ROUTINE_UNITS} TARGET_DIRECTORY zorban_program
  PROPERTIES COMPILE_OPTIONS "${SPRITE_ROUTINE_OPTIONS}")
# The wide form, natively only, is compiled for processors with 256-bit stores; the program
# calls it only where the processor has them. g++ copies at most 16 bytes a move unless told.
# The benchmarks' bound of the same widths is built with the same options.
set(ZORBAN_WIDE_STORE_OPTIONS "-mavx2;$<$<CXX_COMPILER_ID:GNU>:-mmove-max=256;-mstore-max=256>"
  CACHE INTERNAL "")
if(NOT EMSCRIPTEN)
  target_sources(zorban_program PRIVATE ${SPRITE_WIDE_UNITS})
  set_source_files_properties(${SPRITE_WIDE_UNITS} TARGET_DIRECTORY zorban_program
    PROPERTIES COMPILE_OPTIONS "${SPRITE_ROUTINE_OPTIONS};${ZORBAN_WIDE_STORE_OPTIONS}")
endif()
