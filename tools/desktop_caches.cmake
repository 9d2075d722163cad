# Run at the end of the install: the desktop's caches of the prefix learn of
# the desktop entry's media types and of the icons, which is what file
# managers and `gio mime` read to offer the program for its files.
# ORV_DATADIR: the data folder, relative to the prefix.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  message(STATUS "Installed into DESTDIR: the desktop database and the icon cache are left to the package's own install")
  return()
endif()
set(data "${CMAKE_INSTALL_PREFIX}/${ORV_DATADIR}")

# Runs `tool` on `folder`, or says what is left undone without it.
function(orv_update_cache tool package what folder)
  find_program(ORV_${tool}_PROGRAM ${tool})
  if(NOT ORV_${tool}_PROGRAM)
    message(STATUS "${tool} not found (Debian package ${package}): ${what} of ${folder} not updated; run it there once installed")
    return()
  endif()
  execute_process(COMMAND ${ORV_${tool}_PROGRAM} ${ARGN} ${folder} RESULT_VARIABLE result ERROR_VARIABLE error)
  if(result EQUAL 0)
    message(STATUS "Updated ${what}: ${folder}")
  else()
    message(WARNING "${tool} ${folder} failed (${result}): ${error}")
  endif()
endfunction()

orv_update_cache(update-desktop-database desktop-file-utils "the desktop database" "${data}/applications" -q)
orv_update_cache(gtk-update-icon-cache gtk-update-icon-cache "the icon cache" "${data}/icons/hicolor" -q -f -t)
