# The browser build's libraries. The header-only ones come from the host's packages, each folder linked
# alone (the host's system headers must not mix with emscripten's); SDL, FreeType and threads are not
# there: the page's window and sound (this folder) stand in for SDL's.
find_path(NLOHMANN_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK ${NLOHMANN_JSON_DIR}/nlohmann ${host_headers}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})
set(gl_libraries EXCLUDE "/Window\\.cpp$")
# Natively they stand in the system's include folder, which public headers (storage/Resources.h) rely on.
include_directories(SYSTEM ${host_headers})
set(audio_libraries EXCLUDE "/(AudioOutput|PcmFormat)\\.cpp$")
# Its only coroutine header is the experimental one, which clang 14 calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
