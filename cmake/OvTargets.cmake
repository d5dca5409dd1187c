# Target helpers: one library per source folder, game families under
# src/games/<family>/, and the check that no source folder is left out.

# Precompiled headers: the heavy third-party headers (the standard library's
# containers, nlohmann/json, SDL, GoogleTest, Google Benchmark) are parsed
# once for each kind of target instead of once in every unity batch. Each kind
# has one donor target that builds the header, and every target of the kind
# reuses it, so a kind's compile flags must agree: a donor links what its
# users link for their flags (json, SDL's pkg-config flags, gtest), shared
# libraries carry no export macro, and position-independent code follows
# ORINVALE_SHARED_LIBS. A header per target cost more than it saved in unity
# batches; one per kind saves about a fifth of a library batch's time. On by
# default with Clang only: GCC writes a different header on every build, so
# the compiler cache could not serve a fresh build directory.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(_ov_pch_default ON)
else()
  set(_ov_pch_default OFF)
endif()
option(ORINVALE_PCH "Precompile the heavy third-party headers, once per kind of target" ${_ov_pch_default})
# The compiler cache is told to trust precompiled headers: it then hashes the
# header they were built from instead of refusing to cache.
if(ORINVALE_PCH AND OV_CCACHE AND CMAKE_CXX_COMPILER_LAUNCHER STREQUAL OV_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${OV_CCACHE})
endif()

# With Clang the inline functions and template instances of a test or
# benchmark kind's header are also compiled once, into an object of their own
# that every program of the kind links, instead of into every unity batch
# that includes the header (a quarter of a test batch's time). That object
# holds every inline function of the header, used or not, and a few of those
# (the standard library's std::filesystem internals) call functions the
# shared standard library does not export: the programs therefore link with
# --gc-sections, which drops the unused ones. Not for the libraries: a shared
# library exports every function it holds. Single-configuration generators
# only: the object is built from the header file CMake writes for the donor.
get_property(_ov_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(ORINVALE_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT _ov_multi_config)
  set(_ov_pch_codegen_default ON)
else()
  set(_ov_pch_codegen_default OFF)
endif()
option(ORINVALE_PCH_CODEGEN "Compile the test and benchmark headers' inline code once per kind (Clang)"
  ${_ov_pch_codegen_default})

# The standard library's own false warnings, silenced in its headers alone;
# before the first target, and after ORINVALE_PCH, which it reads.
include(${CMAKE_CURRENT_LIST_DIR}/OvStdWarnings.cmake)

set(OV_PCH_STD <algorithm> <cstdint> <functional> <map> <memory> <optional> <set> <sstream> <string>
  <string_view> <unordered_map> <utility> <vector>)

set_property(GLOBAL PROPERTY OV_KNOWN_SOURCE_FOLDERS "")

# ov_pch_kind(<kind> HEADERS <headers>... LIBS <libraries>... [PIC] [CODEGEN]):
# the donor of a kind, an object library compiling one empty source; CODEGEN
# for kinds of programs (see ORINVALE_PCH_CODEGEN).
function(ov_pch_kind kind)
  if(NOT ORINVALE_PCH)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 _k "PIC;CODEGEN" "" "HEADERS;LIBS")
  add_library(ov_pch_${kind} OBJECT ${CMAKE_SOURCE_DIR}/src/empty.cpp)
  target_link_libraries(ov_pch_${kind} PRIVATE ${_k_LIBS})
  target_precompile_headers(ov_pch_${kind} PRIVATE ${OV_PCH_STD} ${_k_HEADERS})
  set_target_properties(ov_pch_${kind} PROPERTIES UNITY_BUILD OFF)
  if(_k_PIC)
    set_target_properties(ov_pch_${kind} PROPERTIES POSITION_INDEPENDENT_CODE ${ORINVALE_SHARED_LIBS})
  endif()
  if(ORINVALE_PCH_CODEGEN AND _k_CODEGEN)
    # The header's code goes into ov_pch_<kind>_code, compiled from the
    # header file itself ("-x none": by its extension, not as C++ source);
    # its functions are weak, so the copies in the libraries' own unity
    # batches do not clash with it.
    target_compile_options(ov_pch_${kind} PRIVATE -fpch-codegen)
    set(_pch ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/ov_pch_${kind}.dir/cmake_pch.hxx.pch)
    add_library(ov_pch_${kind}_code OBJECT ${_pch})
    set_source_files_properties(${_pch} PROPERTIES LANGUAGE CXX GENERATED ON OBJECT_DEPENDS ${_pch}
      SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON
      COMPILE_OPTIONS "-xnone;-Wno-unused-command-line-argument")
    # Compiled from the header itself, the code may be optimised while its
    # users read the header unoptimised (OV_SANITIZE_O1).
    if(OV_SANITIZE_O1)
      set_property(SOURCE ${_pch} APPEND PROPERTY COMPILE_OPTIONS -O1)
    endif()
    set_target_properties(ov_pch_${kind}_code PROPERTIES UNITY_BUILD OFF)
    target_link_options(ov_pch_${kind}_code INTERFACE -Wl,--gc-sections)
    set_property(GLOBAL PROPERTY OV_PCH_CODEGEN_${kind} ON)
  endif()
