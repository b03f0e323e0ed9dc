#!/usr/bin/env bash
# Builds the two libraries the Windows program links statically, from
# Debian's own source packages at the versions installed on this machine:
# libjpeg-turbo (SIMD through nasm) and Qt's base module (Core, Gui and
# Widgets with the windows platform plugin; the host's Qt serves as the
# host tools; only what the program uses, built for size, two sources
# changed: patch_qt; what the program never links left out of the build:
# trim_qt). Each is kept in the cache folder under a key made of its
# version, the flags below (and patch_qt, trim_qt), the compiler's version
# and the toolchain file, rebuilt when the key changes and reused otherwise.
#   deps.sh        prints CMAKE_FIND_ROOT_PATH for the program's build
# SREDNEE_WINDOWS_CACHE names the cache folder (by default
# ${XDG_CACHE_HOME:-~/.cache}/srednee/windows).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${SREDNEE_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/srednee/windows}
toolchain=$here/toolchain.cmake
mkdir -p "$cache"
# One build at a time per cache: another clone's build waits here, then
# finds the libraries built.
exec 9>"$cache/.lock"
flock 9

jpeg_version=$(dpkg-query -W -f='${source:Version}' libjpeg62-turbo-dev)
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
host_cmake_dir=$(dirname "$(dpkg -L qt6-base-dev | grep -m1 '/cmake/Qt6/Qt6Config.cmake$')")/..

jpeg_flags=(
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF
  -DWITH_SIMD=ON -DREQUIRE_SIMD=ON
)
qt_flags=(
  -DBUILD_SHARED_LIBS=OFF -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir"
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  # Debian's source leaves out the tablet library (not free software).
  -DFEATURE_tabletevent=OFF
  # Only Core, Gui and Widgets, with the windows platform plugin.
  -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_sql=OFF -DFEATURE_testlib=OFF
  -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_freetype=OFF -DFEATURE_zstd=OFF
  # No direct2d platform plugin (a second build of the windows plugin's
  # sources, drawing through Direct2D): the program runs on the windows
  # plugin. Direct2D itself stays (below).
  -DFEATURE_direct2d1_1=OFF
  # The program decodes its JPEGs with libjpeg itself; Qt reads the PNG icon.
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF
  # Small rather than fast: the program does little work, and -Os makes
  # the file a third smaller. SHA-3 in its small form, regular expressions
  # without their JIT compiler.
  -DFEATURE_optimize_size=ON -DFEATURE_sha3_fast=OFF
  -DCMAKE_C_FLAGS=-DPCRE2_DISABLE_JIT
  # Nothing of Qt the program does not use. Core: no child processes,
  # command line parser, shared memory, file watching, XML, MIME database,
  # gestures, calendars other than the Gregorian, date parsing.
  -DFEATURE_process=OFF -DFEATURE_commandlineparser=OFF
  -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF
  -DFEATURE_filesystemwatcher=OFF -DFEATURE_xmlstream=OFF
  -DFEATURE_xmlstreamreader=OFF -DFEATURE_xmlstreamwriter=OFF
  -DFEATURE_mimetype=OFF -DFEATURE_mimetype_database=OFF -DFEATURE_gestures=OFF
  -DFEATURE_jalalicalendar=OFF -DFEATURE_hijricalendar=OFF
  -DFEATURE_islamiccivilcalendar=OFF -DFEATURE_datetimeparser=OFF
  # Gui: no ODF or Markdown documents, PDF, QPicture, QMovie, tray icon,
  # session manager, What's This, undo stacks, BMP/PPM/XBM images.
  -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF
  -DFEATURE_textmarkdownwriter=OFF -DFEATURE_pdf=OFF -DFEATURE_picture=OFF
  -DFEATURE_movie=OFF -DFEATURE_systemtrayicon=OFF -DFEATURE_sessionmanager=OFF
  -DFEATURE_whatsthis=OFF -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF
  -DFEATURE_undogroup=OFF -DFEATURE_imageformat_bmp=OFF
  -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF
  # Widgets: the Windows style draws the program (windowsvista, on top of
  # windows), so no Fusion, and none of the widgets it never shows. What
  # stays although the program does not show it is needed to build Qt:
  # the windowsvista style refers to item views, combo and spin boxes,
  # tabs, text edits, radio buttons, message and input dialogs; the
  # compatibility file of QtWidgets to tool and menu bars; its precompiled
  # header to sliders and scroll areas; its module header to
  # QFileSystemModel; QAbstractButton to button groups.
  -DFEATURE_style_fusion=OFF -DFEATURE_effects=OFF
  -DFEATURE_treewidget=OFF -DFEATURE_listwidget=OFF -DFEATURE_tablewidget=OFF
  -DFEATURE_datawidgetmapper=OFF -DFEATURE_columnview=OFF
  -DFEATURE_completer=OFF -DFEATURE_fscompleter=OFF -DFEATURE_undoview=OFF
  -DFEATURE_fontcombobox=OFF -DFEATURE_commandlinkbutton=OFF
  -DFEATURE_datetimeedit=OFF -DFEATURE_calendarwidget=OFF
  -DFEATURE_textbrowser=OFF -DFEATURE_syntaxhighlighter=OFF
  -DFEATURE_splashscreen=OFF -DFEATURE_splitter=OFF -DFEATURE_formlayout=OFF
  -DFEATURE_lcdnumber=OFF -DFEATURE_toolbox=OFF -DFEATURE_dockwidget=OFF
  -DFEATURE_mdiarea=OFF -DFEATURE_statusbar=OFF -DFEATURE_progressbar=OFF
  -DFEATURE_dial=OFF -DFEATURE_scroller=OFF -DFEATURE_graphicsview=OFF
  -DFEATURE_graphicseffect=OFF -DFEATURE_rubberband=OFF -DFEATURE_tooltip=OFF
  -DFEATURE_statustip=OFF -DFEATURE_sizegrip=OFF -DFEATURE_keysequenceedit=OFF
  -DFEATURE_colordialog=OFF -DFEATURE_filedialog=OFF -DFEATURE_fontdialog=OFF
  -DFEATURE_progressdialog=OFF -DFEATURE_errormessage=OFF -DFEATURE_wizard=OFF
  # Kept on purpose: accessibility (screen readers), the edit menu
  # (contextmenu, menu, action), clipboard, shortcuts, drag and drop (the
  # answer field takes dropped text, as it does on Linux), input methods,
  # translations (Qt's Russian texts), high-DPI scaling (QT_SCALE_FACTOR),
  # style sheets (the answer field's frame), animation (windowsvista),
  # Direct2D (DirectWrite font rendering needs it), OpenGL (Qt 6.4's
  # windows plugin does not build without it).
)
# Configure's tests of the x86 instruction sets are 23 small builds one
# after the other, nearly half of its time. MinGW-w64's GCC compiles them
# all (Qt picks the code for the CPU it runs on at run time), so the
# answers are given.
for simd in sse2 sse3 ssse3 sse4_1 sse4_2 aesni f16c rdrnd rdseed shani avx avx2 \
  avx512f avx512er avx512cd avx512pf avx512dq avx512bw avx512vl avx512ifma \
  avx512vbmi avx512vbmi2 vaes; do
  qt_flags+=("-DTEST_X86SIMD_$simd=TRUE" "-DTEST_subarch_$simd=TRUE")
