# The browser build's settings, used when configured with emcmake. The
# libraries come from scripts/web-deps.sh (its folders in CMAKE_FIND_ROOT_PATH).

# A few places catch a parse error; emscripten leaves exceptions off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The static-only build of SDL2 names its target -static.
foreach(lib SDL2::SDL2)
  if(NOT TARGET ${lib} AND TARGET ${lib}-static)
    add_library(${lib} INTERFACE IMPORTED)
    set_target_properties(${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}-static)
  endif()
endforeach()

# bl_web_page(TARGET): the game as a page, TARGET.html beside its .js, .wasm
# and .data (the staged game files, preloaded into the page's files where an
# install would put them beside bin/).
function(bl_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/platform/web)
  set(assets ${PROJECT_BINARY_DIR}/share/bottle-lanes/assets)
  set_target_properties(${target} PROPERTIES SUFFIX ".html"
                        LINK_DEPENDS "${web}/shell.html;${web}/service-worker.js.in;${web}/manifest.webmanifest;${web}/storage.js;${web}/progress_files.js;${web}/sdl_needs.js;${assets}/manifest.txt")
  target_link_options(${target} PRIVATE
    --shell-file ${web}/shell.html
    # SHELL: keeps the second --pre-js (CMake drops repeated options).
    "SHELL:--pre-js ${web}/storage.js"
    "SHELL:--pre-js ${web}/progress_files.js"
    --preload-file ${assets}@/share/bottle-lanes/assets
    -lidbfs.js
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    --js-library ${web}/sdl_needs.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=bottle_lanes_sdl_needs
    # Debian's emscripten calls its HTML minifier wrongly; the page is small.
    -sMINIFY_HTML=0)
  # Beside the page: what makes it an installable app that starts offline
  # (the icons are drawn by scripts/web.sh with the desktop's iconmaker).
  configure_file(${web}/service-worker.js.in ${PROJECT_BINARY_DIR}/app/service-worker.js @ONLY)
  configure_file(${web}/manifest.webmanifest ${PROJECT_BINARY_DIR}/app/manifest.webmanifest COPYONLY)
endfunction()
