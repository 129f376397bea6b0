# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installing, packaging and the Windows version record.
#
# Linux: the application folder (kidsum, img/, help.htm) goes to
# <prefix>/lib/kidsum, because the program reads its pictures and help page
# from the folder of its executable; <prefix>/bin/kidsum is a relative link to
# it (Qt resolves the link through /proc/self/exe, so the program still finds
# its folder). Desktop entry, icons, AppStream metadata, manual page, the
# copyright file and the changelog go where the desktop and dpkg look for
# them. The Debian package is debian/: debhelper runs these same rules.
# Windows: the program's folder and its zip and installer, in
# windows_package.cmake.

include(GNUInstallDirs)

set(KIDSUM_INSTALL_APPDIR "lib/kidsum" CACHE STRING
    "Application folder under the prefix (the executable, img/ and help.htm)")

set(kidsum_packaging_src "${CMAKE_CURRENT_SOURCE_DIR}/packaging")
set(kidsum_packaging_out "${CMAKE_CURRENT_BINARY_DIR}/packaging")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The version record writes a version 1.2.3 as 1,2,0,3 and as the text 1.02.0003.
function(kidsum_zero_pad out value width)
    string(LENGTH "${value}" length)
    while(length LESS width)
        string(PREPEND value "0")
        math(EXPR length "${length} + 1")
    endwhile()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
kidsum_zero_pad(kidsum_rc_minor "${PROJECT_VERSION_MINOR}" 2)
kidsum_zero_pad(kidsum_rc_patch "${PROJECT_VERSION_PATCH}" 4)
set(KIDSUM_RC_VERSION_NUMBERS
    "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,${PROJECT_VERSION_PATCH}")
set(KIDSUM_RC_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${kidsum_rc_minor}.${kidsum_rc_patch}")

# Configured on every platform so that a test can compile it here; the
# icon is copied beside it because the script names it without a folder.
configure_file("${kidsum_packaging_src}/windows/kidsum.rc.in"
    "${kidsum_packaging_out}/windows/kidsum.rc" @ONLY)
configure_file("${KIDSUM_ASSET_DIR}/icon/kidsum.ico"
    "${kidsum_packaging_out}/windows/kidsum.ico" COPYONLY)

# What the Windows zip and installer say of themselves (CPack);
# windows_package.cmake sets the generators and the rest.
set(CPACK_PACKAGE_NAME kidsum)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Lele")
set(CPACK_PACKAGE_HOMEPAGE_URL "${KIDSUM_MAIN_BASE}/")

# The desktop entry, AppStream data, manual page and changelog name the
# title, the version and the website as this build has them.
set(KIDSUM_DESKTOP_FILE "${kidsum_packaging_out}/linux/kidsum.desktop")
set(KIDSUM_METAINFO_FILE "${kidsum_packaging_out}/linux/example.lele.kidsum.metainfo.xml")
foreach(file linux/kidsum.desktop linux/example.lele.kidsum.metainfo.xml linux/kidsum.1
             debian/changelog)
    configure_file("${kidsum_packaging_src}/${file}.in" "${kidsum_packaging_out}/${file}" @ONLY)
endforeach()
# The copyright file is Debian's own, written once in debian/; the Windows
# notices take the program's terms and its source tarball's name from it.
configure_file("${PROJECT_SOURCE_DIR}/debian/copyright" "${kidsum_packaging_out}/debian/copyright"
    COPYONLY)
if(WIN32)
    include("${CMAKE_CURRENT_LIST_DIR}/windows_package.cmake")
    return()
endif()

# Qt's project setup gives installed programs a $ORIGIN search path; ours
# links only the system's Qt, so it needs none.
set_target_properties(kidsum PROPERTIES INSTALL_RPATH "")
install(TARGETS kidsum RUNTIME DESTINATION "${KIDSUM_INSTALL_APPDIR}")
install(DIRECTORY "${KIDSUM_ASSET_DIR}/img" DESTINATION "${KIDSUM_INSTALL_APPDIR}")
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/menus/help.htm" DESTINATION "${KIDSUM_INSTALL_APPDIR}")
if(KIDSUM_OWN_FACES_DIR)
    install(DIRECTORY "${KIDSUM_OWN_FACES_DIR}" DESTINATION "${KIDSUM_INSTALL_APPDIR}")
endif()
# debian/rules names the Debian package's version here; the install then
# lays out that package.
set(KIDSUM_DEB_VERSION "" CACHE STRING
    "The Debian package's version, given by debian/rules; empty for any other install")
# A prefix install carries Qt's Chinese catalogue beside the program, so it
# speaks Chinese on any distribution. The Debian package leaves it out and
# depends on qt6-translations-l10n instead (debian/control): Debian keeps the
# catalogue in step with its Qt there, and the program finds it in Qt's folder.
if(KIDSUM_QT_CATALOGUE AND NOT KIDSUM_DEB_VERSION)
    install(FILES "${KIDSUM_QT_CATALOGUE}" DESTINATION "${KIDSUM_INSTALL_APPDIR}")
endif()

# A relative link keeps the tree movable: a DESTDIR or a package stage works.
file(RELATIVE_PATH kidsum_link_target "/${CMAKE_INSTALL_BINDIR}" "/${KIDSUM_INSTALL_APPDIR}/kidsum")
file(MAKE_DIRECTORY "${kidsum_packaging_out}/bin")
file(CREATE_LINK "${kidsum_link_target}" "${kidsum_packaging_out}/bin/kidsum" SYMBOLIC)
install(FILES "${kidsum_packaging_out}/bin/kidsum" DESTINATION "${CMAKE_INSTALL_BINDIR}")

install(FILES "${KIDSUM_DESKTOP_FILE}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")
install(FILES "${KIDSUM_METAINFO_FILE}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")
set(KIDSUM_ICON_SIZES 16 32 48 64 128 256)
foreach(size IN LISTS KIDSUM_ICON_SIZES)
    install(FILES "${KIDSUM_ASSET_DIR}/icon/kidsum-${size}.png"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps"
        RENAME kidsum.png)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/debian/copyright"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/kidsum")

