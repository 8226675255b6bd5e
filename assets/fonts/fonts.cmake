# Fonts: every assets/fonts/NAME.woff is unpacked at build time to plain
# TrueType, packed as :/assets/fonts/NAME.ttf (Qt would inflate the WOFF at
# every start). Stored uncompressed, so reading them inflates nothing.
file(GLOB WENDREL_WOFF_FONTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fonts/*.woff)

set(WENDREL_FONT_ROOT ${CMAKE_CURRENT_BINARY_DIR}/fonts)
set(WENDREL_FONT_TTFS)
foreach(woff ${WENDREL_WOFF_FONTS})
    get_filename_component(name ${woff} NAME_WE)
    set(ttf ${WENDREL_FONT_ROOT}/${name}.ttf)
    add_custom_command(
        OUTPUT ${ttf}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${WENDREL_FONT_ROOT}
        COMMAND wendrel-sfnt ${woff} ${ttf}
        DEPENDS ${woff} wendrel-sfnt
        COMMENT "Unpacking font ${name}"
        VERBATIM)
    list(APPEND WENDREL_FONT_TTFS ${ttf})
endforeach()

if(WENDREL_FONT_TTFS)
    qt_add_resources(wendrel_assets "wendrel_fonts"
        PREFIX "/assets/fonts"
        BASE ${WENDREL_FONT_ROOT}
        OPTIONS --no-compress
        FILES ${WENDREL_FONT_TTFS})
endif()
