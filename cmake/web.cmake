# The web server (prumo --web) and its session front end (prumo --sessao),
# built when the Boost headers are found (Beast and Asio are header-only, so
# the program links no further library). The page, script and style sheet
# under src/console/web/ are built into the program.
option(PRUMO_WEB "Build the web server when Boost is found" ON)

if(PRUMO_WEB AND EXISTS ${PROJECT_SOURCE_DIR}/src/console/web_server.cpp)
  find_package(Boost 1.74 QUIET)
endif()

if(PRUMO_WEB AND Boost_FOUND)
  set(web_dir ${PROJECT_SOURCE_DIR}/src/console/web)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${web_dir}/index.html ${web_dir}/prumo.js ${web_dir}/prumo.css)
  file(READ ${web_dir}/index.html PRUMO_PAGE_HTML)
  file(READ ${web_dir}/prumo.js PRUMO_SCRIPT_JS)
  file(READ ${web_dir}/prumo.css PRUMO_STYLE_CSS)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/web_assets.cpp.in
                 ${CMAKE_BINARY_DIR}/generated/web_assets.cpp @ONLY)
  find_package(Threads REQUIRED)
  add_library(prumo_web STATIC
    ${PROJECT_SOURCE_DIR}/src/console/web_server.cpp
    ${PROJECT_SOURCE_DIR}/src/console/web_session.cpp
    ${CMAKE_BINARY_DIR}/generated/web_assets.cpp)
  target_link_libraries(prumo_web PUBLIC prumo_core PRIVATE Boost::headers Threads::Threads)
  target_compile_definitions(prumo PRIVATE PRUMO_HAVE_WEB=1)
  target_link_libraries(prumo PRIVATE prumo_web)
  message(STATUS "Web server (--web): Boost found")
elseif(PRUMO_WEB)
  message(STATUS "Web server (--web): Boost not found, not built")
endif()
