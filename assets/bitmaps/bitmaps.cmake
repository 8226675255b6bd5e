# Density pictures: every assets/bitmaps/svg/NAME.svg is drawn at its own size
# for 160 dpi and rendered at 1.5 and 2 times that for 240 and 320 dpi, packed
# as :/assets/bitmaps/<dpi>/NAME.png.
file(GLOB WENDREL_BITMAP_SVGS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bitmaps/svg/*.svg)

set(WENDREL_BITMAP_PNGS)
set(WENDREL_BITMAP_ROOT ${CMAKE_CURRENT_BINARY_DIR}/bitmaps)
foreach(svg ${WENDREL_BITMAP_SVGS})
    get_filename_component(name ${svg} NAME_WE)
    foreach(step "160;1" "240;1.5" "320;2")
        list(GET step 0 dpi)
        list(GET step 1 scale)
        set(png ${WENDREL_BITMAP_ROOT}/${dpi}/${name}.png)
        add_custom_command(
            OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${WENDREL_BITMAP_ROOT}/${dpi}
            COMMAND wendrel-rasterize ${svg} ${png} --scale ${scale}
            DEPENDS ${svg} wendrel-rasterize
            COMMENT "Drawing ${dpi} dpi ${name}"
            VERBATIM)
        list(APPEND WENDREL_BITMAP_PNGS ${png})
    endforeach()
endforeach()

if(WENDREL_BITMAP_PNGS)
    qt_add_resources(wendrel_assets "wendrel_bitmaps"
        PREFIX "/assets/bitmaps"
        BASE ${WENDREL_BITMAP_ROOT}
        FILES ${WENDREL_BITMAP_PNGS})
endif()
