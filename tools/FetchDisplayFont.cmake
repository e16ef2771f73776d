# Puts the display font, Lilita One (SIL Open Font License), and its licence text into the build's
# content, taken from the npm package @expo-google-fonts/lilita-one at a pinned version whose SHA-512
# (the registry's integrity value) is checked. The package is downloaded once into DOWNLOADS and kept
# there. When it cannot be had (offline, registry down, other bytes) the build warns and goes on with
# DejaVu Sans Bold in the same place.
#   cmake -DFONT=<font file> -DLICENCE=<licence file> -DDOWNLOADS=<folder> -DFALLBACK=<ttf>
#         [-DPACKAGE_URL=<url>] -P FetchDisplayFont.cmake
set(version 0.4.1)
if(NOT PACKAGE_URL)
    set(PACKAGE_URL https://registry.npmjs.org/@expo-google-fonts/lilita-one/-/lilita-one-${version}.tgz)
endif()
# npm's integrity sha512-/qkaTVWNivWLsdJvPUZ/XNr/azhKEUCE0OYrBZMj33ErtdHJCfuUh69XKm1FhoOTNVjNtyEvEUB0uerModvbEQ==
set(expected fea91a4d558d8af58bb1d26f3d467f5cdaff6b384a114084d0e62b059323df712bb5d1c909fb9487af572a6d458683933558cdb7212f114074b9eacca1dbdb11)
set(archive ${DOWNLOADS}/lilita-one-${version}.tgz)

function(archive_is_good result)
    set(${result} FALSE PARENT_SCOPE)
    if(EXISTS ${archive})
        file(SHA512 ${archive} actual)
        if(actual STREQUAL expected)
            set(${result} TRUE PARENT_SCOPE)
        endif()
    endif()
endfunction()

archive_is_good(good)
if(NOT good)
    file(REMOVE ${archive})
    file(DOWNLOAD ${PACKAGE_URL} ${archive}.part TIMEOUT 60 INACTIVITY_TIMEOUT 15 STATUS status)
    list(GET status 0 code)
    if(code EQUAL 0)
        file(RENAME ${archive}.part ${archive})
    else()
        list(GET status 1 why)
        file(REMOVE ${archive}.part)
    endif()
    archive_is_good(good)
    if(NOT good AND NOT why)
        set(why "its contents do not match the pinned integrity hash")
        file(REMOVE ${archive})
    endif()
endif()

get_filename_component(fonts ${FONT} DIRECTORY)
file(MAKE_DIRECTORY ${fonts})
if(good)
    set(unpacked ${DOWNLOADS}/lilita-one-${version})
    file(REMOVE_RECURSE ${unpacked})
    file(ARCHIVE_EXTRACT INPUT ${archive} DESTINATION ${unpacked}
         PATTERNS package/400Regular/LilitaOne_400Regular.ttf package/LICENSE_FONT)
    file(COPY_FILE ${unpacked}/package/400Regular/LilitaOne_400Regular.ttf ${FONT})
    file(COPY_FILE ${unpacked}/package/LICENSE_FONT ${LICENCE})
else()
    message(WARNING "The display font Lilita One could not be fetched from ${PACKAGE_URL} (${why}); "
                    "the build uses DejaVu Sans Bold in its place.")
    file(COPY_FILE ${FALLBACK} ${FONT})
    set(dejavu_licence /usr/share/doc/fonts-dejavu-core/copyright)
    if(EXISTS ${dejavu_licence})
        file(COPY_FILE ${dejavu_licence} ${LICENCE})
    else()
        file(WRITE ${LICENCE} "DejaVu Sans Bold: Bitstream Vera derived fonts, free licence; see dejavu-fonts.github.io\n")
    endif()
endif()
