# Start-up and opening an area through the main window.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(tirnel_ui_bench startup_bench.cpp mobobj_bench.cpp map_ui_bench.cpp resets_bench.cpp check_ui_bench.cpp preview_bench.cpp)
target_link_libraries(tirnel_ui_bench PRIVATE tirnel_ui benchmark::benchmark)
target_compile_definitions(tirnel_ui_bench PRIVATE
  TIRNEL_CORPUS_DIR="${TIRNEL_CORPUS_DIR}"
  TIRNEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# Start-up to the first painted window, as whole processes: the program and a minimal Qt window
# with a menu and a toolbar as its peer, spawned by the benchmark.
add_executable(tirnel_first_paint first_paint_tirnel.cpp)
target_link_libraries(tirnel_first_paint PRIVATE tirnel_ui)
add_executable(peer_first_paint first_paint_peer.cpp)
target_link_libraries(peer_first_paint PRIVATE Qt6::Widgets)
add_executable(tirnel_first_paint_bench first_paint_bench.cpp)
target_link_libraries(tirnel_first_paint_bench PRIVATE benchmark::benchmark)
target_compile_definitions(tirnel_first_paint_bench PRIVATE
  TIRNEL_FIRST_PAINT="$<TARGET_FILE:tirnel_first_paint>"
  PEER_FIRST_PAINT="$<TARGET_FILE:peer_first_paint>")
add_dependencies(tirnel_first_paint_bench tirnel_first_paint peer_first_paint)
