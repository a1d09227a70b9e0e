# The web page: app/, render/ and model/ as they are, on Emscripten's
# fixed-function GL emulation and its GLUT. What those lack comes from
# Debian's own source packages, unpacked by scripts/web: GLU's quadric and
# projection code (Emscripten's GLU has no quadrics, its gluLookAt leaves the
# matrix unchanged and its gluPerspective replaces the matrix instead of
# multiplying it) and freeglut's geometry code (its GLUT has no
# glutSolidSphere). The files in web/ adapt them to the emulation.
enable_language(C)

set(BENZENE_GLU_SOURCE "" CACHE PATH "Unpacked source of Debian's libglu")
set(BENZENE_FREEGLUT_SOURCE "" CACHE PATH "Unpacked source of Debian's freeglut")
foreach(tree GLU FREEGLUT)
  if(NOT EXISTS "${BENZENE_${tree}_SOURCE}/src")
    message(FATAL_ERROR "BENZENE_${tree}_SOURCE must name an unpacked source tree (scripts/web fetches it)")
  endif()
endforeach()
set(web ${CMAKE_CURRENT_SOURCE_DIR}/web)

# Third-party code, built as it is: its own warnings are not ours.
add_library(web_glu STATIC
  ${BENZENE_GLU_SOURCE}/src/libutil/quad.c
  ${BENZENE_GLU_SOURCE}/src/libutil/project.c
  web/glu_immediate.c)
target_include_directories(web_glu PRIVATE ${BENZENE_GLU_SOURCE}/include ${BENZENE_GLU_SOURCE}/src/include)
target_compile_options(web_glu PRIVATE -w)
set_source_files_properties(${BENZENE_GLU_SOURCE}/src/libutil/quad.c
  PROPERTIES COMPILE_OPTIONS "-include;${web}/glu_immediate.h")

add_library(web_freeglut STATIC
  ${BENZENE_FREEGLUT_SOURCE}/src/fg_geometry.c
  web/freeglut_state.c)
target_include_directories(web_freeglut PRIVATE
  ${BENZENE_FREEGLUT_SOURCE}/include ${BENZENE_FREEGLUT_SOURCE}/src ${web}/include)
target_compile_options(web_freeglut PRIVATE -w -include ${web}/freeglut_geometry.h)

add_library(benzene_core STATIC ${core_sources})
target_include_directories(benzene_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
# Project's own GLU and freeglut parts first, so that they stand in for
# Emscripten's; then its GLUT and the GL emulation.
target_link_libraries(benzene_core PUBLIC web_glu web_freeglut)
target_link_options(benzene_core PUBLIC
  -sLEGACY_GL_EMULATION=1 -lglut -lGL
  -sEXIT_RUNTIME=1 -sENVIRONMENT=web
  --js-library ${web}/glut_loop.js
  -Wl,--wrap=glutCreateWindow)
# A change to the JavaScript library relinks whatever links the core.
set_property(TARGET benzene_core APPEND PROPERTY INTERFACE_LINK_DEPENDS ${web}/glut_loop.js)

add_executable(benzene app/main.cpp web/window_title.cpp)
target_link_libraries(benzene PRIVATE benzene_core)

# The same program with the tests' hooks, for the test page.
option(BENZENE_BUILD_TESTS "Build the test page's program" ON)
if(BENZENE_BUILD_TESTS)
  add_executable(benzene_test app/main.cpp web/window_title.cpp tests/web/pose_web.cpp)
  target_link_libraries(benzene_test PRIVATE benzene_core)
  target_link_options(benzene_test PRIVATE
    "-sEXPORTED_FUNCTIONS=_main,_holdStill,_setPose,_angleOf,_raiseGlError,_snapshot")
endif()
