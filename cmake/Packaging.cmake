# The Debian package "vemra" (cpack -G DEB; scripts/package.sh runs it): what
# the install rules of the programs put under the prefix, with the package's
# documents and control data. The run-time dependencies are computed from the
# installed programs by dpkg-shlibdeps, never listed by hand.

set(VEMRA_PACKAGE_DOC_DIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/vemra")
set(debian_dir "${PROJECT_SOURCE_DIR}/packaging/debian")

# Debian's place for the package's history: changelog.Debian.gz, compressed
# without name or time stamp so that the package builds reproducibly.
set(changelog "${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz")
add_custom_command(
    OUTPUT "${changelog}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/packaging"
    COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" "${debian_dir}/changelog" "${changelog}"
    DEPENDS "${debian_dir}/changelog"
    COMMENT "Compressing the package's changelog"
    VERBATIM)
add_custom_target(vemra_package_changelog ALL DEPENDS "${changelog}")
install(FILES "${debian_dir}/copyright" "${changelog}" DESTINATION "${VEMRA_PACKAGE_DOC_DIR}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vemra)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # vemra_5.2-1_amd64.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "Vemra maintainers <maintainers@users.noreply.c-seed-0ff28d33.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own Russian texts (the buttons of the boxes, the edits' menus). The
# window works without them, in English there, and vemra-cli never needs them,
# so a server install with --no-install-recommends stays without 13 MB of
# translations; apt installs a recommendation by default.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "theodolite traverse computation for land surveyors
Computes the plane coordinates of the new points of one theodolite traverse
run between two pairs of control points, by the approximate adjustment: the
angular misclosure is shared equally among the angles, the linear misclosure
in proportion to the leg lengths, and both are checked against tolerances.
It normalises the catalog of control points (Obcat.txt) and the measurement
sheet (Thdat.txt), writes the listing (Thlst.txt), the coordinate file
(Vemra.txt), a printable report and a copy for a word processor.
.
Vemra_r is the window (Russian interface); vemra-cli runs the same commands
without a display, for scripts and batch work.
.
Вычисление координат новых точек теодолитного хода, проложенного между
двумя парами исходных пунктов, упрощённым уравниванием: угловая невязка
распределяется поровну на все углы, линейная — пропорционально длинам
линий; невязки сравниваются с допусками. Программа упорядочивает каталог
исходных пунктов (Obcat.txt) и ведомость измерений (Thdat.txt), пишет
ведомость вычислений (Thlst.txt), координаты (Vemra.txt), отчёт для печати
и копию для текстового процессора. Vemra_r — окно программы, vemra-cli —
те же команды без окна.")

include(CPack)