done

compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n1)

# prefix_for NAME VERSION FLAGS... -> the cache folder for that key.
prefix_for() {
  local name=$1 version=$2
  shift 2
  local key
  key=$({ echo "$version"; printf '%s\n' "$@"; echo "$compiler"; cat "$toolchain"; } | sha256sum | cut -c1-12)
  echo "$cache/$name-${version//[:~]/_}-$key"
}

# cached NAME VERSION PREFIX BUILD_FUNCTION: reuses PREFIX when it was
# completed, else builds it anew from the source package and removes the
# builds of other keys.
cached() {
  local name=$1 version=$2 prefix=$3 build=$4
  if [ -f "$prefix/.complete" ]; then
    echo "windows deps: reusing $prefix" >&2
    return
  fi
  echo "windows deps: building $name $version into $prefix" >&2
  local started=$SECONDS
  rm -rf "$cache/$name-"* "$cache/work-$name"
  mkdir -p "$cache/work-$name"
  local src
  src=$(bash "$here/apt-source.sh" "$name" "$version" "$cache/work-$name")
  "$build" "$src" "$cache/work-$name/build" "$prefix"
  touch "$prefix/.complete"
  rm -rf "$cache/work-$name"
  echo "windows deps: $name built in $((SECONDS - started)) s" >&2
}

build_jpeg() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$3" "${jpeg_flags[@]}" >&2
  cmake --build "$2" >&2
  cmake --install "$2" >&2
}