endfunction()

# The target reuses the precompiled header of its kind. A target of
# OV_SANITIZE_O1_TARGETS compiles at -O1 in an unoptimised sanitizer build
# (OV_SANITIZE_O1), with its kind's header built at -O1 too: Clang refuses a
# header whose optimisation differs from its user's.
function(ov_precompile target kind)
  if(OV_SANITIZE_O1 AND target IN_LIST OV_SANITIZE_O1_TARGETS)
    target_compile_options(${target} PRIVATE -O1)
    set(kind ${kind}_o1)
  endif()
  if(NOT ORINVALE_PCH)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM ov_pch_${kind})
  get_property(_codegen GLOBAL PROPERTY OV_PCH_CODEGEN_${kind})
  if(_codegen)
    target_link_libraries(${target} PRIVATE ov_pch_${kind}_code)
  endif()
  # The compiler cache hashes a precompiled header only when the preprocessor
  # names it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

# The project's libraries: engines and layers without SDL, and those with it.
ov_pch_kind(lib PIC HEADERS <nlohmann/json.hpp> LIBS nlohmann_json::nlohmann_json Threads::Threads)
ov_pch_kind(lib_sdl PIC HEADERS <nlohmann/json.hpp> <SDL.h>
  LIBS nlohmann_json::nlohmann_json Threads::Threads PkgConfig::SDL2)
# The same at -O1, for the libraries an unoptimised sanitizer build compiles so.
if(OV_SANITIZE_O1 AND ORINVALE_PCH)
  ov_pch_kind(lib_o1 PIC HEADERS <nlohmann/json.hpp> LIBS nlohmann_json::nlohmann_json Threads::Threads)
  ov_pch_kind(lib_sdl_o1 PIC HEADERS <nlohmann/json.hpp> <SDL.h>
    LIBS nlohmann_json::nlohmann_json Threads::Threads PkgConfig::SDL2)
  target_compile_options(ov_pch_lib_o1 PRIVATE -O1)
  target_compile_options(ov_pch_lib_sdl_o1 PRIVATE -O1)
endif()

# Static, or shared under ORINVALE_SHARED_LIBS.
function(ov_add_library name)
  set(_srcs ${ARGN})
  if(NOT _srcs)
    set(_srcs ${CMAKE_SOURCE_DIR}/src/empty.cpp)
  endif()
  if(ORINVALE_SHARED_LIBS)
    add_library(${name} SHARED ${_srcs})
    # No <name>_EXPORTS macro: nothing reads it, and it would set each
    # library's flags apart from its kind's precompiled header.
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  else()
    add_library(${name} STATIC ${_srcs})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC nlohmann_json::nlohmann_json Threads::Threads)
endfunction()

# ov_library(<target> <folder> <libraries it uses>...): every .cpp below the
# folder except a program's main.cpp.
function(ov_library name dir)
  set_property(GLOBAL APPEND PROPERTY OV_KNOWN_SOURCE_FOLDERS ${dir})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER _srcs EXCLUDE REGEX ".*/main\\.cpp$")
  ov_add_library(${name} ${_srcs})
  target_link_libraries(${name} PUBLIC ${ARGN})
  if("PkgConfig::SDL2" IN_LIST ARGN OR name STREQUAL "ov_minigame" OR name STREQUAL "ov_screens"
     OR name STREQUAL "ov_lab" OR name STREQUAL "ov_shell")
    ov_precompile(${name} lib_sdl)
  else()
    ov_precompile(${name} lib)
  endif()
endfunction()

