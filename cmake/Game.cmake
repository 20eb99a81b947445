# The game library (state/, battle/, campaign/, app/, forms/) and the executable.
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/state/*.cpp ${CMAKE_SOURCE_DIR}/battle/*.cpp
  ${CMAKE_SOURCE_DIR}/campaign/*.cpp ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER GAME_SOURCES EXCLUDE REGEX ".*/app/Main\\.cpp$")
file(GLOB FORM_DESCRIPTIONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/forms/*.txt)
set(FORMS_CPP ${CMAKE_BINARY_DIR}/generated/forms_embedded.cpp)
add_custom_command(
  OUTPUT ${FORMS_CPP}
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_SOURCE_DIR}/forms -DOUT=${FORMS_CPP}
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedForms.cmake
  DEPENDS ${FORM_DESCRIPTIONS} ${CMAKE_SOURCE_DIR}/cmake/EmbedForms.cmake
  COMMENT "Embedding form descriptions")
add_library(game STATIC ${GAME_SOURCES} ${FORMS_CPP})
target_link_libraries(game PUBLIC ui sys rtl)

add_executable(ironwake ${CMAKE_SOURCE_DIR}/app/Main.cpp)
target_link_libraries(ironwake PRIVATE game)