# Two source changes, each giving the same result without linking the C++
# streams and locales of libstdc++ (0.7 MB) into every program: QWidget's
# line for Qt's object dump formats four numbers through a
# std::stringstream, and Qt's copy of double-conversion lower-cases the
# letters of "inf" and "nan" through the classic locale, whose tolower is
# ASCII's.
patch_qt() {
  local widget=$1/src/widgets/kernel/qwidget.cpp
  perl -0pi -e 's/std::stringstream s;\s*s << \x27<\x27\s*<< q->width\(\) << \x27x\x27 << q->height\(\)\s*<< std::showpos << q->x\(\) << q->y\(\)\s*<< \x27>\x27;\s*flags \+= s.str\(\);/const auto signed_ = [](int v) { return (v < 0 ? "" : "+") + std::to_string(v); };\n        flags += \x27<\x27 + std::to_string(q->width()) + \x27x\x27 + std::to_string(q->height())\n                 + signed_(q->x()) + signed_(q->y()) + \x27>\x27;/' "$widget"
  grep -q 'const auto signed_ = ' "$widget" || { echo "windows deps: $widget is not as expected" >&2; exit 1; }
  local digits=$1/src/3rdparty/double-conversion/double-conversion/string-to-double.cc
  perl -0pi -e 's/static const std::ctype<char>& cType =\s*std::use_facet<std::ctype<char> >\(std::locale::classic\(\)\);\s*return cType.tolower\(ch\);/return ch >= \x27A\x27 && ch <= \x27Z\x27 ? static_cast<char>(ch - \x27A\x27 + \x27a\x27) : ch;/' "$digits"
  grep -q "return ch >= 'A' && ch <= 'Z'" "$digits" || { echo "windows deps: $digits is not as expected" >&2; exit 1; }
}

# Leaves out of the build what the program never links, nearly a fifth of
# Qt's compiling: the QtOpenGL and QtOpenGLWidgets modules (the windows
# plugin uses only QtGui's OpenGL, yet names QtOpenGL among its
# libraries), the minimal platform plugin, the support libraries of Linux's
# framebuffer plugins, and HarfBuzz's font subsetting, which Qt never
# calls (it shapes text only). Configure has no switch for any of them.
trim_qt() {
  local src=$1/src
  perl -0pi -e 's/\n    if\(QT_FEATURE_opengl\)\n        add_subdirectory\(opengl\)\n    endif\(\)\n//; s/\n        if\(QT_FEATURE_opengl\)\n            add_subdirectory\(openglwidgets\)\n        endif\(\)//; s/\n    add_subdirectory\(platformsupport\)//' "$src/CMakeLists.txt"
  perl -0pi -e 's/if\(NOT ANDROID AND NOT WASM\)\n    add_subdirectory\(minimal\)\nendif\(\)\n//' "$src/plugins/platforms/CMakeLists.txt"
  perl -0pi -e 's/(qwindowsopenglcontext\.h)\n    LIBRARIES\n        Qt::OpenGLPrivate\n/$1\n/' "$src/plugins/platforms/windows/CMakeLists.txt"
  perl -0pi -e 's/^        src\/hb-subset[^\n]*\n//mg' "$src/3rdparty/harfbuzz-ng/CMakeLists.txt"
  ! grep -q 'add_subdirectory(opengl\|add_subdirectory(platformsupport' "$src/CMakeLists.txt" \
    && ! grep -q 'add_subdirectory(minimal)' "$src/plugins/platforms/CMakeLists.txt" \
    && ! grep -q 'Qt::OpenGLPrivate' "$src/plugins/platforms/windows/CMakeLists.txt" \
    && ! grep -q 'hb-subset' "$src/3rdparty/harfbuzz-ng/CMakeLists.txt" \
    || { echo "windows deps: Qt's CMake files are not as expected" >&2; exit 1; }
  # The windowsvista style compiles 4 files: a precompiled header of all
  # of QtWidgets for them costs more than it saves, and it came last.
  echo 'set_target_properties(QWindowsVistaStylePlugin PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)' \
    >>"$src/plugins/styles/windowsvista/CMakeLists.txt"
}

build_qt() {
  patch_qt "$1"
  trim_qt "$1"
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$3" "${qt_flags[@]}" >&2
  cmake --build "$2" >&2
  cmake --install "$2" >&2
}

jpeg_prefix=$(prefix_for libjpeg-turbo "$jpeg_version" "${jpeg_flags[@]}")
qt_prefix=$(prefix_for qt6-base "$qt_version" "${qt_flags[@]}" "$(declare -f patch_qt trim_qt)")
cached libjpeg-turbo "$jpeg_version" "$jpeg_prefix" build_jpeg
cached qt6-base "$qt_version" "$qt_prefix" build_qt
echo "$qt_prefix;$jpeg_prefix"
