# The Maintainer field of the Debian package. Debian's own tools (dch,
# debuild) name the builder from DEBFULLNAME and DEBEMAIL, and so does this:
# DEBEMAIL may be a bare address or "Name <address>", and DEBFULLNAME, when
# set, names the person either way. Without a name and an address the
# configured default stands, so a package is never signed "root@localhost".
function(orvel_debian_maintainer out_var fullname email default)
  string(STRIP "${fullname}" name)
  string(STRIP "${email}" address)
  if(address MATCHES "^(.*)<([^<>]*)>$")
    string(STRIP "${CMAKE_MATCH_1}" name_in_email)
    string(STRIP "${CMAKE_MATCH_2}" address)
    if(name STREQUAL "")
      set(name "${name_in_email}")
    endif()
  endif()
  if(name STREQUAL "" OR NOT address MATCHES "^[^@ <>]+@[^@ <>]+$")
    set(${out_var} "${default}" PARENT_SCOPE)
  else()
    set(${out_var} "${name} <${address}>" PARENT_SCOPE)
  endif()
endfunction()
