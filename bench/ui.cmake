# Start-up and opening an area through the main window.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(tirnel_ui_bench startup_bench.cpp mobobj_bench.cpp map_ui_bench.cpp resets_bench.cpp check_ui_bench.cpp preview_bench.cpp)
target_link_libraries(tirnel_ui_bench PRIVATE tirnel_ui benchmark::benchmark)
target_compile_definitions(tirnel_ui_bench PRIVATE
  TIRNEL_CORPUS_DIR="${TIRNEL_CORPUS_DIR}"
  TIRNEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
