# The game for a page: wriggle.js, wriggle.wasm and wriggle.data, the content a native build made
# (WRIGGLE_WEB_CONTENT) packed at /content, where the game looks beside its program. bin/web puts them
# beside the page's own files in build/web.
set(WRIGGLE_WEB_CONTENT "" CACHE PATH "The content folder of a native build, packed into wriggle.data")
if(NOT IS_DIRECTORY "${WRIGGLE_WEB_CONTENT}/Levels")
    message(FATAL_ERROR "WRIGGLE_WEB_CONTENT must name a native build's content folder (bin/web sets it)")
endif()
add_executable(wriggle ${CMAKE_SOURCE_DIR}/Scripts/Main.cpp)
target_link_libraries(wriggle PRIVATE game)
wriggle_layers(wriggle game)
target_link_options(wriggle PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS -lopenal
    "SHELL:--preload-file ${WRIGGLE_WEB_CONTENT}@/content")
