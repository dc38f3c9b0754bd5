# The browser build (the web preset): the game to WebAssembly with Debian's emscripten. Included
# from the top CMakeLists.txt when the toolchain is emscripten; nothing here runs natively.
#
# C libraries come from scripts/web-deps.sh (Debian sources built for wasm32, cached under
# build/web-deps/); header-only libraries are Debian's own, each folder linked in one by one.

# The script runs at every configure (a fraction of a second once its prefix is built), and a
# change to it configures again: a tree configured before a library joined the list gets the new
# prefix rather than linking against the old one (which an earlier version kept in the cache).
unset(QUILLOW_WEB_DEPS CACHE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-deps.sh)
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-deps.sh
                OUTPUT_VARIABLE QUILLOW_WEB_DEPS OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE deps_result)
if(NOT deps_result EQUAL 0)
  message(FATAL_ERROR "scripts/web-deps.sh failed")
endif()

# Debian's header-only libraries, one folder each (never the whole of /usr/include).
set(QUILLOW_WEB_SYSINCLUDE ${CMAKE_BINARY_DIR}/sysinclude)
file(MAKE_DIRECTORY ${QUILLOW_WEB_SYSINCLUDE})
foreach(link nlohmann=/usr/include/nlohmann fmt=/usr/include/fmt glm=/usr/include/glm
             curl=/usr/include/x86_64-linux-gnu/curl CLI=/usr/include/CLI espeak-ng=/usr/include/espeak-ng)
  string(REPLACE "=" ";" pair ${link})
  list(GET pair 0 name)
  list(GET pair 1 target)
  if(NOT EXISTS ${QUILLOW_WEB_SYSINCLUDE}/${name})
    file(CREATE_LINK ${target} ${QUILLOW_WEB_SYSINCLUDE}/${name} SYMBOLIC)
  endif()
endforeach()

# The game catches exceptions (background jobs, save files, scripts); emscripten turns them off
# unless asked.
add_compile_options(-fexceptions)
# The painter's SSE2 rows, on WebAssembly's 128-bit SIMD (every current browser has it).
add_compile_options(-msimd128 -msse2)
add_link_options(-fexceptions)

add_library(quillow_warnings INTERFACE)
# The native warnings; clang's unused-constant warning, which gcc does not give, stays a warning.
target_compile_options(quillow_warnings INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                       $<$<BOOL:${QUILLOW_WERROR}>:-Werror> -Wno-error=unused-const-variable)

