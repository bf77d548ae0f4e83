# Run by CPack on the staged Debian package, before it is packed (CPACK_PRE_BUILD_SCRIPTS).
#
# Debian keeps the programs of section games in /usr/games, which is on every ordinary user's
# PATH but not on root's. The package therefore carries the program there, as policy asks,
# and a link /usr/bin/Tablewit to it, so that `Tablewit` starts it whatever the PATH. The
# program finds its help from its own real folder, /usr/games, through ../share/tablewit.
set(staged "")
foreach(candidate IN ITEMS "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" "${CPACK_TEMPORARY_DIRECTORY}")
  if(candidate AND EXISTS "${candidate}/usr/bin/Tablewit")
    set(staged "${candidate}")
    break()
  endif()
endforeach()
if(NOT staged)
  message(FATAL_ERROR "DebianGames.cmake: no usr/bin/Tablewit in the staged package "
                      "(${CPACK_TEMPORARY_INSTALL_DIRECTORY}, ${CPACK_TEMPORARY_DIRECTORY})")
endif()
file(MAKE_DIRECTORY "${staged}/usr/games")
file(RENAME "${staged}/usr/bin/Tablewit" "${staged}/usr/games/Tablewit")
file(CREATE_LINK ../games/Tablewit "${staged}/usr/bin/Tablewit" SYMBOLIC)
