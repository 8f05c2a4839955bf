# Hardens every target the way Debian hardens its packages: position-independent
# executables, full RELRO with immediate binding, the strong stack protector and
# fortified libc calls.

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
add_link_options(LINKER:-z,relro LINKER:-z,now)

# Fortified libc calls need optimisation; glibc warns without it. The sanitizer
# build goes without them, as they would take calls away from AddressSanitizer's
# own, stricter checks. VANTOR_FORTIFIED is true for the configurations that have them.
if(VANTOR_SANITIZE)
  set(VANTOR_FORTIFIED 0)
else()
  set(VANTOR_FORTIFIED "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
endif()
# Undefined first, so that a compiler with its own default level does not warn of a redefinition.
add_compile_options("$<${VANTOR_FORTIFIED}:-U_FORTIFY_SOURCE>"
                    "$<${VANTOR_FORTIFIED}:-D_FORTIFY_SOURCE=2>")
