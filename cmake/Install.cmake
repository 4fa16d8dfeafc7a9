# What an installed program brings beside itself (the program, its help files
# and the simulated device have their rules in their own folders), and the
# Debian package made of it all. Tests, benchmarks, fuzz targets and the
# gallery install nothing.
include(GNUInstallDirs)

# The device's rule, so the logged-in user opens it without root.
install(FILES ${PROJECT_SOURCE_DIR}/res/linux/70-veltro.rules DESTINATION lib/udev/rules.d)

if(VELTRO_GUI)
    install(FILES ${PROJECT_SOURCE_DIR}/res/linux/veltro.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    # The desktop's icons: the window icon's recipe drawn at each size.
    set(icons)
    foreach(size 32 256)
        set(folder ${PROJECT_BINARY_DIR}/icons/${size}x${size})
        add_custom_command(OUTPUT ${folder}/veltro.png
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                    $<TARGET_FILE:artsheet> --icon ${size} ${folder}/veltro.png
            DEPENDS artsheet
            COMMENT "Drawing the ${size} x ${size} icon")
        list(APPEND icons ${folder}/veltro.png)
        install(FILES ${folder}/veltro.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(veltro_icons ALL DEPENDS ${icons})
endif()

# The Debian package: cd build && cpack -G DEB.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltro)
set(CPACK_PACKAGE_VENDOR veltro)
set(CPACK_PACKAGE_CONTACT "veltro maintainers <maintainers@veltro.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "tunes a twelve-output car-audio signal processor over USB or Wi-Fi")
set(CPACK_PACKAGE_DESCRIPTION "Edits the processor's outputs, inputs and mix, keeps the device in step,
moves presets between the device and files, and updates its firmware.
Includes veltro-simdevice, a simulated device on the loopback address.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Libraries from dpkg-shlibdeps; then what the program runs but does not
# link: Qt's display plugins, the system ping of the network watch, and the
# interface's fonts. The help opens in the desktop's viewer.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, iputils-ping, fonts-liberation2, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# udev reads its rules again after the package comes and goes.
set(maintainer_scripts)
foreach(script postinst postrm)
    configure_file(${PROJECT_SOURCE_DIR}/res/linux/reload-udev-rules.sh
        ${PROJECT_BINARY_DIR}/debian/${script} COPYONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                         WORLD_READ WORLD_EXECUTE)
    list(APPEND maintainer_scripts ${PROJECT_BINARY_DIR}/debian/${script})
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${maintainer_scripts})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
