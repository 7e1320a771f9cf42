# Desktop integration and the Debian package.
#
# scripts/package builds the package: a Release build configured with CMAKE_INSTALL_PREFIX=/usr,
# so that GNUInstallDirs picks Debian's multiarch library folder, then cpack.

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tintaro")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Brakun")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour gradients for web pages as pictures or JavaScript")
# Debian shows the long description as it stands, so its lines stay within 79 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "Tintaro computes the 256 colours of an even gradient between two HTML
colour codes and saves it as a JPEG picture of up to 9999 x 9999 pixels,
horizontal or vertical, or as a JavaScript file that declares an array of
colour codes and, on request, a function that steps a page property such as
the background colour through them on a timer.

The window is in German; every job can also be given on the command line,
where Tintaro writes the file and ends without opening a window.")
set(CPACK_STRIP_FILES ON)

set(TINTARO_PACKAGE_MAINTAINER "Brakun" CACHE STRING
  "The Maintainer field of the Debian package: name <address>")
set(CPACK_PACKAGE_CONTACT "${TINTARO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TINTARO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "graphics")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# tintaro_<version>_<architecture>.deb; the architecture is what dpkg --print-architecture says,
# which is CPack's default.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# dpkg-shlibdeps finds the libraries of every ELF file in the package, the window module in
# <libdir>/tintaro included, so the Qt libraries come from the module.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no ELF file names: the window is laid out for these two fonts and draws its texts in them,
# so they are needed; the toolkit's German texts only translate its dialogs, which work in
# English without them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-extra, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")

include(CPack)
