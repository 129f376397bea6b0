# The program as a web page (the web preset, cmake/web.cmake): in the build
# folder, kidsum.js and kidsum.wasm, Qt's loader (qtloader.js) and our own
# page (web/), with the help page beside them.
#
# What the program reads from its folder on the desktop (the pictures, Qt's
# catalogue, the own faces) is embedded in its file system in the browser,
# in the same places below one folder, which main() takes as the
# application folder there (Qt finds no executable file in the browser and
# names none). The handlers read img/... from it as they do on the desktop.

# QDialog::exec(), which every message box runs, needs a nested event loop,
# which the browser gives only through asyncify.
option(KIDSUM_WEB_ASYNCIFY "Link with asyncify, which QMessageBox::exec() needs in the browser" ON)

set(kidsum_web_app_folder /kidsum)
target_compile_definitions(kidsum PRIVATE KIDSUM_WEB_APP_FOLDER="${kidsum_web_app_folder}")
if(NOT KIDSUM_OWN_FACES_DIR)
    message(FATAL_ERROR "The page has no faces but the program's own: install python3-fonttools "
        "and fonts-noto-cjk")
endif()
if(NOT KIDSUM_QT_CATALOGUE)
    message(FATAL_ERROR "qtbase_zh_CN.qm not found (Debian: ${kidsum_qt_translations_package})")
endif()
set(kidsum_web_faces "${KIDSUM_OWN_FACES_DIR}/kidsum-sans.otf" "${KIDSUM_OWN_FACES_DIR}/kidsum-serif.otf")
set(kidsum_web_embedded
    "${KIDSUM_ASSET_DIR}/img@${kidsum_web_app_folder}/img"
    "${KIDSUM_QT_CATALOGUE}@${kidsum_web_app_folder}/qtbase_zh_CN.qm")
foreach(face IN LISTS kidsum_web_faces)
    get_filename_component(name "${face}" NAME)
    list(APPEND kidsum_web_embedded "${face}@${kidsum_web_app_folder}/fonts/${name}")
endforeach()
foreach(file IN LISTS kidsum_web_embedded)
    target_link_options(kidsum PRIVATE "SHELL:--embed-file ${file}")
endforeach()
# Linked again when a picture, a face or the catalogue changes.
file(GLOB_RECURSE kidsum_web_pictures CONFIGURE_DEPENDS LIST_DIRECTORIES false "${KIDSUM_ASSET_DIR}/img/*")
set_property(TARGET kidsum APPEND PROPERTY LINK_DEPENDS
    ${kidsum_web_pictures} ${kidsum_web_faces} "${KIDSUM_QT_CATALOGUE}")
add_dependencies(kidsum kidsum_own_faces)

target_link_options(kidsum PRIVATE
    # No eval and no new Function: the page's policy allows neither.
    "SHELL:-s DYNAMIC_EXECUTION=0"
    # Only the browser's start-up code, none for Node.js or workers.
    "SHELL:-s ENVIRONMENT=web")
if(KIDSUM_WEB_ASYNCIFY)
    target_link_options(kidsum PRIVATE "SHELL:-s ASYNCIFY")
endif()

# The page: its title is the window's caption; its policy lets in the style
# sheet that Qt's platform adds, by the hash of that sheet in the library
# linked.
set(KIDSUM_CAPTION "${KIDSUM_TITLE} V${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
get_target_property(kidsum_web_platform Qt6::QWasmIntegrationPlugin LOCATION)
execute_process(COMMAND "${KIDSUM_FACES_PYTHON}" "${PROJECT_SOURCE_DIR}/web/qt_style_hash.py"
        "${kidsum_web_platform}"
    OUTPUT_VARIABLE KIDSUM_QT_STYLE_HASH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${kidsum_web_platform}" "${PROJECT_SOURCE_DIR}/web/qt_style_hash.py")
configure_file(web/index.html "${CMAKE_CURRENT_BINARY_DIR}/index.html" @ONLY)
foreach(file kidsum-page.js kidsum-page.css)
    configure_file("web/${file}" "${CMAKE_CURRENT_BINARY_DIR}/${file}" COPYONLY)
endforeach()
configure_file("${KIDSUM_ASSET_DIR}/icon/kidsum-32.png" "${CMAKE_CURRENT_BINARY_DIR}/kidsum-32.png" COPYONLY)
