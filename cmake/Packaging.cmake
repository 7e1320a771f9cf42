# Desktop integration and the Debian package.
#
# scripts/package builds the package: a Release build configured with CMAKE_INSTALL_PREFIX=/usr,
# so that GNUInstallDirs picks Debian's multiarch library folder, then cpack.

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tintaro")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Brakun")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "colour gradients for web pages as pictures, stylesheets or JavaScript")
# Debian shows the long description as it stands, so its lines stay within 79 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "Tintaro computes the 256 colours of an even gradient between two HTML
colour codes and saves it as a picture of up to 9999 x 9999 pixels,
horizontal or vertical (JPEG, Windows bitmap or lossless PNG), as a CSS
stylesheet, or as a JavaScript file that declares an array of colour codes
and, on request, a function that steps a page property such as the
background colour through them on a timer. Colours can be mixed in sRGB,
OKLab or OKLCH, with further colour stops between the two.

The window is in German; every job can also be given on the command line,
where Tintaro writes the file and ends without opening a window.")
set(CPACK_STRIP_FILES ON)

# The same name and address sign the entries of data/debian/changelog.
set(CPACK_PACKAGE_CONTACT "Brakun <tintaro@brakun.de>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "graphics")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The package is made from the upstream sources by their own build, so it carries a Debian
# revision: the version is <project version>-<revision>, as the newest entry of
# data/debian/changelog names it.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# tintaro_<version>-<revision>_<architecture>.deb; the architecture is what dpkg --print-architecture says,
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

# Debian's documentation folder: the licence in the machine-readable copyright format, and the
# package's changelog, compressed without name and time so that equal files give equal packages.
set(tintaro_changelog ${PROJECT_BINARY_DIR}/doc/changelog.Debian.gz)
add_custom_command(OUTPUT ${tintaro_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/data/debian/changelog > ${tintaro_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/debian/changelog
  VERBATIM)
add_custom_target(tintaro_changelog ALL DEPENDS ${tintaro_changelog})
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright ${tintaro_changelog}
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