# Debian wants the manual page and the changelog compressed, without a
# timestamp in the gzip header (-n) so that the package is reproducible.
find_program(KIDSUM_GZIP gzip)
if(KIDSUM_GZIP)
    set(kidsum_compressed)
    foreach(file linux/kidsum.1 debian/changelog)
        get_filename_component(name "${file}" NAME)
        add_custom_command(OUTPUT "${kidsum_packaging_out}/${name}.gz"
            COMMAND "${KIDSUM_GZIP}" -9nc "${kidsum_packaging_out}/${file}"
                    > "${kidsum_packaging_out}/${name}.gz"
            DEPENDS "${kidsum_packaging_out}/${file}"
            VERBATIM)
        list(APPEND kidsum_compressed "${kidsum_packaging_out}/${name}.gz")
    endforeach()
    add_custom_target(kidsum_packaging_docs ALL DEPENDS ${kidsum_compressed})
    install(FILES "${kidsum_packaging_out}/kidsum.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
    install(FILES "${kidsum_packaging_out}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/kidsum")
else()
    message(WARNING "gzip not found: the manual page and changelog are not installed")
endif()

# The Debian package's build record (tools/buildinfo.py): the commit, the
# build's one time (dpkg-buildpackage's, debian/changelog's) and every
# package the build had, installed beside the copyright file. Named apart from the .buildinfo that dpkg-buildpackage writes beside
# the package, where scripts/deb.sh lays this one too.
if(KIDSUM_DEB_VERSION)
    execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE kidsum_deb_arch
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(kidsum_deb_record "${CMAKE_CURRENT_BINARY_DIR}/kidsum-${KIDSUM_DEB_VERSION}-${kidsum_deb_arch}.buildinfo")
    kidsum_build_record("${kidsum_deb_record}" "kidsum_${KIDSUM_DEB_VERSION}_${kidsum_deb_arch}.deb"
        PACKAGES deb_packages)
    install(FILES "${kidsum_deb_record}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/kidsum")
endif()
