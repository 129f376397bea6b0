# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The program as a web page (the web preset, cmake/web.cmake): in the build
# folder, kidsum.js and kidsum.wasm, Qt's loader (qtloader.js) and our own
# page (web/), with the help page beside them.
#
# What the program reads from its folder on the desktop (the pictures, Qt's
# catalogue, the own faces) is compiled into it as Qt resources in the
# browser, in the same places below one folder, :/kidsum, which main() takes
# as the application folder there (Qt finds no executable file in the browser
# and names none). The handlers read img/... from it as they do on the
# desktop. Resources, unlike files embedded in emscripten's file system, are
# read where they lie: nothing is copied at start-up.

# QDialog::exec(), which every message box runs, needs a nested event loop,
# which the browser gives only through asyncify.
option(KIDSUM_WEB_ASYNCIFY "Link with asyncify, which QMessageBox::exec() needs in the browser" ON)

set(kidsum_web_app_folder /kidsum)
target_compile_definitions(kidsum_app PRIVATE KIDSUM_WEB_APP_FOLDER=":${kidsum_web_app_folder}")
if(NOT KIDSUM_OWN_FACES_DIR)
    message(FATAL_ERROR "The page has no faces but the program's own: install python3-fonttools "
        "and fonts-noto-cjk")
endif()
if(NOT KIDSUM_QT_CATALOGUE)
    message(FATAL_ERROR "qtbase_zh_CN.qm not found (Debian: ${kidsum_qt_translations_package})")
endif()
set(kidsum_web_embedded_faces "")
foreach(kind sans serif)
    list(APPEND kidsum_web_embedded_faces "${KIDSUM_OWN_FACES_DIR}/kidsum-${kind}.otf@fonts/kidsum-${kind}.otf")
endforeach()
set(kidsum_web_embedded
    "${KIDSUM_ASSET_DIR}/img@img"
    "${KIDSUM_QT_CATALOGUE}@qtbase_zh_CN.qm"
    ${kidsum_web_embedded_faces})

# Links the browser's program TARGET (the page's, or a benchmark's built the
# same way) with the files FILE@PATH given after it compiled in, each at PATH
# in the application folder (a FILE may be a folder, PATH then its place).
#   kidsum_web_link(TARGET FILE@PATH...)
function(kidsum_web_link target)
    set(entries "")
    foreach(item IN LISTS ARGN)
        string(REGEX MATCH "^(.*)@([^@]*)$" matched "${item}")
        set(source "${CMAKE_MATCH_1}")
        set(path "${CMAKE_MATCH_2}")
        if(IS_DIRECTORY "${source}")
            file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE "${source}" "${source}/*")
            list(SORT files)
            foreach(file IN LISTS files)
                string(APPEND entries "<file alias=\"${path}/${file}\">${source}/${file}</file>\n")
            endforeach()
        else()
            string(APPEND entries "<file alias=\"${path}\">${source}</file>\n")
        endif()
    endforeach()
    # Stored as they are: the pictures and faces gain nothing from rcc's
    # compression that the server's does not give, and unpacking is time.
    file(CONFIGURE OUTPUT "generated/${target}_folder.qrc" CONTENT
        "<RCC><qresource prefix=\"${kidsum_web_app_folder}\">\n${entries}</qresource></RCC>\n")
    qt_add_resources(sources "${CMAKE_CURRENT_BINARY_DIR}/generated/${target}_folder.qrc"
        OPTIONS ${KIDSUM_RCC_OPTIONS} --no-compress)
    target_sources(${target} PRIVATE ${sources})
    add_dependencies(${target} kidsum_own_faces)
    target_link_options(${target} PRIVATE
        # No eval and no new Function: the page's policy allows neither.
        "SHELL:-s DYNAMIC_EXECUTION=0"
        # Only the browser's start-up code, none for Node.js or workers.
        "SHELL:-s ENVIRONMENT=web")
    if(KIDSUM_WEB_ASYNCIFY)
        target_link_options(${target} PRIVATE "SHELL:-s ASYNCIFY")
    endif()
    # The page hands the program Qt's scale factor through the loader's
    # environment, which needs the runtime's ENV.
    set_property(TARGET ${target} PROPERTY QT_WASM_EXTRA_EXPORTED_METHODS ENV)
    # Its pictures are JPEG, read through Qt's plug-in (PNG and BMP are
    # Qt's own); the GIF and ICO plug-ins would be download for nothing.
    qt_import_plugins(${target} INCLUDE_BY_TYPE imageformats Qt6::QJpegPlugin)
endfunction()

kidsum_web_link(kidsum ${kidsum_web_embedded})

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

# The zip a school puts on its server: one folder, kidsum-<version>-web/, of
# exactly the files the page loads, the help page, NOTICES.txt and the
# licences with the build record (under licenses/); the record also beside
# the zip. Made anew when any of them changes, the same bytes from the same
# files (tools/web_package.py).
find_program(KIDSUM_PYTHON python3 REQUIRED)
set(kidsum_web_name "kidsum-${PROJECT_VERSION}-web")
set(kidsum_web_out "${CMAKE_CURRENT_BINARY_DIR}/package")
# The program's own terms, as the Debian package states them.
configure_file("${PROJECT_SOURCE_DIR}/debian/copyright"
    "${kidsum_web_out}/debian-copyright" COPYONLY)
