# Installing, and the Debian package that `make deb` builds from an existing build (CPack).
# The program finds its files from where it lies (src/platform/app_locations.h): itself
# in bin/, its sound and download modules in lib/vantrel/, its tools in lib/vantrel/tools/
# (tools/CMakeLists.txt), its sound in share/vantrel/sounds/; the desktop finds the entry,
# icons and metadata by the id.
set(VANTREL_ID io.github.vantrel.Vantrel)

install(TARGETS vantrel RUNTIME DESTINATION bin)
install(TARGETS vantrel_sound vantrel_downloader LIBRARY DESTINATION lib/vantrel)
install(FILES resources/sounds/tishi.mp3 DESTINATION share/vantrel/sounds)
install(FILES resources/${VANTREL_ID}.desktop DESTINATION share/applications)
install(FILES resources/${VANTREL_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES resources/icons/${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
            RENAME ${VANTREL_ID}.png)
endforeach()
install(FILES resources/icons/${VANTREL_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)

# The manual page and the changelog go compressed, without a time stamp.
set(compressed)
foreach(file vantrel.1 debian/changelog)
    get_filename_component(name ${file} NAME)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/resources/${file} > ${output}
        DEPENDS resources/${file})
    list(APPEND compressed ${output})
endforeach()
add_custom_target(vantrel_compressed_docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vantrel.1.gz DESTINATION share/man/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz resources/debian/copyright DESTINATION share/doc/vantrel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Vantrel team <team@vantrel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "always-on-top launcher and utility box")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vantrel (凡特睿) is one narrow window with a Chinese interface that stays above
the others. It opens programs, files and web pages from its slots with one
click, searches the web, looks up addresses and words, offers a timed
shutdown, an alarm and small tools, and shows the machine's configuration.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.vantrel.example/)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Depends: see deb_depends.cmake.in. Recommends: what the program uses when it is there.
configure_file(cmake/deb_depends.cmake.in deb_depends.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/deb_depends.cmake)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-wqy-microhei | fonts-noto-cjk, adwaita-icon-theme | breeze-icon-theme, gstreamer1.0-plugins-good, fcitx5-frontend-qt6 | ibus, qt6-translations-l10n, xdg-utils")
include(CPack)
