# The game library (state/, battle/, campaign/, app/, forms/) and the executable.
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/state/*.cpp ${CMAKE_SOURCE_DIR}/battle/*.cpp
  ${CMAKE_SOURCE_DIR}/campaign/*.cpp ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER GAME_SOURCES EXCLUDE REGEX ".*/app/Main\\.cpp$")
# The glob is checked at every build, so a form description added or removed re-runs the
# configuration; the list of files below then changes, and the embedding runs again (a removed
# file would not make it run by itself, nor one added with an old time stamp).
file(GLOB FORM_DESCRIPTIONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/forms/*.txt)
list(SORT FORM_DESCRIPTIONS)
set(FORMS_LIST ${CMAKE_BINARY_DIR}/generated/forms.list)
list(JOIN FORM_DESCRIPTIONS "\n" FORMS_LIST_TEXT)
file(CONFIGURE OUTPUT ${FORMS_LIST} CONTENT "${FORMS_LIST_TEXT}\n" @ONLY)
set(FORMS_CPP ${CMAKE_BINARY_DIR}/generated/forms_embedded.cpp)
add_custom_command(
  OUTPUT ${FORMS_CPP}
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_SOURCE_DIR}/forms -DOUT=${FORMS_CPP}
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedForms.cmake
  DEPENDS ${FORM_DESCRIPTIONS} ${FORMS_LIST} ${CMAKE_SOURCE_DIR}/cmake/EmbedForms.cmake
  COMMENT "Embedding form descriptions")
add_library(game STATIC ${GAME_SOURCES} ${FORMS_CPP})
target_link_libraries(game PUBLIC ui sys rtl)

add_executable(ironwake ${CMAKE_SOURCE_DIR}/app/Main.cpp)
target_link_libraries(ironwake PRIVATE game)