set(kidsum_web_notices_script "${PROJECT_SOURCE_DIR}/tools/web_package.py")
set(kidsum_web_notices_inputs "${kidsum_web_out}/debian-copyright" "${KIDSUM_QT_STAMP}"
    "${KIDSUM_ASSET_DIR}/README.md")
set(kidsum_web_qt_build_files "${PROJECT_SOURCE_DIR}/scripts/web/build-qt.sh"
    "${PROJECT_SOURCE_DIR}/scripts/web/qt-cache.sh" "${PROJECT_SOURCE_DIR}/scripts/debian-root.sh")
execute_process(COMMAND "${KIDSUM_PYTHON}" "${kidsum_web_notices_script}" notices
        "${kidsum_web_out}/notices" ${kidsum_web_notices_inputs} ${kidsum_web_qt_build_files}
    COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${kidsum_web_notices_script}" ${kidsum_web_notices_inputs} ${kidsum_web_qt_build_files})
set(kidsum_web_record "${CMAKE_CURRENT_BINARY_DIR}/${kidsum_web_name}.buildinfo")
kidsum_build_record("${kidsum_web_record}" "${kidsum_web_name}.zip"
    PACKAGES build_packages web_packages QT_STAMP "${KIDSUM_QT_STAMP}")

# The page's source beside it, so that a school that serves the page serves
# its source from the same place: the commit's tarball, made when the build
# is configured (a new commit configures it again), or, in a tree without
# git, the tarball it came from.
set(KIDSUM_SOURCE_TARBALL "" CACHE FILEPATH
    "kidsum-<version>.tar.xz to put in the page's zip (default: made from the commit with git)")
set(kidsum_web_tarball "${KIDSUM_SOURCE_TARBALL}")
if(NOT kidsum_web_tarball)
    execute_process(COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/source-tarball.sh"
            "${CMAKE_CURRENT_BINARY_DIR}/source"
        OUTPUT_VARIABLE kidsum_web_tarball OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "The page's zip carries its source, and this tree has no commit to make "
            "it from: give -DKIDSUM_SOURCE_TARBALL=<the kidsum-${PROJECT_VERSION}.tar.xz it came from>")
    endif()
endif()
get_filename_component(kidsum_web_tarball_name "${kidsum_web_tarball}" NAME)
if(NOT kidsum_web_tarball_name STREQUAL "kidsum-${PROJECT_VERSION}.tar.xz")
    message(FATAL_ERROR "${kidsum_web_tarball} is not kidsum-${PROJECT_VERSION}.tar.xz")
endif()

set(kidsum_web_members
    "${CMAKE_CURRENT_BINARY_DIR}/index.html=index.html"
    "${CMAKE_CURRENT_BINARY_DIR}/kidsum-page.css=kidsum-page.css"
    "${CMAKE_CURRENT_BINARY_DIR}/kidsum-page.js=kidsum-page.js"
    "${CMAKE_CURRENT_BINARY_DIR}/kidsum-32.png=kidsum-32.png"
    "${CMAKE_CURRENT_BINARY_DIR}/qtloader.js=qtloader.js"
    "${CMAKE_CURRENT_BINARY_DIR}/kidsum.js=kidsum.js"
    "${CMAKE_CURRENT_BINARY_DIR}/kidsum.wasm=kidsum.wasm"
    "${PROJECT_SOURCE_DIR}/menus/help.htm=help.htm"
    "${kidsum_web_out}/notices/NOTICES.txt=NOTICES.txt"
    "${kidsum_web_tarball}=${kidsum_web_tarball_name}"
    "${kidsum_web_record}=licenses/${kidsum_web_name}.buildinfo")
file(GLOB_RECURSE kidsum_web_licences RELATIVE "${kidsum_web_out}/notices/licenses"
    "${kidsum_web_out}/notices/licenses/*")
foreach(file IN LISTS kidsum_web_licences)
    list(APPEND kidsum_web_members "${kidsum_web_out}/notices/licenses/${file}=licenses/${file}")
endforeach()
# (kidsum.js and kidsum.wasm come from the link, which the zip depends on
# through the target; the build knows no rule that names kidsum.wasm.)
set(kidsum_web_member_files "")
foreach(member IN LISTS kidsum_web_members)
    string(REGEX REPLACE "=[^=]*$" "" file "${member}")
    if(NOT file MATCHES "/kidsum\\.(js|wasm)$")
        list(APPEND kidsum_web_member_files "${file}")
    endif()
endforeach()
add_custom_command(OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${kidsum_web_name}.zip"
    COMMAND "${KIDSUM_PYTHON}" "${kidsum_web_notices_script}" zip
        "${CMAKE_CURRENT_BINARY_DIR}/${kidsum_web_name}.zip" "${KIDSUM_SOURCE_DATE_EPOCH}"
        "${kidsum_web_name}" ${kidsum_web_members}
    DEPENDS kidsum ${kidsum_web_member_files} "${kidsum_web_notices_script}"
    COMMENT "Packing ${kidsum_web_name}.zip"
    VERBATIM)
add_custom_target(kidsum_web_zip ALL DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/${kidsum_web_name}.zip")
add_dependencies(kidsum_web_zip kidsum_build_record)