# The fonts sit at the same paths as on Debian: the node program reads the system's files there,
# the page gets them packed into its file system (the CJK collection as the subset of the
# characters the game's texts use, under the same name).
set(QUILLOW_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(QUILLOW_WEB_CJK_FONT /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)

# Native-only sources, and the ones the browser build replaces with its own in platform/host/web/.
file(GLOB_RECURSE QUILLOW_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.cpp)
list(FILTER QUILLOW_PLATFORM_SOURCES EXCLUDE REGEX "/platform/host/(window|web)/")
list(FILTER QUILLOW_PLATFORM_SOURCES EXCLUDE REGEX
     "/platform/services/trello/FakeTrello(Server|Exports)\\.cpp$|/platform/services/http/HttpTransfer\\.cpp$")
file(GLOB QUILLOW_WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/host/web/*.cpp
     ${CMAKE_SOURCE_DIR}/platform/host/web/*.c)

add_library(quillow_platform STATIC ${QUILLOW_PLATFORM_SOURCES} ${QUILLOW_WEB_PLATFORM_SOURCES})
target_include_directories(quillow_platform SYSTEM BEFORE PUBLIC ${CMAKE_SOURCE_DIR}/platform/host/web/compat)
target_include_directories(quillow_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(quillow_platform SYSTEM PUBLIC ${QUILLOW_WEB_SYSINCLUDE} /usr/include/stb
                           ${QUILLOW_WEB_DEPS}/include ${QUILLOW_WEB_DEPS}/include/freetype2)
target_compile_definitions(quillow_platform PUBLIC GLM_ENABLE_EXPERIMENTAL GLM_FORCE_SILENT_WARNINGS FMT_HEADER_ONLY
                           QUILLOW_FONT_DIR="${QUILLOW_WEB_FONT_DIR}" QUILLOW_CJK_FONT_FILE="${QUILLOW_WEB_CJK_FONT}")
target_compile_options(quillow_platform PUBLIC -Wno-deprecated-experimental-coroutine)
target_link_libraries(quillow_platform PRIVATE quillow_warnings
  PUBLIC ${QUILLOW_WEB_DEPS}/lib/libturbojpeg.a ${QUILLOW_WEB_DEPS}/lib/libspng.a
         ${QUILLOW_WEB_DEPS}/lib/libfreetype.a ${QUILLOW_WEB_DEPS}/lib/libsndfile.a
         ${QUILLOW_WEB_DEPS}/lib/libvorbisenc.a ${QUILLOW_WEB_DEPS}/lib/libvorbis.a
         ${QUILLOW_WEB_DEPS}/lib/libFLAC.a ${QUILLOW_WEB_DEPS}/lib/libopus.a ${QUILLOW_WEB_DEPS}/lib/libogg.a
         ${QUILLOW_WEB_DEPS}/lib/libz.a)
# The page's sounds sit in its file system here (below); the music arrives there when fetched.
set(QUILLOW_WEB_SOUND_DIR /quillow/sounds)
target_compile_definitions(quillow_platform PUBLIC QUILLOW_SOUND_DIR="${QUILLOW_WEB_SOUND_DIR}")

file(GLOB_RECURSE QUILLOW_GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp)
add_library(quillow_game STATIC ${QUILLOW_GAME_SOURCES})
target_link_libraries(quillow_game PUBLIC quillow_platform PRIVATE quillow_warnings)

file(GLOB_RECURSE QUILLOW_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER QUILLOW_APP_SOURCES EXCLUDE REGEX "/app/main\\.cpp$|/app/WindowPlay\\.cpp$|/app/web/|/app/serve/|/app/ServeCommand\\.cpp$")
add_library(quillow_app STATIC ${QUILLOW_APP_SOURCES})
target_link_libraries(quillow_app PUBLIC quillow_game PRIVATE quillow_warnings)

# Engine services that register themselves at start-up live in a file nothing names.
set(QUILLOW_WEB_LINK_OPTIONS -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sTOTAL_STACK=2MB
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString -Wl,--undefined=QuillowLinkEngineStartupServices)

# The quillow program itself for node: `node build/web/quillow-node.js autoplay slide` plays a
# (Compiled at once: node 20's fetch cannot read the module from a path, which 3.1.6 would try.)
# scene headless on the real file system, as the native program does.
add_executable(quillow_node ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(quillow_node PRIVATE quillow_app quillow_warnings)
target_link_options(quillow_node PRIVATE ${QUILLOW_WEB_LINK_OPTIONS} -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0)
set_target_properties(quillow_node PROPERTIES OUTPUT_NAME quillow-node SUFFIX .js)

# ---- the page ----
# build/web/: index.html (the scene list and the player), bench.html, quillow.js (the module's
# script), quillow.wasm (the module) and quillow.data (the fonts, packed into its file system).
set(QUILLOW_WEB_FONTS DejaVuSans DejaVuSans-Bold DejaVuSansCondensed DejaVuSansCondensed-Bold DejaVuSansMono
    DejaVuSerif DejaVuSerif-Bold)
set(QUILLOW_WEB_CJK_SUBSET ${CMAKE_BINARY_DIR}/fonts/NotoSansCJK-Subset.ttc)
file(GLOB_RECURSE QUILLOW_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
     ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/platform/*.cpp)
add_custom_command(OUTPUT ${QUILLOW_WEB_CJK_SUBSET}
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/web-cjk-subset.py
          /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc ${QUILLOW_WEB_CJK_SUBSET}
          ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/app ${CMAKE_SOURCE_DIR}/platform
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-cjk-subset.py ${QUILLOW_TEXT_SOURCES}
  COMMENT "CJK font subset for the page")
add_custom_target(quillow_web_cjk DEPENDS ${QUILLOW_WEB_CJK_SUBSET})

# (SHELL: keeps each repeated --preload-file beside its file; link options are otherwise deduplicated.)
set(QUILLOW_WEB_PRELOAD "SHELL:--preload-file ${QUILLOW_WEB_CJK_SUBSET}@${QUILLOW_WEB_CJK_FONT}")
foreach(face ${QUILLOW_WEB_FONTS})
  list(APPEND QUILLOW_WEB_PRELOAD
       "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/${face}.ttf@${QUILLOW_WEB_FONT_DIR}/${face}.ttf")
endforeach()

# The game's sounds as the native build prepares them for the page (the quillow_web_sounds_files
# target of the default preset): the short ones and the spoken lines packed, the music copied
# beside the page into sounds/ and fetched when a scene wants it.
set(QUILLOW_WEB_SOUNDS ${CMAKE_SOURCE_DIR}/build/default/assets/web-sounds CACHE PATH
    "The default preset's assets/web-sounds (cmake --build --preset default --target quillow_web_sounds_files)")
set(QUILLOW_WEB_SOUND_LINK_DEPENDS "")
if(EXISTS ${QUILLOW_WEB_SOUNDS}/web-sounds.stamp)
  list(APPEND QUILLOW_WEB_PRELOAD "SHELL:--preload-file ${QUILLOW_WEB_SOUNDS}/packed@${QUILLOW_WEB_SOUND_DIR}")
  set(QUILLOW_WEB_SOUND_LINK_DEPENDS ${QUILLOW_WEB_SOUNDS}/web-sounds.stamp)
else()
  message(WARNING "No ${QUILLOW_WEB_SOUNDS}: the page is built without its sounds "
                  "(cmake --build --preset default --target quillow_web_sounds_files, then configure again)")
endif()

file(GLOB QUILLOW_WEB_MAIN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
set(QUILLOW_WEB_PAGE ${CMAKE_SOURCE_DIR}/platform/host/web/page)
add_executable(quillow_web ${QUILLOW_WEB_MAIN_SOURCES})
add_dependencies(quillow_web quillow_web_cjk)
target_link_libraries(quillow_web PRIVATE quillow_app quillow_warnings)
target_link_options(quillow_web PRIVATE ${QUILLOW_WEB_LINK_OPTIONS} -sENVIRONMENT=web -lidbfs.js
                    -sEXPORTED_FUNCTIONS=_main,_malloc,_free "SHELL:--pre-js ${QUILLOW_WEB_PAGE}/persist.js"
                    ${QUILLOW_WEB_PRELOAD})
set_target_properties(quillow_web PROPERTIES OUTPUT_NAME quillow SUFFIX .js
                      LINK_DEPENDS "${QUILLOW_WEB_PAGE}/persist.js;${QUILLOW_WEB_CJK_SUBSET};${QUILLOW_WEB_SOUND_LINK_DEPENDS}")
if(QUILLOW_WEB_SOUND_LINK_DEPENDS)
  add_custom_command(TARGET quillow_web POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/sounds
                     COMMAND ${CMAKE_COMMAND} -E copy_directory ${QUILLOW_WEB_SOUNDS}/music ${CMAKE_BINARY_DIR}/sounds)
endif()
# The page's own files, copied whenever one changes (not only when the module is linked again).
set(QUILLOW_WEB_PAGE_FILES "")
foreach(page index.html bench.html quillow-page.js)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${page}
                     COMMAND ${CMAKE_COMMAND} -E copy ${QUILLOW_WEB_PAGE}/${page} ${CMAKE_BINARY_DIR}/${page}
                     DEPENDS ${QUILLOW_WEB_PAGE}/${page})
  list(APPEND QUILLOW_WEB_PAGE_FILES ${CMAKE_BINARY_DIR}/${page})
endforeach()
add_custom_target(quillow_web_page ALL DEPENDS ${QUILLOW_WEB_PAGE_FILES})