# A game family: src/games/<family>/ becomes two libraries.
#   ov_game_<family>_engine  rules engines and computer players: no SDL
#   ov_game_<family>         the screens (files named *_screen*, *_draw* or
#                            *_view*), linked with the engine library
# Its tests live in tests/games/<family>/ and are found by the test build.
function(ov_game_family family)
  set(_dir ${CMAKE_SOURCE_DIR}/src/games/${family})
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS ${_dir}/*.cpp)
  set(_screen ${_all})
  list(FILTER _screen INCLUDE REGEX "/[^/]*_(screen|draw|view)[^/]*\\.cpp$")
  set(_engine ${_all})
  list(FILTER _engine EXCLUDE REGEX "/[^/]*_(screen|draw|view)[^/]*\\.cpp$")
  ov_add_library(ov_game_${family}_engine ${_engine})
  target_link_libraries(ov_game_${family}_engine PUBLIC ov_rules ov_services ov_data)
  ov_precompile(ov_game_${family}_engine lib)
  ov_add_library(ov_game_${family} ${_screen})
  target_link_libraries(ov_game_${family} PUBLIC ov_game_${family}_engine ov_minigame ov_app)
  ov_precompile(ov_game_${family} lib_sdl)
  # Unity batches follow game folders: a file added to one game regroups only
  # that game's batch, so file-local names of different games never meet.
  if(CMAKE_UNITY_BUILD)
    foreach(_src ${_all})
      get_filename_component(_folder ${_src} DIRECTORY)
      file(RELATIVE_PATH _group ${_dir} ${_folder})
      if(_group STREQUAL "")
        set(_group "kit")
      endif()
      string(MAKE_C_IDENTIFIER "${_group}" _group)
      set_source_files_properties(${_src} PROPERTIES UNITY_GROUP ${_group})
    endforeach()
    set_target_properties(ov_game_${family}_engine ov_game_${family} PROPERTIES UNITY_BUILD_MODE GROUP)
  endif()
  set_property(GLOBAL APPEND PROPERTY OV_GAME_FAMILIES ${family})
endfunction()

# Every folder under src/games/ is a family; the .cpp files directly in
# src/games/ (the factory's table) form ov_games, which links them all.
function(ov_game_families)
  set_property(GLOBAL APPEND PROPERTY OV_KNOWN_SOURCE_FOLDERS src/games)
  file(GLOB _children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/games/*)
  set(_families "")
  foreach(_c ${_children})
    if(IS_DIRECTORY ${_c})
      get_filename_component(_f ${_c} NAME)
      ov_game_family(${_f})
      list(APPEND _families ov_game_${_f})
    endif()
  endforeach()
  # The mahjong tables draw their tiles with the card kit.
  if(TARGET ov_game_mahjong AND TARGET ov_game_cards)
    target_link_libraries(ov_game_mahjong PUBLIC ov_game_cards)
  endif()
  # The dominoes table draws its tile glyphs with the card table's encoder.
  if(TARGET ov_game_domino AND TARGET ov_game_cards_engine)
    target_link_libraries(ov_game_domino PUBLIC ov_game_cards_engine)
  endif()
  # The tile-matching game deals playing-card faces from the card table.
  if(TARGET ov_game_arcade_engine AND TARGET ov_game_cards_engine)
    target_link_libraries(ov_game_arcade_engine PUBLIC ov_game_cards_engine)
    target_link_libraries(ov_game_arcade PUBLIC ov_game_cards)
  endif()
  file(GLOB _top CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/games/*.cpp)
  # The engine table (engine_*.cpp) links the engine libraries only, so the
  # engine tests run without SDL.
  set(_engine_top ${_top})
  list(FILTER _engine_top INCLUDE REGEX "/engine_[^/]*\\.cpp$")
  list(FILTER _top EXCLUDE REGEX "/engine_[^/]*\\.cpp$")
  set(_engine_libs "")
  foreach(_f ${_families})
    list(APPEND _engine_libs ${_f}_engine)
  endforeach()
  ov_add_library(ov_game_engines ${_engine_top})
  target_link_libraries(ov_game_engines PUBLIC ${_engine_libs} ov_rules ov_services ov_data)
  ov_precompile(ov_game_engines lib)
  ov_add_library(ov_games ${_top})
  target_link_libraries(ov_games PUBLIC ov_game_engines ${_families} ov_minigame ov_app ov_rules ov_services ov_data)
  ov_precompile(ov_games lib_sdl)
endfunction()

# Stops the configuration when a folder under src/ holds sources that no
# library builds.
function(ov_check_source_folders)
  get_property(_known GLOBAL PROPERTY OV_KNOWN_SOURCE_FOLDERS)
  file(GLOB _children LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/src/*)
  foreach(_c ${_children})
    if(IS_DIRECTORY ${_c})
      file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_c})
      if(NOT _rel IN_LIST _known)
        message(FATAL_ERROR "${_rel} is not built by any library: add it to the layers in CMakeLists.txt")
      endif()
    endif()
  endforeach()
endfunction()
