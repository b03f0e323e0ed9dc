# `cpack` in the build directory makes srednee_<version>_<arch>.deb from the
# install rules in dist/CMakeLists.txt.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME srednee)
set(CPACK_PACKAGE_VENDOR "The Srednee developers")
set(CPACK_PACKAGE_CONTACT "The Srednee developers <${SREDNEE_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${SREDNEE_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school drill on the arithmetic mean")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The package's directories must not depend on the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps; the font does not show up there:
# the windows ask for Arial, and Liberation Sans stands in for it with the
# same metrics, so the texts fit their boxes.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# The drill runs on X11, through XWayland on a Wayland desktop; Qt's X11
# platform comes with libqt6gui6. Qt's Wayland platform serves only where no
# X display can be opened.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Srednee is a desktop drill for one school lesson on the arithmetic mean.
A pupil reads the definition on the title screen, then works through ten
fixed word problems, typing each answer and checking it. A small dialog
says whether the answer was right, and counters show the attempt, the
percentage done and the errors. After ten right answers the drill can be
started over.

The program is in Russian. It appears in the desktop menu under
Education.]=])

include(CPack)
